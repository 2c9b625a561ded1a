#pragma once
// The golden chest's show at the end of some levels. The game flow creates the chest at the
// level's boss point (GameCore::ChestUnlocking); from its first enable the chest runs itself: it
// arrives, opens, throws out a burst of golden coins, pays a reward that grows with the level,
// shows the amount, closes, rises out of view and then tells the game flow that the level is
// passed, and goes. All waits and motions count game time.
//
// Arriving -> open (1 s) -> burst (burstTime) -> waiting (awaitTime) -> paid -> closed ->
// waiting 1 s -> rising (spawnArriveTimer) -> level passed, chest destroyed. The thrown coins pay
// nothing; they are made under the chest's parent (the level) and stay until the scene is cleared.
//
// The model's open and close effect (ChestInteractivityScript) is the cosmetic layer's; it is
// not played here yet.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/math/Math.h"

namespace engine {
class Object;
}

class GameCore;
class GameData;

class GoldenChestAnimator : public engine::Component {
public:
    // --- tuning (the template may set others) ---
    engine::TemplateRef goldenCoinTemplate;  // the golden coin thrown out in the burst
    float spawnOffsetY = 0.0f;               // height the chest is moved up by on arrival
    float spawnHeight = 20.0f;               // height it rises by when leaving
    float spawnArriveTimer = 20.0f;          // seconds of game time the rise takes
    float coinsPushForce = 200.0f;           // impulse of a thrown coin
    float coinsPushDeviation = 20.0f;        // random +- added to that impulse
    float coinsPushAngle = 20.0f;            // degrees: full cone angle of the throw about the vertical
    float coinsMass = 5.0f;                  // mass of a thrown coin
    float coinsScale = 1.5f;                 // scale factor of a thrown coin
    float coinsTorque = 100.0f;              // spin given to a thrown coin
    int coinsInBurst = 20;                   // coins thrown
    float burstTime = 1.0f;                  // seconds of game time the burst takes
    float awaitTime = 1.0f;                  // seconds between the burst and the pay
    int minMoney = 10, maxMoney = 20;        // base reward range (the upper bound excluded)
    int levelAmplifier = 5;                  // reward added per saved level

    engine::Ref<GameData> gameData;
    engine::Ref<GameCore> gameCore;
    engine::RoutineHandle arrivalRoutine;

    // Coins-drop sound, then the burst of coins (the show calls it 1 s after the chest opens).
    void BurstCoins();
    // The reward for a base draw and a saved level: ceil(bonus x (base + level x levelAmplifier)).
    int RewardFor(int base, int savedLevel) const;

    // --- what the show did (tests and logs) ---
    std::string phase = "created";  // arriving, open, burst, waiting, paid, closed, rising, done
    int paidAmount = -1;
    std::vector<engine::Ref<engine::Object>> thrownCoins;
    int riseSoundsPlayed = 0;

protected:
    void OnEnable() override;

private:
    engine::Routine Show();
    engine::Routine BurstRoutine();
    engine::Object* ThrowCoin();
    bool started_ = false;
};
