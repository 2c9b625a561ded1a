#pragma once
// A coin laid on a bridge: it pops up from nothing when placed and, when the batter runs into
// it, pays one pick-up, shows its pick-up effect where he is and goes back to the pool.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace engine {
class Collider;
class Object;
}  // namespace engine

class GameCore;
class GameData;

class CoinBehavior : public engine::Component {
public:
    // --- template ---
    float coinPopTimer = 0.5f;  // seconds of game time the pop-up growth lasts
    // The pick-up effect, a child of the coin until first used.
    engine::Ref<engine::Object> m_coinPickParticle;

    // --- run state ---
    engine::Vector3 startScale{1.0f};  // taken when enabled: the scale to grow to
    engine::Ref<GameData> gameData;
    engine::Ref<GameCore> gameCore;

    bool IsPopping() const { return popRoutine_.Running(); }
    void OnTriggerEnter(engine::Collider& other) override;

protected:
    void OnEnable() override;

private:
    engine::Routine PopRoutine();
    engine::RoutineHandle popRoutine_;
};
