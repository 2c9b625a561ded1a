// The spawning loop in free mode (balls appear in front of the batter): when it may fire, what it
// fires, the border counts, the first-bomb flag in a boss fight and the bonus loop.
#include "tests/game/balls/BallsFixture.h"

#include "engine/core/Engine.h"

namespace balls_test {
namespace {

using engine::Vector3;

class SpawnerLoopTest : public BallsTest {
protected:
    void SetUp() override {
        BallsTest::SetUp();
        spawner->isTargetMode = false;
        boyObject->transform.SetPosition({1.0f, 0.5f, -2.0f});
        data->boyIsPlaying = true;
    }
    std::vector<Ball*> ActiveBalls() const {
        std::vector<Ball*> out;
        for (auto* pool : {&spawner->balls, &spawner->bombs, &spawner->coinBalls})
            for (const auto& r : *pool)
                if (r && r->ActiveSelf()) out.push_back(r->GetComponent<Ball>());
        return out;
    }
};

TEST_F(SpawnerLoopTest, NothingFiresUntilTheTargetsAreReadyThenTheFirstBallLeavesAtOnce) {
    SavedLevel(30);
    data->targetsReadyToShot = false;
    spawner->StartBallSpawning();
    EXPECT_FLOAT_EQ(spawner->ballSpawnHeight, 0.5f);
    RunSeconds(2.0f);
    EXPECT_EQ(data->BallsSpawned, 0);
    EXPECT_TRUE(ActiveBalls().empty());
    data->targetsReadyToShot = true;
    RunFrames(1);
    EXPECT_EQ(data->BallsSpawned, 1);
    const std::vector<Ball*> flying = ActiveBalls();
    ASSERT_EQ(flying.size(), 1u);
    const Vector3 at = flying.front()->GetTransform().Position();
    EXPECT_FLOAT_EQ(at.y, 0.5f);
    EXPECT_FLOAT_EQ(at.z, -2.0f + spawner->ballSpawnDistance);
    EXPECT_TRUE(flying.front()->pushOnStart);
    // Stopped: no further shot however long it waits; the batter no longer playing stops it too.
    spawner->StopBallSpawning();
    RunSeconds(3.0f);
    EXPECT_EQ(data->BallsSpawned, 1);
}

TEST_F(SpawnerLoopTest, ShotsFollowTheWaitAndStopWhenTheBatterStopsPlaying) {
    SavedLevel(30);
    FixDraws();  // every wait is 1 / 2.1 s
    data->targetsReadyToShot = true;
    spawner->StartBallSpawning();
    RunSeconds(2.0f);
    // One at once, then one every 0.476 s: at 0, 0.48, 0.96, 1.44, 1.92 s (frame-rounded).
    EXPECT_EQ(data->BallsSpawned, 5);
    data->boyIsPlaying = false;
    RunSeconds(2.0f);
    EXPECT_EQ(data->BallsSpawned, 5);
}

TEST_F(SpawnerLoopTest, SpawningStartedByTheWiringBeforeTheSpawnersCreationStillFires) {
    // The scene's wiring builds the onboarding level and starts spawning inside the same build
    // batch, before the spawner's own creation hook has run.
    spawner->isTargetMode = true;
    data->isOnBoardingLevel = true;
    BallSpawner* early = nullptr;
    {
        engine::SceneBatch batch(engine->ActiveScene());
        early = &engine->ActiveScene().CreateObject("EarlySpawner").AddComponent<BallSpawner>();
        early->poolSize = kPoolSize;
        data->ballSpawner = early;
        early->StartBallSpawning();
    }
    EXPECT_TRUE(early->IsSpawning());
    EXPECT_EQ(static_cast<int>(early->balls.size()), kPoolSize);  // filled once, not again at creation
    EXPECT_EQ(static_cast<int>(early->bombs.size()), kPoolSize);
    EXPECT_EQ(data->BallsSpawned, 1);  // the first onboarding ball left at once
    RunFrames(1);
    int flying = 0;
    for (const auto& r : early->balls) flying += r && r->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(flying, 1);
}

TEST_F(SpawnerLoopTest, SlowMotionSlowsTheRateOfFire) {
    SavedLevel(30);
    FixDraws();  // every wait is 1 / 2.1 s of game time
    data->targetsReadyToShot = true;
    engine::Time::SetTimeScale(0.5f);
    spawner->StartBallSpawning();
    RunSeconds(2.0f);  // 1 s of game time: shots at 0 and 0.48 and 0.95 s
    EXPECT_EQ(data->BallsSpawned, 3);
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(SpawnerLoopTest, BorderCountsPlaceTheNextBallsOnTheEdgesLeftFirst) {
    SavedLevel(30);
    data->ballSpawnMinWidth = 1.0f;
    data->ballSpawnMaxWidth = 3.0f;
    data->bombSpawnChance = 0.0f;  // all from the ordinary pool, in hand-out order
    spawner->SpawnDirectionToRight();
    spawner->SpawnDirectionToLeft();
    EXPECT_EQ(spawner->needToSpawnLeftAmount, 5);
    EXPECT_EQ(spawner->needToSpawnRightAmount, 5);
    std::vector<float> xs;
    for (int i = 0; i < 14; ++i) spawner->SpawnBall();  // no frame between: the balls stay put
    for (Ball* b : ActiveBalls()) xs.push_back(b->GetTransform().Position().x);
    ASSERT_EQ(xs.size(), 14u);
    // Pool order is hand-out order here: the pool of four grew one ball at a time.
    for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(xs[i], 1.0f - 3.0f) << i;
    for (int i = 5; i < 10; ++i) EXPECT_FLOAT_EQ(xs[i], 1.0f + 3.0f) << i;
    for (int i = 10; i < 14; ++i) {
        const float side = std::abs(xs[i] - 1.0f);
        EXPECT_GE(side, 1.0f);
        EXPECT_LE(side, 3.0f);
    }
    EXPECT_EQ(spawner->needToSpawnLeftAmount, 0);
    EXPECT_EQ(spawner->needToSpawnRightAmount, 0);
}

TEST_F(SpawnerLoopTest, FirstBombFlagIsUsedUpInABossFightWithoutABomb) {
    for (const bool bossFight : {true, false}) {
        SCOPED_TRACE(bossFight ? "boss fight" : "no boss fight");
        TearDown();
        SetUp();
        SavedLevel(data->bombLevelStartSpawn);
        data->bombSpawnChance = 0.0f;  // only the first-bomb rule can yield a bomb
        ASSERT_TRUE(data->firstBombSpawn);
        data->isBossFight = bossFight;
        data->targetsReadyToShot = true;
        spawner->StartBallSpawning();
        RunFrames(1);
        EXPECT_FALSE(data->firstBombSpawn);
        EXPECT_EQ(data->BombsSpawned, bossFight ? 0 : 1);
        EXPECT_EQ(data->BallsSpawned, bossFight ? 1 : 0);
        const std::vector<Ball*> flying = ActiveBalls();
        ASSERT_EQ(flying.size(), 1u);
        EXPECT_EQ(flying.front()->isBomb, !bossFight);
        RunSeconds(3.0f);  // later shots: no more bombs at chance 0
        EXPECT_EQ(data->BombsSpawned, bossFight ? 0 : 1);
    }
}

TEST_F(SpawnerLoopTest, CoinBallsOnlyForNewProjectilesOutsideOnboardingAndRage) {
    SavedLevel(30);
    data->coinsBallChance = 1.0f;
    struct Row {
        const char* cohort;
        bool onboarding, rage, coin;
    } rows[] = {{"NewProjectiles", false, false, true},
                {"Control_1", false, false, false},
                {"NewProjectiles", true, false, false},
                {"NewProjectiles", false, true, false}};
    for (const Row& r : rows) {
        Cohort(r.cohort);
        data->isOnBoardingLevel = r.onboarding;
        data->isBossRage = r.rage;
        const int before = data->BallsSpawned;
        Ball* ball = spawner->ChooseBallOrBomb({0.0f, 1.0f, 20.0f});
        ASSERT_NE(ball, nullptr);
        EXPECT_EQ(ball->isBonusBall, r.coin) << r.cohort << r.onboarding << r.rage;
        EXPECT_EQ(data->BallsSpawned, before + 1);
    }
}

TEST_F(SpawnerLoopTest, BonusLoopFiresFastWithoutTheBatterPlaying) {
    SavedLevel(30);
    FixDraws();  // wait 1 / bonusLevelRateModifier 50 = 0.02 s: a ball about every other frame
    data->boyIsPlaying = false;
    data->targetsReadyToShot = true;
    const int pool = static_cast<int>(spawner->balls.size());
    spawner->StartBonusLevelBallSpawning();
    EXPECT_EQ(static_cast<int>(spawner->balls.size()), pool);  // not rebuilt
    RunSeconds(0.5f);
    EXPECT_GE(data->BallsSpawned, 15);
    EXPECT_LE(data->BallsSpawned, 31);
    data->targetsReadyToShot = false;
    const int fired = data->BallsSpawned;
    RunSeconds(0.5f);
    EXPECT_EQ(data->BallsSpawned, fired);
    // Starting the ordinary loop stops the bonus one: at most one loop runs.
    data->boyIsPlaying = true;
    data->targetsReadyToShot = true;
    spawner->StartBallSpawning();
    RunSeconds(0.5f);
    EXPECT_LE(data->BallsSpawned, fired + 2);
}

}  // namespace
}  // namespace balls_test
