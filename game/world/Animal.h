#pragma once
// The animal in a cage: it bobs up and down by animalIdleMoveDistance relative to its cage, and
// when freed rises animalMoveUpDistance over idleMoveUpTimer and bobs there until the level goes.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace engine {
class Object;
}

class GameData;

class Animal : public engine::Component {
public:
    // --- template ---
    float idleMoveTimer = 1.5f;    // seconds of one bob
    float idleMoveUpTimer = 0.75f;  // seconds of the rise when freed
    engine::Ref<engine::Object> releaseEffects;  // shown when freed

    // --- state ---
    engine::RoutineHandle animation;  // the running bob or rise
    engine::Ref<GameData> gameData;

    // Freed: out of the cage, the release effect on, the rise, then a new bob. Once only.
    void ReleaseAnim();
    bool IsReleased() const { return released_; }
    // The height the current bob swings about (local to the parent; the world once freed).
    float BobCentre() const { return centre_.y; }

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    engine::Routine Bob();
    engine::Routine Rise();
    float IdleDistance() const;
    bool started_ = false;
    bool released_ = false;
    engine::Vector3 centre_{0.0f};
};
