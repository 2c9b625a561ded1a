/*
 * Keeps one routine turning the object while it is enabled. OnEnable stops the handle's old
 * routine first, so two can never run together and double the speed.
 */
#include "game/effects/Rotator.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"

void Rotator::OnEnable() {
    StopRoutine(rotationRoutine);
    rotationRoutine = StartRoutine(Rotation());
}

void Rotator::OnDisable() { StopRoutine(rotationRoutine); }

void Rotator::StopRotation() { StopRoutine(rotationRoutine); }

engine::Routine Rotator::Rotation() {
    while (true) {
        co_await engine::NextFrame{};
        GetTransform().Rotate(rotationDirection * (rotationSpeed * engine::Time::DeltaTime()), engine::Space::Self);
    }
}
