// Bonus levels (the "BonusLevel" group only): which levels are bonus levels, the start once both
// the player and the ship are ready, the timer and its end, the countdown strip of the
// level-passed screen, and the timer's faults: a restart, returned balls past the zone's count,
// a ball in flight at the end, a death and a revive.
#include "engine/physics/Collider.h"
#include "engine/ui/Image.h"
#include <nlohmann/json.hpp>
#include "game/balls/Ball.h"
#include "game/world/Target.h"
#include "tests/game/boss/BossTestScene.h"

// Plays bonus levels frame by frame on the boss tests' scene and judges them by the core's
// counters, the saved data and the screen state. A test writes its save first and then builds the
// scene, because the kind of level is already settled when Build returns. StartBonus does both,
// presses play and leaves with the timer running. Tests that loop over cases call TearDown and
// SetUp themselves, so each case gets a new scene, the group chosen again and no remembered ship
// arrivals.
class BonusTest : public BossTest {
protected:
    void SetUp() override {
        BossTest::SetUp();
        arrivalsSeen = 0;
        GameData::SetCohortOverride("BonusLevel");
    }
    void TearDown() override {
        // The override is static state of GameData and outlives the fixture, so it is set back
        // here before the base class takes the scene down.
        GameData::SetCohortOverride("");
        BossTest::TearDown();
    }

    // The ship has finished its arrival.
    bool ShipArrived() {
        // The wait is measured from the count seen by the last call, not from the count of this
        // moment, so an arrival that happened between two calls still satisfies it. After a
        // restart the first ship is already counted (seen 1), and the call waits for the second.
        // It gives up after 480 frames, 8 s at 60 frames a second.
        const int before = arrivalsSeen;
        const bool arrived = engine->RunUntil([&] { return Core().bonusShipArrivals > before; }, 60 * 8);
        arrivalsSeen = Core().bonusShipArrivals;
        return arrived;
    }
    int arrivalsSeen = 0;
    // A running bonus level: pressed play, ship in place, timer on.
    void StartBonus(int level = 4) {
        // The save has to exist before Build. A failed ASSERT in this helper returns from the
        // helper only; the calling test carries on.
        WriteReturningPlayer(level);
        Build();
        ASSERT_TRUE(Data().isBonusLevel);
        Core().PlayButton();
        ASSERT_TRUE(ShipArrived());
        ASSERT_TRUE(Core().IsBonusLevelTimerRunning());
    }
    // Active balls whose collider can still meet the batter.
    int BallsThatCanHit() {
        // Counts colliders rather than balls: a ball with two enabled solid colliders adds 2. The
        // tests therefore compare the result with zero only. Triggers are left out, and so are
        // empty handles and inactive pooled objects.
        int n = 0;
        for (auto* pool : {&Spawner().balls, &Spawner().bombs, &Spawner().coinBalls})
            for (const auto& o : *pool) {
                engine::Object* ball = o.Get();
                if (!ball || !ball->ActiveInHierarchy()) continue;
                for (engine::Collider* c : ball->GetComponentsInChildren<engine::Collider>())
                    if (c->Enabled() && !c->isTrigger) ++n;
            }
        return n;
    }
    // The first active ball not yet hit, or null when there is none. Bombs and coin balls are not
    // searched.
    Ball* FlyingBall() {
        for (const auto& o : Spawner().balls)
            if (engine::Object* ball = o.Get(); ball && ball->ActiveInHierarchy())
                if (Ball* b = ball->GetComponent<Ball>(); b && !b->wasHitted) return b;
        return nullptr;
    }
    int ZoneFlow(const std::string& name) const {
        // Counts exact matches in the core's log of zone flow calls, so 0 means that the step has
        // not run in this scene.
        const auto& calls = gm->GetGameCore()->zoneFlowCalls;
        return static_cast<int>(std::count(calls.begin(), calls.end(), name));
    }
};

