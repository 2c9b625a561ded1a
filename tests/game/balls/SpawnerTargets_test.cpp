// The spawner in target mode on a small fixture level: one zone with targets and their cannons,
// a boss ship, bursts, the onboarding spawn point and festive balls.
#include "tests/game/balls/BallsFixture.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/math/Math.h"
#include "engine/render/AnimationController.h"
#include "game/world/Level.h"
#include "game/world/PlayZone.h"
#include "game/world/Target.h"

namespace balls_test {
namespace {

using engine::Vector3;

// Builds a one-zone level by hand, points the spawner at it and checks which cannon or point each
// shot leaves from, how the ball is marked and which counters and sounds change. SetUp fixes the
// timer draws and raises the flags that let the loop fire. Each test then picks a saved level,
// calls BuildLevel and fires, either directly through one of the SpawnBall calls or through the
// loop. Results are read back from the spawner's pools and the audio call log. Many checks run
// before the next frame on purpose, while a new ball still sits where it was spawned.
class SpawnerTargetsTest : public BallsTest {
protected:
    void SetUp() override {
        BallsTest::SetUp();
        FixDraws();
        data->currentEnemies = GameData::IsShips;
        data->boyIsPlaying = true;
        data->targetsReadyToShot = true;
    }

    // A target at (x, 0, 30) with one cannon at (x, 1, 29).
    Target& MakeTarget(engine::Object* parent, const std::string& name, float x) {
        engine::Scene& scene = engine->ActiveScene();
        engine::Object& t = scene.CreateObject(name, parent);
        t.transform.SetPosition({x, 0.0f, 30.0f});
        Target& target = t.AddComponent<Target>();
        engine::Object& cannon = scene.CreateObject(name + "Cannon", &t);
        cannon.transform.SetPosition({x, 1.0f, 29.0f});
        target.ballSpawnPositions.emplace_back(&cannon);
        // Creation order matters: tests that add a boss or bonus ship after BuildLevel find its
        // cannon at cannons.back().
        cannons.emplace_back(&cannon);
        return target;
    }

    // A one-zone level with `targetCount` targets; the level creates its own batter at the origin.
    void BuildLevel(int targetCount, bool festive = false) {
        engine::Scene& scene = engine->ActiveScene();
        {
            // The batch puts off the creation hooks until the scope closes, so the level wakes
            // with its zone, targets and onboarding point already in place.
            engine::SceneBatch batch(scene);
            engine::Object& root = scene.CreateObject("FixtureLevel");
            level = &root.AddComponent<::Level>();
            // One past the only zone's index: a level whose currentZone has reached this number
            // has no zone left to play.
            level->finalZone = 1;
            level->IsXMasLevel = festive;
            engine::Object& zoneObject = scene.CreateObject("Zone0", &root);
            zone = &zoneObject.AddComponent<PlayZone>();
            level->playZones.emplace_back(zone);
            // Targets stand 4 apart: x is -4, 0 and 4 for i = 0, 1 and 2, so a lone target is at
            // -4, not in the middle.
            for (int i = 0; i < targetCount; ++i)
                zone->targets.emplace_back(&MakeTarget(&zoneObject, "Target" + std::to_string(i), -4.0f + 4.0f * i));
            engine::Object& onboardingPoint = scene.CreateObject("OnboardingPoint", &root);
            onboardingPoint.transform.SetPosition({0.0f, 2.0f, 12.0f});
            level->onboardingBallSpawnPoint = &onboardingPoint;
        }
        // Nothing here assigns CurrentLevel; the level registers itself when it is created, and
        // the spawner tests depend on that.
        ASSERT_EQ(data->CurrentLevel.Get(), level);
        // Raised again so that a test starts from a known value whatever building the level did to
        // the flag. A test that wants it down must lower it after BuildLevel.
        data->targetsReadyToShot = true;
    }

