#pragma once
// One enemy of a play zone: a sailing ship, an airship or spaceship, a balloon, a car, a castle, a
// boss (castle or dragon) or the bonus-level ship. Its template says which kind it is through the
// flags below. A target arrives in its zone, drifts, keeps its place relative to the batter,
// offers firing points (cannons) to the ball spawner and aiming points to returned balls, counts
// the hits it still needs, burns in three stages under perfect hits, and when it goes down breaks
// apart under an explosion, plays its death motion and hands itself back to its zone.
//
// Kinds: isCar, isCastle, isBalloon; any other target is of the ship kind. isBossShip and
// isBonusShip are added to a kind.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace engine {
class Object;
class Material;
class MeshRenderer;
class Rigidbody;
}  // namespace engine

class Ball;
class Cage;
class GameCore;
class GameData;
class PlayZone;

class Target : public engine::Component {
public:
    // ===== Template fields =====
    // Drives the drift and the following motion (optional; found on the object at creation).
    engine::Ref<engine::Rigidbody> rigidbody;
    // Effects shown while the target lives; switched off when it goes down.
    std::vector<engine::Ref<engine::Object>> liveEffects;
    // The cannons: points balls are fired from.
    std::vector<engine::Ref<engine::Object>> ballSpawnPositions;
    // Points on the target that returned balls aim at.
    std::vector<engine::Ref<engine::Object>> shotPositions;
    // Drift direction; the target arrives from 100 x -pushVector (world units).
    engine::Vector3 pushVector{0.0f};
    // Range of the drift speed (world units per second).
    float pushPowerMin = 5.0f;
    float pushPowerMax = 10.0f;
    // The three fire stages.
    engine::Ref<engine::Object> burnFire1;
    engine::Ref<engine::Object> burnFire2;
    engine::Ref<engine::Object> burnFire3;
    bool isCar = false;
    std::vector<engine::Ref<engine::MeshRenderer>> carPartsToPaint;
    std::vector<std::shared_ptr<engine::Material>> carPaints;
    bool isBalloon = false;
    // Where a balloon's burst effects appear.
    std::vector<engine::Ref<engine::Object>> deathParticleSpawnPos;
    // The balloon's envelope (optional) and the range of its random scale factor.
    engine::Ref<engine::Object> balloonSphere;
    float balloonSphereMinScaleMod = 0.9f;
    float balloonSphereMaxScaleMod = 1.2f;
    std::vector<engine::Ref<engine::MeshRenderer>> balloonPartsToPaint;
    std::vector<std::shared_ptr<engine::Material>> balloonPaints;
    // Local position of a cage on a target drifting right / otherwise.
    engine::Vector3 cageSpawnPositionRight{-5.60994f, 7.99f, -2.209981f};
    engine::Vector3 cageSpawnPositionLeft{-2.66f, 7.99f, -0.9f};
    bool isBonusShip = false;
    // The bonus ship's arrival: heights (world units) and durations (seconds) of its phases.
    float bonusShipSpawnAnimationHeightStep1 = 30.0f;
    float bonusShipSpawnAnimationHeightStep2 = 2.0f;
    float bonusShipSpawnAnimationHeightStep3 = 1.0f;
    float bonusShipSpawnAnimationTimerStep1 = 2.0f;
    float bonusShipSpawnAnimationTimerStep2 = 1.0f;
    float bonusShipSpawnAnimationTimerStep3 = 0.6f;
    bool isBossShip = false;
    bool isCastle = false;
    // Material given to castle walls.
    std::shared_ptr<engine::Material> wallsMaterial;
    // Speed added per frame while following the batter (world units per second).
    float followBoySpeed = 0.1f;

    // ===== Run state =====
    // Shuffled copy of shotPositions, consumed one point per aimed ball.
    std::vector<engine::Ref<engine::Object>> activeShotPoints;
    // One entry per cannon; false once the cannon has been shot off. Built when first enabled.
    std::vector<bool> cannonStatus;
    // Hits still needed; set when the zone's targets are placed.
    int needHitsToDie = 0;
    // Burn stage reached (perfect hits taken).
    int fireHits = 0;
    // Hits still needed minus balls already sent at this target.
    int predictedNeedHits = 0;
    // The cage carried by this target.
    engine::Ref<Cage> myCage;
    // The target's offset from the batter when it arrived.
    engine::Vector3 positionAccordingToBoy{0.0f};
    // The ball assigned to destroy this target.
    engine::Ref<Ball> myLastBall;
    engine::Ref<GameData> gameData;
    engine::Ref<GameCore> gameCore;