TEST_F(BonusTest, EveryFourthLevelIsABonusLevelInItsGroupOnlyAndAPassedOneReturnsAsAnOrdinaryLevel) {
    struct Case {
        int level;
        int lastBonusAt;
        bool cohort;
        bool bonus;
    };
    // Level 8 is a bonus level whether the last one was at 0 or at 4, while level 4 with the last
    // one at 4 is ordinary: that is the replay after a pass.
    const Case cases[] = {{3, 0, true, false}, {4, 0, true, true}, {8, 0, true, true}, {8, 4, true, true},
                          {5, 4, true, false}, {4, 4, true, false}, {4, 0, false, false}, {8, 0, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", last bonus at " + std::to_string(c.lastBonusAt) +
                     (c.cohort ? "" : ", another group"));
        // The framework has already run SetUp once before the test body, so every row first takes
        // down the scene it finds. The framework's own TearDown handles the last row.
        TearDown();
        SetUp();
        // SetUp has just chosen the bonus group, so the other group must be set after it and
        // before Build.
        if (!c.cohort) GameData::SetCohortOverride("Control_1");
        WriteSave("\"level\": " + std::to_string(c.level) + ", \"onBoardingPassed\": true, \"lastBonusLevelWasAt\": " +
                  std::to_string(c.lastBonusAt));
        Build();
        EXPECT_EQ(Data().isBonusLevel, c.bonus);
        EXPECT_EQ(static_cast<bool>(Data().CurrentBonusLevelShip), c.bonus);
        EXPECT_EQ(TimerBar().IsShown(), c.bonus);
    }
}

TEST_F(BonusTest, APassedBonusLevelKeepsTheLevelAndTheNextAttemptIsOrdinary) {
    StartBonus(4);
    EXPECT_EQ(CurrentLevel().CurrentPlayZone()->AliveTargetsCount(), 0) << "the zone's targets made way for the ship";
    const float start = Core().bonusLevelTime;
    // 25 s leave room for the 20 s timer and the 1.5 s pause before the screen.
    ASSERT_TRUE(engine->RunUntil([&] { return UI().UIState == GameUI::LevelPassedUIState; }, 60 * 25));
    EXPECT_GE(Core().bonusLevelTime - start, 20.0f);
    EXPECT_FLOAT_EQ(TimerBar().Progress(), 1.0f);
    // The level stays at 4 and only the mark of the last bonus level moves. Together they make the
    // next attempt ordinary, the {4, 4} row of the table above.
    EXPECT_EQ(Data().Level(), 4);
    EXPECT_EQ(Data().LastBonusLevelWasAt(), 4);
    EXPECT_FALSE(Strip().IsShown()) << "the strip belongs to ordinary levels";
    // The saved record says so too.
    std::ifstream saved(dir.Path() / "data" / "USER_DATA.json");
    // Read back from the disk, so a value changed only in memory does not pass. A missing key
    // reads as 0 and fails the checks below.
    const nlohmann::json record = nlohmann::json::parse(saved);
    EXPECT_EQ(record.value("lastBonusLevelWasAt", 0), 4);
    EXPECT_EQ(record.value("level", 0), 4);
    Core().NextLevelButton();
    engine->RunFrames(1);  // the old ship is gone at the end of the frame
    EXPECT_FALSE(Data().isBonusLevel);
    EXPECT_FALSE(Data().CurrentBonusLevelShip);
    EXPECT_EQ(Data().Level(), 4);
    EXPECT_GT(CurrentLevel().CurrentPlayZone()->AliveTargetsCount(), 0);
}

TEST_F(BonusTest, BothArrivalOrdersStartExactlyOneTimer) {
    for (const bool pressFirst : {true, false}) {
        SCOPED_TRACE(pressFirst ? "play pressed before the ship arrives" : "the ship arrives before play");
        TearDown();
        SetUp();
        WriteReturningPlayer(4);
        Build();
        if (pressFirst) {
            Core().PlayButton();
            // The flag goes up on the play press too, with the ship still on its way: it marks
            // that one of the two conditions is met. Whichever comes second starts the timer.
            EXPECT_TRUE(Data().isBonusLevelShipArrived);  // the first of the two
            EXPECT_FALSE(Core().IsBonusLevelTimerRunning());
            ASSERT_TRUE(ShipArrived());
        } else {
            ASSERT_TRUE(ShipArrived());
            EXPECT_TRUE(Data().isBonusLevelShipArrived);
            EXPECT_FALSE(Core().IsBonusLevelTimerRunning());
            // This second of waiting must not count: the time below is still expected to be 2 s,
            // not 3 s.
            RunSeconds(1.0f);
            Core().PlayButton();
        }
        EXPECT_TRUE(Core().IsBonusLevelTimerRunning());
        EXPECT_TRUE(Spawner().IsSpawning());
        RunSeconds(2.0f);
        EXPECT_EQ(Core().bonusLevelTimersStarted, 1);
        EXPECT_NEAR(Core().bonusLevelTime, 2.0f, 0.05f);
        EXPECT_NEAR(TimerBar().Progress(), Core().bonusLevelTime / 20.0f, 1e-4f);
    }
}

