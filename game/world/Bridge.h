#pragma once
// The bridge between two zones. When the level enables it, it is put under the batter (his x),
// slides in from its start offset and unfolds its two halves: the near half comes down, the
// batter starts walking, a power-up may be placed on it and each half lays out its coins. A car
// level's bridge is in place at once. After the crossing it slides away and the level makes it
// inactive together with the zone left behind (its halves then switch their coins off).
#include "engine/core/RecentList.h"
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace engine {
class Object;
}

class GameCore;
class GameData;
class BridgeCoinSpawner;
class Level;

class Bridge : public engine::Component {
public:
    // --- template ---
    // Offset of the place the bridge slides in from, and the offset it slides away by.
    engine::Vector3 startPosModifier{0.0f};
    engine::Vector3 removePosModifier{0.0f};
    // The near and the far half; each carries a BridgeCoinSpawner.
    engine::Ref<engine::Object> bridgePartOne;
    engine::Ref<engine::Object> bridgePartTwo;
    // Seconds of game time the slide away lasts.
    float removingTimer = 1.0f;

    // --- run state ---
    // The bridge's working position (set when enabled).
    engine::Vector3 startPos{0.0f};

    // Slides away; the level makes it inactive when it is gone.
    void RemoveBridge();
    // The build or the removal is under way.
    bool IsBuilding() const { return buildRoutine_.Running(); }
    bool IsRemoving() const { return removeRoutine_.Running(); }
    // Whether the last build placed a power-up on the bridge.
    bool PowerUpSpawned() const { return powerUpSpawned_; }

    // What the bridge did, in order ("Build", "PartOneDown", "BridgeSpawned", "PartTwoDown",
    // "RemoveBridge", "BridgeRemoved"), for tests.
    engine::RecentList<std::string> calls;

protected:
    void OnEnable() override;

private:
    void TakeReferences();
    void InstantBuild();
    engine::Routine BuildRoutine();
    engine::Routine UnfoldPart(engine::Object* part, float duration, engine::Vector3 angleChange);
    engine::Routine RemoveRoutine();
    // Asks the power-up controller for a power-up at a world point.
    bool SpawnPowerUpAt(const engine::Vector3& point);
    void LayCoins(engine::Object* part, bool secondPart);
    void ReportSpawned();
    Level* OwnLevel() const;

    GameData* gameData = nullptr;
    GameCore* gameCore = nullptr;
    bool powerUpSpawned_ = false;
    engine::RoutineHandle buildRoutine_;
    engine::RoutineHandle removeRoutine_;
};
