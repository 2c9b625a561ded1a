/*
 * Runs one endless routine that blends between the pose taken at creation and a raised, enlarged
 * one, swapping direction at each end.
 */
#include "game/effects/ArrowsAnim.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"

void ArrowsAnim::OnCreate() {
    startPos = GetTransform().LocalPosition();
    startSize = GetTransform().LocalScale();
}

void ArrowsAnim::OnEnable() {
    // Any earlier routine is stopped first, since two at once would both advance s_ and double the
    // speed.
    StopRoutine(animation);
    animation = StartRoutine(Animate());
}

engine::Routine ArrowsAnim::Animate() {
    while (true) {
        co_await engine::NextFrame{};
        s_ += engine::Time::DeltaTime();
        const float f = timer > 0.0f ? engine::Clamp01(s_ / timer) : 1.0f;
        const engine::Vector3 topPos = startPos + engine::Vector3(0.0f, upMoveModifier, 0.0f);
        const engine::Vector3 topSize = startSize * scaleModifier;
        engine::Transform& t = GetTransform();
        if (moveUp) {
            t.SetLocalPosition(engine::Lerp(startPos, topPos, f));
            t.SetLocalScale(engine::Lerp(startSize, topSize, f));
        } else {
            t.SetLocalPosition(engine::Lerp(topPos, startPos, f));
            t.SetLocalScale(engine::Lerp(topSize, startSize, f));
        }
        // The blend is clamped, so the end pose is shown exactly before the turn; time beyond it
        // is dropped, so with timer 1 a step to 1.03 restarts at 0.
        if (s_ > timer) {
            s_ = 0.0f;
            moveUp = !moveUp;
        }
    }
}