TEST_F(BonusTest, TheStripOfTheLevelPassedScreenFillsOneStepTowardsTheNextBonusLevel) {
    struct Case {
        int level;
        int lastBonusAt;
        float from, to;
    };
    // Before the first bonus level the strip has three steps, levels 1 to 3, so level 3 goes from
    // 2/3 to 1. After a bonus level at 4 it has four, since level 4 is played again as an ordinary
    // one: level 5 starts at (5 - 4) / 4 = 0.25 and ends at 0.5.
    const Case cases[] = {{1, 0, 0.0f, 1.0f / 3.0f}, {3, 0, 2.0f / 3.0f, 1.0f}, {5, 4, 0.25f, 0.5f},
                          {6, 4, 0.5f, 0.75f}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        TearDown();
        SetUp();
        WriteSave("\"level\": " + std::to_string(c.level) + ", \"onBoardingPassed\": true, \"lastBonusLevelWasAt\": " +
                  std::to_string(c.lastBonusAt));
        // With bosses on, level 6 would be a boss level; the table needs it as an ordinary one.
        Build([](GameManager& g) { g.gameData->bossesEnabled = false; });
        ASSERT_FALSE(Data().isBonusLevel);
        EXPECT_NEAR(BonusLevelBarUI::StartFill(Data()), c.from, 1e-5f);
        EXPECT_NEAR(BonusLevelBarUI::EndFill(Data()), c.to, 1e-5f);
        Strip().ActivateTab();
        ASSERT_TRUE(Strip().IsShown());
        EXPECT_NEAR(Strip().earnedStripe->fillAmount, c.from, 1e-5f);
        EXPECT_NEAR(Strip().mainStripe->fillAmount, c.from, 1e-5f);
        RunSeconds(0.2f + 0.3f + 0.05f);  // popped in, the earned stripe has filled
        EXPECT_NEAR(Strip().earnedStripe->fillAmount, c.to, 1e-5f);
        // The main stripe trails the earned one: it is still short of the target at 0.55 s and has
        // reached it by 0.75 s.
        EXPECT_LT(Strip().mainStripe->fillAmount, c.to);
        RunSeconds(0.2f);
        EXPECT_NEAR(Strip().mainStripe->fillAmount, c.to, 1e-5f);
        Strip().DeactivateTab();
        EXPECT_FALSE(Strip().IsShown());
    }
    // The level-passed screen of an ordinary level shows it.
    TearDown();
    SetUp();
    WriteReturningPlayer(3);
    Build();
    Core().PlayButton();
    PassLevel();
    EXPECT_TRUE(Strip().IsShown());
    EXPECT_EQ(Data().Level(), 4);
}

TEST_F(BonusTest, ARestartBeforeTheTimerEndsLeavesNoOldTimerToPassTheNextAttemptEarly) {
    StartBonus(4);
    RunSeconds(12.0f);
    Core().BombBoyHit();  // the attempt is lost
    RunSeconds(2.1f);
    Core().ShowGameOverTabAfterContinue();
    Core().RestartButton();
    EXPECT_FALSE(Core().IsBonusLevelTimerRunning());
    // A lost attempt does not use up the bonus level, unlike a passed one.
    ASSERT_TRUE(Data().isBonusLevel);
    Core().PlayButton();
    ASSERT_TRUE(ShipArrived());
    RunSeconds(12.0f);  // the old timer would have reached its 20 s by now
    EXPECT_NE(UI().UIState, GameUI::LevelPassedUIState);
    EXPECT_EQ(ZoneFlow("LevelPassedCheck"), 0);
    // 12 s and not 24 s: the new attempt counts from zero.
    EXPECT_NEAR(Core().bonusLevelTime, 12.0f, 0.05f);
    // About 8 s of the timer and the 1.5 s pause remain, which fits in 12 s.
    ASSERT_TRUE(engine->RunUntil([&] { return UI().UIState == GameUI::LevelPassedUIState; }, 60 * 12));
}

