#pragma once
// Turns a decoration (a windmill, a radar dish, a lighthouse lamp) about its own axes, every frame
// by rotationDirection × rotationSpeed × frame time degrees, from the moment it is enabled.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

class Rotator : public engine::Component {
public:
    engine::Vector3 rotationDirection{0.0f, 1.0f, 0.0f};  // per-axis weights (pitch, yaw, roll)
    float rotationSpeed = 0.0f;                            // degrees per second of game time

    // Stops the turning until the object is enabled again.
    void StopRotation();
    bool IsRotating() const { return rotationRoutine.Running(); }

    engine::RoutineHandle rotationRoutine;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Rotation();
};
