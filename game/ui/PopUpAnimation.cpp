/*
 * Runs the pop as a routine that writes the object's scale each frame, with one handle so that a
 * new pop replaces the old. OnEnable records the target scale and OnDisable restores it, so a
 * half-grown size is never taken as the next target.
 */
#include "game/ui/PopUpAnimation.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Time.h"

void PopUpAnimation::OnEnable() {
    startScale = GetObject().transform.LocalScale();
    StopRoutine(routine_);
}

void PopUpAnimation::OnDisable() {
    StopRoutine(routine_);
    GetObject().transform.SetLocalScale(startScale);
}

void PopUpAnimation::AnimatePop() { StopRoutine(routine_); }

void PopUpAnimation::Pop() {
    StopRoutine(routine_);
    routine_ = StartRoutine(PopRoutine());
}

engine::Routine PopUpAnimation::PopRoutine() {
    engine::Transform& t = GetObject().transform;
    t.SetLocalScale(engine::Vector3(0.0f, 0.0f, 1.0f));
    if (animPause > 0.0f) co_await engine::WaitGameTime{animPause};
    float elapsed = 0.0f;
    while (elapsed < animTimer) {
        const float u = elapsed / animTimer;
        // Ease-out-back: overshoots by about 10% near the end, then settles.
        const float c1 = 1.70158f, c3 = c1 + 1.0f;
        // Halfway, at u = 0.5, this is 1 - 0.338 + 0.425, about 1.09.
        const float e = 1.0f + c3 * std::pow(u - 1.0f, 3.0f) + c1 * std::pow(u - 1.0f, 2.0f);
        t.SetLocalScale(engine::Vector3(startScale.x * e, startScale.y * e, startScale.z));
        co_await engine::NextFrame{};
        elapsed += engine::Time::DeltaTime();
    }
    // The loop ends before u reaches 1, so the exact scale is set here. An animTimer of 0 skips
    // the loop and its division.
    t.SetLocalScale(startScale);
}
