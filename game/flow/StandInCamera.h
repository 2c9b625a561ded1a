#pragma once
// Stand-in camera rig until the game camera's rig is built: keeps the main camera behind and above
// the batter, looking down the play field, and follows him smoothly when he moves to the next
// zone. Not yet built: the camera positions, rotations and shakes of the game camera.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

class StandInCamera : public engine::Component {
public:
    // Camera position relative to the batter (world units).
    engine::Vector3 offset{0.0f, 8.0f, -10.0f};
    // Point looked at, relative to the batter (world units).
    engine::Vector3 lookAhead{0.0f, 0.0f, 15.0f};
    // How fast the camera closes in on its place (1 / seconds of game time).
    float followRate = 3.0f;
    // Farther than this (a new level was built) the camera jumps instead of gliding (world units).
    float snapDistance = 30.0f;

    // Puts the camera at its place for the batter position at once.
    void SnapTo(const engine::Vector3& batterPosition);

protected:
    void OnStart() override;
    void OnLateUpdate() override;

private:
    engine::Vector3 BatterPosition() const;
    engine::Vector3 anchor_{0.0f};
};