    // Goes pool by pool, so the result is in firing order only while one pool supplies all the
    // balls. Inactive pooled balls are skipped.
    std::vector<Ball*> Flying() const {
        std::vector<Ball*> out;
        for (auto* pool : {&spawner->balls, &spawner->bombs, &spawner->coinBalls, &spawner->xmasBalls})
            for (const auto& r : *pool)
                if (r && r->ActiveSelf()) out.push_back(r->GetComponent<Ball>());
        return out;
    }
    // Reads the cannons' positions at the moment of the call, so compare before running a frame:
    // afterwards the ball has left and the target may have moved.
    bool AtACannon(const Vector3& p) const {
        return std::any_of(cannons.begin(), cannons.end(), [&](const engine::Ref<engine::Object>& c) {
            return c && engine::Distance(c->transform.Position(), p) < 1e-4f;
        });
    }
    // Counts exact names over the whole log, not since the previous check.
    int Sounds(const std::string& name) const {
        return static_cast<int>(std::count(audio->calls.begin(), audio->calls.end(), name));
    }

    ::Level* level = nullptr;
    PlayZone* zone = nullptr;
    // Every cannon made so far (positions are read when compared: arriving targets move).
    std::vector<engine::Ref<engine::Object>> cannons;
};

TEST_F(SpawnerTargetsTest, ShotsLeaveTheCannonsOfAliveTargetsAimedAtTheBatter) {
    SavedLevel(30);
    data->bombSpawnChance = 0.0f;
    BuildLevel(3);
    ASSERT_FALSE(zone->AliveTargets().empty());
    // No frame runs between the shots, so all six balls are still at their cannons when they are
    // compared below.
    for (int i = 0; i < 6; ++i) spawner->SpawnBallAtRandomTarget();
    const std::vector<Ball*> flying = Flying();
    ASSERT_EQ(flying.size(), 6u);
    for (Ball* b : flying) {
        EXPECT_TRUE(AtACannon(b->GetTransform().Position()));
        EXPECT_TRUE(b->pushOnStartToPlayerPos);
    }
    EXPECT_EQ(data->BallsSpawned, 6);
    EXPECT_EQ(Sounds("PlayTargetAttack"), 6);
    // The launch happens in the first frame. The cannons are at z = 29 and the batter at the
    // origin, so flying towards him means a negative z velocity.
    RunFrames(1);
    for (Ball* b : flying) EXPECT_LT(b->ballVelocity.z, 0.0f);  // launched towards the batter
}

TEST_F(SpawnerTargetsTest, ClearedZoneFiresNothingButTheBossKeepsFiringInTheFinalZone) {
    SavedLevel(30);
    data->bombSpawnChance = 0.0f;
    BuildLevel(2);
    // Emptying the target list silences the shot altogether, sound included. Emptying only
    // aliveTargets, as NoAliveTarget... does, still plays the sound.
    zone->targets.clear();
    spawner->SpawnBallAtRandomTarget();
    EXPECT_TRUE(Flying().empty());
    EXPECT_EQ(Sounds("PlayTargetAttack"), 0);

    // The boss of a boss level fires from its own cannon in the final zone.
    data->isBossLevel = true;
    // Created without a parent and never added to the zone's list, so only CurrentBossShip leads
    // the spawner to it.
    Target& boss = MakeTarget(nullptr, "Boss", 0.0f);
    data->CurrentBossShip = &boss;
    spawner->SpawnBallAtRandomTarget();
    const std::vector<Ball*> flying = Flying();
    ASSERT_EQ(flying.size(), 1u);
    EXPECT_EQ(flying.front()->GetTransform().Position(), cannons.back()->transform.Position());
    EXPECT_EQ(Sounds("PlayTargetAttack"), 1);
}

TEST_F(SpawnerTargetsTest, LoopHoldsFireOnceEveryZoneIsPassed) {
    SavedLevel(30);
    BuildLevel(2);
    level->currentZone = level->finalZone;  // the level's last zone has been cleared
    spawner->StartBallSpawning();
    // At this level the wait is 1 / 2.1 s, so a running loop would have fired at about 0, 0.48 and
    // 0.95 s.
    RunSeconds(1.0f);
    EXPECT_TRUE(Flying().empty());
    EXPECT_EQ(data->BallsSpawned, 0);
}

TEST_F(SpawnerTargetsTest, NoAliveTargetPlaysTheSoundButFiresNothing) {
    SavedLevel(30);
    BuildLevel(2);
    // The zone still lists its targets, which is enough for the attack sound; a ball also needs an
    // alive one to leave from.
    zone->aliveTargets.clear();
    spawner->SpawnBallAtRandomTarget();
    EXPECT_TRUE(Flying().empty());
    EXPECT_EQ(Sounds("PlayTargetAttack"), 1);
    EXPECT_EQ(data->BallsSpawned, 0);
}

TEST_F(SpawnerTargetsTest, FirstBurstAtItsLevelFiresExactlyItsSizeAndOutlivesTheLoop) {
    SavedLevel(data->sequentialShotsStartLevel);
    // Equal bounds take the chance out of the burst's size.
    data->sequentialShotMinAmount = data->sequentialShotMaxAmount = 4;
    data->bombSpawnChance = 0.0f;
    // With the random chance at 0, only the first-burst flag can start a burst.
    data->sequentialShotChance = 0.0f;
    BuildLevel(1);
    ASSERT_TRUE(data->firstSeqeantialShot);
    spawner->StartBallSpawning();
    EXPECT_FALSE(data->firstSeqeantialShot);
    EXPECT_EQ(data->SequenceShotSpawned, 1);
    spawner->StopBallSpawning();  // the burst goes on
    RunSeconds(1.0f);
    const std::vector<Ball*> flying = Flying();
    ASSERT_EQ(flying.size(), 4u);
    for (Ball* b : flying) {
        EXPECT_TRUE(b->isInSequence);
        // One push vector serves the whole burst, so its balls follow each other along one line.
        // The length check below rules out a zero vector, which would pass this comparison too.
        EXPECT_EQ(b->pushVectorInSequence, flying.front()->pushVectorInSequence);
        EXPECT_GT(engine::Magnitude(b->pushVectorInSequence), 0.99f);
    }
    EXPECT_EQ(data->BallsSpawned, 0);  // burst balls are not counted
    EXPECT_FALSE(spawner->sequentialShotRoutine.Running());
}

TEST_F(SpawnerTargetsTest, BurstBallsAreSuppressedOnceTheZoneIsEmpty) {
    SavedLevel(data->sequentialShotsStartLevel);
    data->sequentialShotMinAmount = data->sequentialShotMaxAmount = 5;
    // At 0.2 s between balls, 0.3 s lets out at least one of the five but not all, so the burst is
    // cut in the middle.
    data->sequentialShotSpawnTimer = 0.2f;
    BuildLevel(1);
    spawner->StartBallSpawning();
    spawner->StopBallSpawning();
    RunSeconds(0.3f);
    const size_t before = Flying().size();
    EXPECT_GE(before, 1u);
    EXPECT_LT(before, 5u);
    zone->targets.clear();
    // Long enough for the rest of the burst. The routine must still run to its end while firing
    // nothing, not wait for targets to return.
    RunSeconds(1.5f);
    EXPECT_EQ(Flying().size(), before);
    EXPECT_FALSE(spawner->sequentialShotRoutine.Running());
}

TEST_F(SpawnerTargetsTest, OnboardingBallsComeFromTheLevelsSpawnPointEvenWithoutTargets) {
    SavedLevel(1);
    data->isOnBoardingLevel = true;
    BuildLevel(0);
    // Both flags go down after BuildLevel, which raises the first one itself.
    data->targetsReadyToShot = false;
    data->boyIsPlaying = false;
    spawner->StartBallSpawning();  // onboarding fires whatever the flags say
    const std::vector<Ball*> flying = Flying();
    ASSERT_EQ(flying.size(), 1u);
    EXPECT_EQ(flying.front()->GetTransform().Position(), Vector3(0.0f, 2.0f, 12.0f));
    EXPECT_EQ(data->BallsSpawned, 1);
}

TEST_F(SpawnerTargetsTest, FestiveBallsAreCreatedOnDemandThenPooled) {
    SavedLevel(30);
    auto festiveBall = MakeBallTemplate("FestiveBall");
    BuildLevel(1, true);
    level->christmasBalls.push_back(festiveBall);
    engine::Object& point = engine->ActiveScene().CreateObject("FestivePoint", &level->GetObject());
    point.transform.SetPosition({3.0f, 4.0f, 25.0f});
    level->christmasBallSpawnPoints.emplace_back(&point);
    // Lowered by hand so the check after the shot shows that the festive shot itself raises it.
    data->targetsReadyToShot = false;
    spawner->SpawnBallAtRandomTarget();
    EXPECT_TRUE(data->targetsReadyToShot);
    ASSERT_EQ(spawner->xmasBalls.size(), 1u);
    EXPECT_EQ(spawner->xmasBalls.front()->transform.Position(), Vector3(3.0f, 4.0f, 25.0f));
    EXPECT_EQ(data->BallsSpawned, 0);
    spawner->StartBallSpawning();
    EXPECT_EQ(static_cast<int>(spawner->xmasBalls.size()), kPoolSize);  // rebuilt, poolSize fresh ones
}

TEST_F(SpawnerTargetsTest, DragonBossAnimatesItsShotsAndBursts) {
    SavedLevel(data->sequentialShotsStartLevel);
    // Keeps the second start below from drawing another burst once the first-burst flag is used
    // up.
    data->sequentialShotChance = 0.0f;
    data->bombSpawnChance = 0.0f;
    BuildLevel(1);
    level->isDragonLevel = true;
    Target& dragon = MakeTarget(nullptr, "Dragon", 0.0f);
    auto& anim = dragon.GetObject().AddComponent<engine::AnimationController>();
    anim.AddParameter("Fly Fire Breath Attack", engine::AnimatorParameterType::Trigger);
    anim.AddParameter("Fly Projectile Attack", engine::AnimatorParameterType::Trigger);
    data->CurrentBossShip = &dragon;
    // No frame runs in this test, so the controller has no chance to consume a trigger before it
    // is read.
    spawner->StartBallSpawning();  // the first shot at this level is a burst
    EXPECT_TRUE(anim.IsTriggerSet("Fly Fire Breath Attack"));
    EXPECT_FALSE(anim.IsTriggerSet("Fly Projectile Attack"));
    spawner->StopBallSpawning();
    spawner->StartBallSpawning();  // then single shots
    EXPECT_TRUE(anim.IsTriggerSet("Fly Projectile Attack"));
}

TEST_F(SpawnerTargetsTest, BonusShipFiresOrdinaryBallsFromItsCannons) {
    SavedLevel(30);
    BuildLevel(1);
    // At x = 6 its cannon is well away from the zone's at x = -4, so the position check tells
    // which of them fired.
    Target& ship = MakeTarget(nullptr, "BonusShip", 6.0f);
    data->CurrentBonusLevelShip = &ship;
    data->isBonusLevel = true;
    spawner->SpawnBonusBallAtRandomTarget();
    const std::vector<Ball*> flying = Flying();
    ASSERT_EQ(flying.size(), 1u);
    EXPECT_EQ(flying.front()->GetTransform().Position(), cannons.back()->transform.Position());
    EXPECT_EQ(Sounds("PlayTargetAttackBonusLevel"), 1);
    // Bombs are counted separately, so this also shows that the shot was an ordinary ball; the
    // bomb chance is left as it was.
    EXPECT_EQ(data->BallsSpawned, 1);
}

}  // namespace
}  // namespace balls_test
