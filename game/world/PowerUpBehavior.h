#pragma once
// A power-up pick-up lying in a play zone or on a bridge stand. Walking into its trigger takes
// it: the game controller starts the power-up its code names, and the pick-up is gone.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class GameCore;
class GameData;

class PowerUpBehavior : public engine::Component {
public:
    static constexpr int kSuperBit = 0;
    static constexpr int kSuperSpin = 1;
    static constexpr int kClones = 2;

    // The kind (template): 0 the bigger bat, 1 the spinning attack, 2 the clones.
    int buffCode = kSuperBit;
    engine::Ref<GameCore> gameCore;
    engine::Ref<GameData> gameData;

    // Starts the power-up through the controller, counts it and destroys the pick-up (once).
    void PickUp();
    // The trigger no longer takes walkers (a bridge offer is taken by watching only).
    void DisableTrigger();
    bool IsTriggerEnabled() const;
    bool IsPickedUp() const { return picked_; }

    // The power-up name recorded for a code ("bigbat", "super_spin", "clons").
    static const char* NameOf(int buffCode);

protected:
    void OnCreate() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void FetchReferences();
    bool picked_ = false;
};
