/*
 * Slides a notice in, holds it and slides it out in one routine that each enabling starts afresh
 * and that ends by switching its own object off.
 */
#include "game/ui/NewSkinUnlockedFlagUI.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

void NewSkinUnlockedFlagUI::Disable() { GetObject().SetActive(false); }

void NewSkinUnlockedFlagUI::OnEnable() {
    // The resting height is read once only: a flag switched off in mid-slide would otherwise pass
    // on its displaced height as the rest.
    if (auto* rect = GetObject().GetComponent<engine::RectTransform>(); rect && !restTaken_) {
        restY_ = rect->anchoredPosition.y;
        restTaken_ = true;
    }
    StopRoutine(routine_);
    routine_ = StartRoutine(ShowRoutine());
}

void NewSkinUnlockedFlagUI::Place(float offset) {
    if (auto* rect = GetObject().GetComponent<engine::RectTransform>()) rect->anchoredPosition.y = restY_ + offset;
}

engine::Routine NewSkinUnlockedFlagUI::ShowRoutine() {
    // Eases in and out: a notice glides rather than snaps.
    auto ease = [](float k) { return 1.0f - (1.0f - k) * (1.0f - k); };
    float t = 0.0f;
    Place(hiddenOffset);
    while (t < slideSeconds) {
        co_await engine::NextFrame{};
        t += engine::Time::UnscaledDeltaTime();
        // Half-way, at t = 0.15 of 0.3, the ease gives 0.75 and the offset is 420 * 0.25 = 105.
        Place(hiddenOffset * (1.0f - ease(std::clamp(t / slideSeconds, 0.0f, 1.0f))));
    }
    Place(0.0f);
    co_await engine::WaitRealTime{holdSeconds};
    t = 0.0f;
    while (t < slideSeconds) {
        co_await engine::NextFrame{};
        t += engine::Time::UnscaledDeltaTime();
        Place(hiddenOffset * ease(std::clamp(t / slideSeconds, 0.0f, 1.0f)));
    }
    Disable();
}
