#pragma once
// One zone of a level and its targets. The zone swaps its targets for flying enemies where the
// level asks for it, makes them arrive one by one, decides how many hits each one needs, and
// reports when all of them have arrived and when the last one has sunk.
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
class Level;
class Target;

class PlayZone : public engine::Component {
public:
    // Height offset balls aimed at this zone's targets add to their end point (world units).
    static constexpr float kBallTargetOffsetY = -0.2f;

    // ===== Template fields =====
    // Offset of the zone while it waits under water (world units).
    engine::Vector3 underWaterPosModifier{0.0f, -24.0f, 0.0f};
    // The zone's targets in order; only the first TargetsCount of them play.
    std::vector<engine::Ref<Target>> targets;
    // The zone rises out of the water when it is brought in (the first zone never does).
    bool riseFromWater = true;
    // Scale applied to the golden chest in this zone.
    float chestSizeModifier = 1.0f;
    // Decorations placed in the final zone of a boss level (may be empty).
    std::vector<engine::TemplateRef> bossFightDecorations;

    // ===== Run state =====
    // The zone's resting position, taken when it starts to rise.
    engine::Vector3 startPosition{0.0f};
    // Playing targets that have not sunk yet.
    std::vector<engine::Ref<Target>> aliveTargets;
    // Playing targets that are still arriving.
    std::vector<engine::Ref<Target>> notSpawnedTargets;
    // Set by the level at creation.
    int zoneIndex = 0;
    // The boss decoration created in this zone.
    engine::Ref<engine::Object> myDecoration;
    engine::Ref<GameData> gameData;
    engine::Ref<GameCore> gameCore;

    // ===== Accessors =====
    // min(GameData.EnemiesPerZone(zoneIndex), number of targets).
    int TargetsCount();
    // TargetsCount x GameData.BaseEnemiesHP.
    int BallsNeeded();
    const std::vector<engine::Ref<Target>>& Targets() const { return targets; }
    const std::vector<engine::Ref<Target>>& AliveTargets() const { return aliveTargets; }
    int AliveTargetsCount() const;
    // A uniformly random alive target, or nullptr when none is alive.
    Target* RandomTarget() const;
    float ChestSizeModifier() const { return chestSizeModifier; }
    static float BallTargetOffsetY() { return kBallTargetOffsetY; }

    // ===== Operations =====
    // Hides every target and starts their arrival one every 0.5 s of game time.
    void SpawnTargets();
    // Gives each playing target its need (the shorter-levels cohort shortens the zone).
    void CalculateAmountOfHitsForTargetsToDie();
    // Destroys every listed target object and empties targets and notSpawnedTargets.
    void KillTargets();
    // The target no longer counts for spawning or aiming.
    void RemoveTarget(Target* target);
    // A target has arrived; when all have, GameCore.TargetsOnPosition.
    void TargetSpawned(Target* target);
    // A target sank or burst; its object goes after delay seconds of game time.
    void TargetDrowned(Target* target, float delay);

    // Moves the zone under water and checks for a bridge power-up.
    void MoveUnderWater();

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    // Takes gameData and gameCore from GameManager when they are not set yet.
    void FetchReferences();
    // Zone start, each time the zone is enabled.
    void StartZone();
    // Replaces the playing targets by airships, balloons or spaceships on flying levels.
    void SwitchEnemies();
    void PlaceBossDecoration();
    // nothingToPlay: the zone had no target to bring in when spawning started.
    engine::Routine SpawnRoutine(bool nothingToPlay);
    engine::Routine RiseRoutine();
    engine::Routine DecorationRiseRoutine(engine::Ref<engine::Object> decoration);
    // The zone ran out of targets: the same reports as when its last target sinks.
    void ZoneCleared();
    // Standing targets that need no more hits and that no returned ball is flying at go down.
    void SinkTargetsNoBallWillHit();
    Level* MyLevel() const;
    engine::RoutineHandle spawnRoutine_;
    engine::RoutineHandle riseRoutine_;
    engine::RoutineHandle decorationRoutine_;

    friend class Level;
    // Enabled before its level was created: starts when the level is.
    bool pendingStart_ = false;
    // The last-target reports ran for this zone start.
    bool cleared_ = false;
};