    // ===== Kinds =====
    bool IsShipKind() const { return !isCar && !isCastle && !isBalloon; }

    // ===== Hit bookkeeping =====
    int NeedHitsToDie() const { return needHitsToDie; }
    // Sets needHitsToDie and predictedNeedHits.
    void SetNeedHitsToDie(int value);
    int PredictedNeedHits() const { return predictedNeedHits; }
    void SetPredictedNeedHits(int value) { predictedNeedHits = value; }
    // The level broke the target (its zone's last ball was reported twice): the next ball to reach
    // it takes it down whatever it still needs. Left needing its one hit, it waited for a ball that
    // no charge would send (nothing predicted), and the zone never ended.
    bool brokenByLevel = false;

    // ===== Drift =====
    // A uniform random drift power in [pushPowerMin, pushPowerMax].
    float MyPushPower() const;
    float RandomPushPower() const { return MyPushPower(); }
    // Sets both ends of the range to the value.
    void SetRandomPushPower(float value);

    // ===== Firing and aiming points =====
    // A random working cannon (a festive level: a random fly-to point); the target's own object
    // when no cannon works.
    engine::Object* RandomSpawnPoint();
    // A castle's next shot point, else a working cannon or the next shot point; the target's own
    // object when none is left.
    engine::Object* RandomShotPoint();
    // The first cannon that is the piece or the piece's parent stops working.
    void TryDestroyCannon(engine::Object* piece);

    // ===== Arrival =====
    // The zone made the target active: it flies in over GameData.arrivalTimer.
    void ArriveAnimation();

    // ===== Aiming bookkeeping =====
    void SetAsAGoal();
    void SetAsAGoalForBomb();

    // ===== Hits =====
    void ProcessHit(Ball* ball);
    void PerfectHit(Ball* ball);
    void BombHit(Ball* ball);
    // Goes down: explosion and death motion by kind; once per target.
    void KillTarget();
    // True once the death motion has started.
    bool IsDying() const { return dying_; }

    // Castles take their wall material; heavy enough pieces; mesh collision shapes go (our models
    // carry none).
    void ProccessMeshColliders(engine::Object& node, bool changeMaterials);

    // ===== Bonus ship =====
    void BonusLevelShipLeave();
    // True while the bonus ship's arrival runs.
    bool IsArriving() const { return arrivalRoutine_.Running() || bonusRoutine_.Running(); }

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    friend class PlayZone;

    void FetchReferences();
    // Set-up at the first enable in play.
    void SetUp();
    // Shows the burn stages for fireHits.
    void Burn();
    // Blows the node's pieces off with an explosion of the given power.
    void Explode(engine::Object& node, float power);
    // The zone that gets this target back (the one the batter stands in).
    PlayZone* HandBackZone() const;
    // Working cannons (all when cannonStatus is not built yet).
    std::vector<engine::Object*> WorkingCannons() const;
    engine::Vector3 BoyPosition() const;
    bool InFestiveLevel() const;
    void RemoveFromSpawnZone();

    engine::Routine ArrivalRoutine();
    engine::Routine StopAndFollowRoutine();
    engine::Routine ShipDeathRoutine();
    engine::Routine BurstDeathRoutine(bool balloon);
    engine::Routine CastleDeathRoutine();
    engine::Routine BonusArrivalRoutine();
    engine::Routine BonusLeaveRoutine();

    engine::RoutineHandle arrivalRoutine_;
    engine::RoutineHandle followRoutine_;
    engine::RoutineHandle deathRoutine_;
    engine::RoutineHandle bonusRoutine_;
    bool setUp_ = false;
    // The zone holds a target until its spawn routine brings it in.
    bool released_ = false;
    bool cannonStatusBuilt_ = false;
    bool dying_ = false;
};