TEST_F(BonusTest, ReturnedBallsPastTheZonesCountNeverEndTheBonusFire) {
    StartBonus(4);
    // Read once before the loop, because the live count falls as balls are returned. With a count
    // of 5, the loop would return 8 balls.
    const int need = CurrentLevel().CurrentZoneNeedBalls();
    ASSERT_GT(need, 0);
    for (int i = 0; i < need + 3; ++i) {
        ASSERT_TRUE(engine->RunUntil([&] { return FlyingBall() != nullptr; }, 60 * 3));
        Ball* ball = FlyingBall();
        ball->BounceStrongTargetMode();  // the bat sends it back
        EXPECT_FALSE(ball->isLastBall);
        engine->RunFrames(1);
    }
    EXPECT_LE(CurrentLevel().CurrentZoneNeedBalls(), 1) << "the zone's count has run down";
    EXPECT_EQ(ZoneFlow("LastBallPushed"), 0);
    EXPECT_TRUE(Data().BoyCanMove);
    EXPECT_FALSE(Data().BoyChangingStage);
    EXPECT_TRUE(Spawner().IsSpawning());
}

TEST_F(BonusTest, AtTheTimersEndTheFireStopsAndTheBallsInFlightAreTakenAway) {
    StartBonus(4);
    ASSERT_TRUE(engine->RunUntil([&] { return Core().bonusLevelTime >= 19.5f; }, 60 * 25));
    // A ball that can hit must be in the air before the end, or the zero count after it would
    // prove nothing.
    ASSERT_TRUE(engine->RunUntil([&] { return BallsThatCanHit() > 0; }, 60));
    ASSERT_TRUE(engine->RunUntil([&] { return !Core().IsBonusLevelTimerRunning(); }, 60));
    EXPECT_FALSE(Spawner().IsSpawning());
    EXPECT_EQ(BallsThatCanHit(), 0);
    const int fired = Data().BallsSpawned;
    // The 1.5 s before the level-passed screen: no new ball, no ball that can reach the batter.
    for (int frame = 0; frame < 100 && UI().UIState != GameUI::LevelPassedUIState; ++frame) {
        engine->RunFrames(1);
        EXPECT_EQ(BallsThatCanHit(), 0);
    }
    EXPECT_EQ(Data().BallsSpawned, fired);
    EXPECT_EQ(UI().UIState, GameUI::LevelPassedUIState);
    EXPECT_TRUE(Data().boyIsAlive);
}

TEST_F(BonusTest, TheTimerWaitsWhileTheBatterLiesDeadAndARevivedBonusLevelFiresOnAndEnds) {
    StartBonus(4);
    RunSeconds(10.0f);
    Core().BombBoyHit();
    ASSERT_FALSE(Data().boyIsPlaying);
    const float atDeath = Core().bonusLevelTime;
    // 10 s played and 15 s dead make 25 s, enough to end the level if the timer counted on.
    RunSeconds(15.0f);  // the continue offer is up long past the bonus time
    EXPECT_NEAR(Core().bonusLevelTime, atDeath, 1e-4f);
    // The timer is held, not stopped: it still reports itself as running, and the revive continues
    // it.
    EXPECT_TRUE(Core().IsBonusLevelTimerRunning());
    EXPECT_EQ(ZoneFlow("LevelPassedCheck"), 0);
    EXPECT_FALSE(Spawner().IsSpawning());
    Revive();
    // Taken after the revive, so only balls fired from here on count.
    const int fired = Data().BallsSpawned;
    RunSeconds(2.0f);
    EXPECT_GT(Data().BallsSpawned, fired) << "the bonus ship fires again";
    ASSERT_TRUE(engine->RunUntil([&] { return UI().UIState == GameUI::LevelPassedUIState; }, 60 * 12));
    EXPECT_GE(Core().bonusLevelTime, 20.0f);
    EXPECT_EQ(Data().LastBonusLevelWasAt(), 4);
}
