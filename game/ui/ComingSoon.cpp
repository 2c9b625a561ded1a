#include "game/ui/ComingSoon.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

void ComingSoon::ShowComingSoon() {
    StopRoutine(fadeRoutine_);
    if (!IsActiveAndEnabled()) {
        // Nothing runs on a disabled or inactive note: it stays hidden rather than stuck on screen.
        ShowText(false);
        return;
    }
    SetOpacity(1.0f);
    ShowText(true);
    fadeRoutine_ = StartRoutine(FadeRoutine());
}

bool ComingSoon::IsShowing() const {
    const engine::Text* text = comingSoonText.Get();
    return text && text->IsActiveAndEnabled();
}

void ComingSoon::OnDisable() {
    StopRoutine(fadeRoutine_);
    ShowText(false);
}

engine::Routine ComingSoon::FadeRoutine() {
    co_await engine::WaitRealTime{pause};
    for (float t = 0.0f; t < fadeTimer;) {
        co_await engine::NextFrame{};
        t += engine::Time::DeltaTime();
        SetOpacity(1.0f - std::clamp(t / fadeTimer, 0.0f, 1.0f));
    }
    ShowText(false);
}

void ComingSoon::SetOpacity(float alpha) {
    if (engine::Text* text = comingSoonText.Get()) text->color.w = alpha;
}

void ComingSoon::ShowText(bool shown) {
    engine::Text* text = comingSoonText.Get();
    if (!text) return;
    // The note may sit on this component's own object: hiding that object would stop the fade
    // with it, so there only the label is switched.
    if (&text->GetObject() != &GetObject()) text->GetObject().SetActive(shown);
    text->SetEnabled(shown);
}
