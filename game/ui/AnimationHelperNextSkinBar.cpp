/*
 * Slides the object in by writing its anchored position as an offset from a resting place.
 * Enabling moves it aside and starts the routine, which waits, eases the offset to zero and
 * reports the arrival; disabling stops the routine and puts the object back at rest.
 */
#include "game/ui/AnimationHelperNextSkinBar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/NextCharacterBarUI.h"

void AnimationHelperNextSkinBar::BarArrived() {
    if (NextCharacterBarUI* bar = nextCharacterBarUI.Get()) bar->BarArrived();
}

void AnimationHelperNextSkinBar::SetOffset(float x) {
    if (auto* rect = GetObject().GetComponent<engine::RectTransform>())
        rect->anchoredPosition = engine::Vector2(place_.x + x, place_.y);
}

void AnimationHelperNextSkinBar::OnEnable() {
    if (!nextCharacterBarUI) nextCharacterBarUI = engine::FindObjectOfType<NextCharacterBarUI>(true);
    // Remembered only once, so a position set during a slide is never taken for the resting place.
    if (!placeRemembered_) {
        if (auto* rect = GetObject().GetComponent<engine::RectTransform>()) place_ = rect->anchoredPosition;
        placeRemembered_ = true;
    }
    SetOffset(arriveDistance);
    StopRoutine(routine_);
    routine_ = StartRoutine(ArriveRoutine());
}

void AnimationHelperNextSkinBar::OnDisable() {
    StopRoutine(routine_);
    SetOffset(0.0f);
}

engine::Routine AnimationHelperNextSkinBar::ArriveRoutine() {
    co_await engine::WaitGameTime{arrivePause};
    float t = 0.0f;
    while (t < arriveTimer) {
        // Ease out with a small overshoot (back easing), as the cards land.
        const float u = std::clamp(t / arriveTimer, 0.0f, 1.0f) - 1.0f;
        const float s = 1.4f;
        // At t = 0, u is -1 and eased is 0, the full offset. Halfway, u is -0.5 and eased is 1.05,
        // so a distance of 1100 gives -55, just past the resting place.
        const float eased = 1.0f + u * u * ((s + 1.0f) * u + s);
        SetOffset(arriveDistance * (1.0f - eased));
        co_await engine::NextFrame{};
        t += engine::Time::DeltaTime();
    }
    // The loop leaves before drawing its end point, so the exact place is set here. With
    // arriveTimer at 0 the loop is skipped and nothing is divided by zero.
    SetOffset(0.0f);
    BarArrived();
}
