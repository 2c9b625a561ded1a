// The attempt's states: main screen, zones, crossings, level end, damage, death, the next attempt.
#include "tests/game/flow/FlowTestScene.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/platform/Files.h"
#include "engine/platform/Json.h"
#include "game/balls/Ball.h"
#include "game/ui/PerfectScoringUI.h"
#include "game/world/PowerUpsManager.h"

// --- start -> zones -> level passed -> next level ---

// A festive level fires at once, without the level bar and without the floating perfects.
TEST_F(FlowTest, AFestiveLevelStartsFiringWithoutTheLevelBarOrThePerfectLayer) {
    WriteReturningPlayer(3);
    Build();
    CurrentLevel().IsXMasLevel = true;
    Core().PlayButton();
    EXPECT_FALSE(UI().GetPerfectScoringUI()->IsTabOn());
    EXPECT_FALSE(gm->levelProgressUI->IsShown());
    EXPECT_TRUE(Data().targetsReadyToShot);
    EXPECT_TRUE(Data().boyIsPlaying);
}


TEST_F(FlowTest, AttemptRunsThroughEveryZoneToTheLevelPassedScreenAndTheNextLevel) {
    WriteReturningPlayer(3);
    Build();
    ASSERT_EQ(CurrentLevel().finalZone, 2);
    Core().PlayButton();
    EXPECT_TRUE(Data().boyIsPlaying);
    EXPECT_TRUE(Data().BoyCanMove);
    EXPECT_TRUE(Spawner().IsSpawning());
    EXPECT_TRUE(Reported("LevelStart 3"));
    EXPECT_EQ(Data().Session(), 1);
    EXPECT_EQ(Camera().RotationTarget(), Camera().startRotation);  // the camera heads for the play pose
    EXPECT_GT(Camera().RunningTweens(), 0);

    // Zone 0: the last ball returned starts the zone change.
    Core().LastBallPushed();
    EXPECT_TRUE(Data().BoyChangingStage);
    EXPECT_FALSE(Data().BoyCanMove);
    EXPECT_FALSE(Spawner().IsSpawning());
    // Its targets sink: the zone reports LastBallHitted, the level NextStageBar, the next zone rises.
    ClearCurrentZone();
    EXPECT_TRUE(Camera().bridgeRotationFlag);
    EXPECT_EQ(Camera().RotationTarget(), Camera().bridgeRotation);
    EXPECT_EQ(CurrentLevel().currentZone, 1);
    EXPECT_EQ(gm->levelProgressUI->currentStage, 1);
    Data().boyCurrentLifes = 1.0f;

    // Crossing: the zone has risen, the bridge becomes ready, the batter walks, lives refill.
    ASSERT_TRUE(engine->RunUntil([&] { return TheBoy().IsMovingToNextZone(); }, 60 * 4));
    EXPECT_FALSE(Data().boyIsPlaying);
    EXPECT_TRUE(Data().BoyCanMove);
    EXPECT_EQ(Data().boyCurrentLifes, Data().boyBasicLifes);
    EXPECT_TRUE(gm->moneyUI->IsShown());
    ASSERT_TRUE(CrossBridge());
    EXPECT_FALSE(Data().BoyChangingStage);
    EXPECT_EQ(CurrentLevel().realCurrentZone, 1);
    ASSERT_FALSE(CurrentLevel().bridges.empty());
    const std::vector<std::string>& bridgeCalls = CurrentLevel().bridges[0]->calls;
    EXPECT_EQ(std::count(bridgeCalls.begin(), bridgeCalls.end(), "RemoveBridge"), 1);
    EXPECT_TRUE(Spawner().IsSpawning());
    EXPECT_FALSE(Camera().bridgeRotationFlag);  // back to the play pose
    EXPECT_EQ(Camera().RotationTarget(), Camera().startRotation);
    RunSeconds(2.1f);
    EXPECT_FALSE(gm->moneyUI->IsShown());  // the coin counter hides 2 s after the walk

    // Last zone: level end after 1.5 s of real time.
    ClearCurrentZone();
    EXPECT_FALSE(Data().boyIsPlaying);
    EXPECT_EQ(CurrentLevel().realCurrentZone, CurrentLevel().finalZone);
    RunSeconds(1.2f);
    EXPECT_NE(UI().UIState, GameUI::LevelPassedUIState);
    RunSeconds(0.5f);
    EXPECT_EQ(UI().UIState, GameUI::LevelPassedUIState);
    EXPECT_TRUE(Reported("LevelComplete 3"));
    EXPECT_EQ(Data().Level(), 4);
    EXPECT_EQ(Data().GamesPlayed(), 1);
    EXPECT_FALSE(gm->gameInput->IsConnected());

    // Next level: the stand-in ad break hands over to ResetGame at once.
    Level* old = &CurrentLevel();
    Core().NextLevelButton();
    EXPECT_EQ(Ads().nextAdsShown, 1);
    EXPECT_EQ(UI().UIState, GameUI::MainUIState);
    EXPECT_NE(Data().CurrentLevel.Get(), old);
    EXPECT_EQ(CurrentLevel().currentZone, 0);
    engine->RunFrames(1);
    EXPECT_EQ(engine->ActiveScene().FindObjectsOfType<Level>(true).size(), 1u);  // the old level is gone
}

TEST_F(FlowTest, WithoutAdsTheNextLevelControlRebuildsAtOnce) {
    WriteReturningPlayer(3);
    Build();
    Data().DEBUG_showAds = false;
    Core().PlayButton();
    PassLevel();
    const int mainScreens = UI().mainScreenShown;
    Core().NextLevelButton();
    EXPECT_EQ(Ads().nextAdsShown, 0);
    EXPECT_EQ(UI().mainScreenShown, mainScreens + 1);
    EXPECT_GE(UI().flashCount, 1);
}

TEST_F(FlowTest, LevelPassedCheckRunsOncePerLevel) {
    WriteReturningPlayer(3);
    Build();
    Core().PlayButton();
    ClearCurrentZone();
    ASSERT_TRUE(CrossBridge());
    ClearCurrentZone();            // reaches LevelPassedCheck through the level
    Core().LevelPassedCheck();     // a second report while the level is already ending
    Core().LevelPassedCheck();
    RunSeconds(3.0f);
    EXPECT_EQ(Core().levelPassedDelayedRuns, 1);
    EXPECT_EQ(UI().levelPassedShown, 1);
    EXPECT_EQ(Data().GamesPlayed(), 1);
    EXPECT_EQ(Data().Level(), 4);
}

TEST_F(FlowTest, LastBallPushedTwiceBreaksEveryRemainingTarget) {
    WriteReturningPlayer(3);
    Build();
    Core().PlayButton();
    PlayZone& zone = *CurrentLevel().CurrentPlayZone();
    ASSERT_GT(zone.AliveTargetsCount(), 0);
    for (const auto& t : zone.AliveTargets()) t->SetNeedHitsToDie(4);
    Core().LastBallPushed();
    const int resets = TheBoy().Count("ResetMovement");
    Core().LastBallPushed();
    EXPECT_EQ(TheBoy().Count("ResetMovement"), resets);  // the zone change is not repeated
    // Every remaining target goes down at its next ball: one hit needed, none predicted.
    for (const auto& t : zone.AliveTargets()) {
        EXPECT_EQ(t->NeedHitsToDie(), 1);
        EXPECT_EQ(t->PredictedNeedHits(), 0);
    }
    EXPECT_EQ(CurrentLevel().CurrentZoneNeedPredictedBalls(), 0);
}

TEST_F(FlowTest, LastBallHittedWithoutAZoneChangeDoesNothing) {
    WriteReturningPlayer(3);
    Build();
    Core().PlayButton();
    Core().LastBallHitted();
    EXPECT_FALSE(Camera().bridgeRotationFlag);
    EXPECT_EQ(TheBoy().Count("StopSuperSwing"), 0);
}

// --- start -> damage -> death -> continue offer -> game over -> restart ---

TEST_F(FlowTest, DeathOffersTheContinueThenGameOverThenRestart) {
    WriteReturningPlayer(4);
    Build([](GameManager& m) { m.adManager->lastChanceLoaded = true; });
    Data().ContinueEnabled = true;
    Core().PlayButton();
    engine::Time::SetTimeScale(0.5f);
    Core().BoyHit();
    Core().BoyHit();
    EXPECT_TRUE(Data().boyIsAlive);
    EXPECT_EQ(Data().boyCurrentLifes, 1.0f);
    Core().BoyHit();
    EXPECT_FALSE(Data().boyIsAlive);
    EXPECT_TRUE(Data().boyWasKilled);
    EXPECT_FALSE(Data().boyIsPlaying);
    EXPECT_FALSE(Data().targetsReadyToShot);
    EXPECT_FALSE(Spawner().IsSpawning());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);  // normal time restored
    EXPECT_FLOAT_EQ(engine::Time::PhysicsStep(), 0.02f);
    EXPECT_EQ(Data().DiedTimes(), 1);
    EXPECT_EQ(Data().UserHitCount, 3);
    EXPECT_TRUE(Reported("LevelFail 4"));
    EXPECT_EQ(TheBoy().Count("DeathAnim"), 1);
    EXPECT_EQ(Camera().RotationTarget(), Camera().deathRotation);

    // Dying lasts 2 s of game time, then the continue offer.
    RunSeconds(1.8f);
    EXPECT_EQ(UI().continueShown, 0);
    RunSeconds(0.3f);
    EXPECT_EQ(UI().continueShown, 1);
    EXPECT_NE(UI().UIState, GameUI::GameOverUIState);

    // The offer runs out: the game-over screen.
    Core().ShowGameOverTabAfterContinue();
    EXPECT_EQ(UI().UIState, GameUI::GameOverUIState);

    Core().RestartButton();
    EXPECT_EQ(Data().GamesPlayed(), 1);
    EXPECT_EQ(Ads().replayAdsShown, 1);
    EXPECT_EQ(UI().UIState, GameUI::MainUIState);
    EXPECT_EQ(Data().Level(), 4);  // a death never changes the saved level
    EXPECT_FALSE(Data().boyWasKilled);
    // After the death a power-up is due at once, at the first level that allows one.
    EXPECT_EQ(gm->powerUpsManager->powerUpNotSpawnedCount, gm->powerUpsManager->powerUpNotSpawnedMaxCount);
    EXPECT_EQ(Data().UserHitCount, 0);
}

TEST_F(FlowTest, WithoutTheReviveAdDeathGoesStraightToGameOver) {
    WriteReturningPlayer(4);
    Build();
    Data().ContinueEnabled = true;  // but no revive advertisement is loaded
    Ads().lastChanceLoaded = false;
    // Enough games for the games goal: it is still the shop that unlocks it, not the game over.
    Data().SetGamesPlayed(Challenges().skinNeedPlay15Games);
    Core().PlayButton();
    Core().BombBoyHit();
    RunSeconds(2.1f);
    EXPECT_EQ(Core().delayedDeathUIRuns, 1);
    EXPECT_EQ(UI().continueShown, 0);
    EXPECT_EQ(UI().UIState, GameUI::GameOverUIState);
    EXPECT_FALSE(Data().SkinsUnlockedState()[Challenges().skinIndexPlay15Games]);
}

// --- damage in and out of fever ---

struct DamageCase {
    const char* name;
    bool fever;
    bool bomb;
    float livesBefore;
    float livesAfter;
    bool gameOver;
    int staggers;
    int tints;
    // The perfect streak and the fever energy after the hit; both are 4 and 7 before it.
    int perfectAfter;
    int energyAfter;
};

void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class DamageTest : public FlowTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamageTest, HitCostsWhatTheTableSays) {
    const DamageCase& c = GetParam();
    WriteReturningPlayer(3);
    Build();
    Core().PlayButton();
    Data().FeverMode = c.fever;
    Data().boyCurrentLifes = c.livesBefore;
    Data().perfect = 4;  // a streak of perfect hits running
    Data().energyCounter = 7;
    if (c.bomb)
        Core().BombBoyHit();
    else
        Core().BoyHit();
    EXPECT_EQ(Data().boyCurrentLifes, c.livesAfter);
    EXPECT_EQ(!Data().boyIsAlive, c.gameOver);
    EXPECT_EQ(TheBoy().Count("Stagger"), c.staggers);
    EXPECT_EQ(TheBoy().Count("StaggerColor"), c.tints);
    EXPECT_EQ(Data().UserHitCount, 1);
    EXPECT_TRUE(Camera().IsShaking());
    EXPECT_EQ(Data().perfect, c.perfectAfter);
    EXPECT_EQ(Data().energyCounter, c.energyAfter);
    bool missShown = false;
    for (const auto& t : gm->perfectScoringUI->ActiveTexts()) missShown = missShown || t.text == "Miss:(";
    EXPECT_EQ(missShown, !c.fever && !c.bomb);
    // Fever protects the batter and goes on through any hit; out of fever none starts.
    EXPECT_EQ(Data().FeverMode, c.fever);
}

INSTANTIATE_TEST_SUITE_P(
    Damage, DamageTest,
    // An ordinary hit out of fever ends the streak and empties the fever bar; in fever it keeps
    // both. A bomb ends the streak in and out of fever, and leaves the bar to the fever rules.
    ::testing::Values(DamageCase{"OrdinaryHitCostsALife", false, false, 3.0f, 2.0f, false, 1, 0, 1, 0},
                      DamageCase{"OrdinaryHitOnTheLastLifeKills", false, false, 1.0f, 0.0f, true, 1, 0, 1, 0},
                      DamageCase{"OrdinaryHitInFeverOnlyTints", true, false, 1.0f, 1.0f, false, 0, 1, 4, 7},
                      DamageCase{"BombKillsWhateverTheLives", false, true, 3.0f, 0.0f, true, 0, 0, 1, 7},
                      DamageCase{"BombInFeverOnlyStaggers", true, true, 1.0f, 1.0f, false, 1, 0, 1, 7}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FlowTest, OnboardingHitsCostNoLife) {
    Build();  // a fresh install plays the onboarding level at once
    ASSERT_TRUE(Data().isOnBoardingLevel);
    const float lives = Data().boyCurrentLifes;
    Core().BoyHitOnBoarding();
    EXPECT_EQ(Data().boyCurrentLifes, lives);
    EXPECT_EQ(TheBoy().Count("StaggerColor"), 1);
    EXPECT_EQ(Data().UserHitCount, 1);
}

// --- saved-level rules ---

struct SavedLevelCase {
    const char* name;
    bool onboarding;
    bool bonus;
    bool dragon;
    int expectedLevel;
};

class SavedLevelTest : public FlowTest, public ::testing::WithParamInterface<SavedLevelCase> {};

TEST_P(SavedLevelTest, OnlyOrdinaryLevelsAdvanceTheSavedLevel) {
    const SavedLevelCase& c = GetParam();
    WriteReturningPlayer(7);
    Build();
    Core().PlayButton();
    Data().isOnBoardingLevel = c.onboarding;
    Data().isBonusLevel = c.bonus;
    CurrentLevel().isDragonLevel = c.dragon;
    Core().LevelPassedCheck();
    RunSeconds(1.6f);
    ASSERT_EQ(UI().UIState, GameUI::LevelPassedUIState);
    EXPECT_TRUE(Reported("LevelComplete 7"));
    EXPECT_EQ(Data().Level(), c.expectedLevel);
    if (c.dragon) {
        EXPECT_EQ(Data().LastCompletedDragonLevel(), 7);
    }
    if (c.bonus) {
        EXPECT_EQ(Data().LastBonusLevelWasAt(), 7);
    }
    if (c.onboarding) {
        EXPECT_TRUE(Data().OnBoardingPassed());
    }
}

INSTANTIATE_TEST_SUITE_P(SavedLevel, SavedLevelTest,
                         ::testing::Values(SavedLevelCase{"Ordinary", false, false, false, 8},
                                           SavedLevelCase{"Onboarding", true, false, false, 7},
                                           SavedLevelCase{"Bonus", false, true, false, 7},
                                           SavedLevelCase{"Dragon", false, false, true, 7}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FlowTest, FreshInstallPlaysOnboardingOnceThenLevelOneAndSavesLevelTwo) {
    Build();
    EXPECT_EQ(Data().Level(), 1);
    ASSERT_TRUE(Data().isOnBoardingLevel);
    EXPECT_TRUE(Data().boyIsPlaying);  // the onboarding level starts without a main screen
    EXPECT_EQ(CurrentLevel().finalZone, 1);
    PassLevel();
    EXPECT_TRUE(Data().OnBoardingPassed());
    EXPECT_EQ(Data().Level(), 1);

    Core().NextLevelButton();
    EXPECT_FALSE(Data().isOnBoardingLevel);  // only once
    EXPECT_FALSE(Data().boyIsPlaying);
    EXPECT_EQ(UI().UIState, GameUI::MainUIState);
    FlowKit::ClearReports();
    Core().PlayButton();
    PassLevel();
    EXPECT_TRUE(Reported("LevelComplete 1"));
    EXPECT_EQ(Data().Level(), 2);
}

TEST_F(FlowTest, ASingleZoneLevelIsNeverABossLevel) {
    Build([](GameManager& m) { m.gameData->firstBossFightLevel = 1; });
    ASSERT_TRUE(Data().IsReadyForBossFight());
    EXPECT_EQ(CurrentLevel().GetZonesCount(), 1);  // the onboarding level
    EXPECT_FALSE(Data().isBossLevel);
}

// --- days played ---

struct DaysCase {
    const char* name;
    int lastDay;
    int today;
    int daysBefore;
    int daysAfter;
    int lastDayAfter;
    bool streakChecks;
    int saves;  // writes of the saved progress: the date and the streak go together
    // The day goals the checks after the count met (each unlock is one more save).
    bool twoDaysGoal, sevenDaysGoal;
};

void PrintTo(const DaysCase& c, std::ostream* os) { *os << c.name; }

class DaysPlayedTest : public FlowTest, public ::testing::WithParamInterface<DaysCase> {};

TEST_P(DaysPlayedTest, FollowsTheCalendarRule) {
    const DaysCase& c = GetParam();
    WriteReturningPlayer(2);
    Build();
    Data().SetLastPlayingDate(c.lastDay);
    Data().SetDaysPlayedInARow(c.daysBefore);
    int saves = 0;
    engine::Files::SetBeforeRenameHookForTests([&saves](const std::filesystem::path& temporary) {
        if (temporary.filename().string().rfind("USER_DATA.json", 0) == 0) ++saves;
        return true;
    });
    Core().UpdateDaysPlayedOn(c.today);
    engine::Files::SetBeforeRenameHookForTests(nullptr);
    EXPECT_EQ(saves, c.saves + int{c.twoDaysGoal} + int{c.sevenDaysGoal});
    EXPECT_EQ(Data().DaysPlayedInARow(), c.daysAfter);
    EXPECT_EQ(Data().LastPlayingDate(), c.lastDayAfter);
    const auto file = engine::json::parse(engine::Files::ReadText(dir.Path() / "data" / "USER_DATA.json").value_or("{}"));
    EXPECT_EQ(file.value("daysPlayedInARow", -1), c.daysAfter);
    EXPECT_EQ(file.value("lastPlayingDate", -1), c.lastDayAfter);
    // The day goals are checked only when the count grew: a streak already long enough stays
    // unchecked on the same day and after a gap.
    const auto& locks = Data().SkinsUnlockedState();
    EXPECT_EQ(locks[static_cast<std::size_t>(Challenges().skinIndex2DaysPlayedInARow)], c.twoDaysGoal);
    EXPECT_EQ(locks[static_cast<std::size_t>(Challenges().skinIndex7DaysPlayedInARow)], c.sevenDaysGoal);
}

INSTANTIATE_TEST_SUITE_P(
    Days, DaysPlayedTest,
    ::testing::Values(DaysCase{"NextDay", 40, 41, 3, 4, 41, true, 1, true, false},
                      DaysCase{"SecondDay", 40, 41, 1, 2, 41, true, 1, true, false},
                      DaysCase{"SixthDay", 40, 41, 5, 6, 41, true, 1, true, false},
                      DaysCase{"SeventhDay", 40, 41, 6, 7, 41, true, 1, true, true},
                      DaysCase{"TurnOfTheYearFrom364", 364, 1, 5, 6, 1, true, 1, true, false},
                      DaysCase{"TurnOfTheYearFrom365", 365, 1, 2, 3, 1, true, 1, true, false},
                      // A streak long enough for both goals, but not counted: no check runs.
                      DaysCase{"SameDay", 41, 41, 8, 8, 41, false, 0, false, false},
                      DaysCase{"GapOfTwoDays", 40, 42, 8, 1, 42, false, 1, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FlowTest, LaunchCountsTodayFromTheDeviceDate) {
    WriteSave("\"level\": 2, \"onBoardingPassed\": true, \"lastPlayingDate\": 68, \"daysPlayedInARow\": 2");
    Build();  // the fixture's date is day 69
    EXPECT_EQ(Data().LastPlayingDate(), 69);
    EXPECT_EQ(Data().DaysPlayedInARow(), 3);
}

// --- clearing between attempts ---

TEST_F(FlowTest, ResetGameClearsTheAttemptAndRemovesBallsAndParticles) {
    WriteReturningPlayer(3);
    Build();
    Core().PlayButton();
    engine::Object& ball = engine::CreateObject("Ball");
    ball.AddComponent<Ball>();
    engine::Object& pooled = engine::CreateObject("PooledBall");
    pooled.AddComponent<Ball>();
    Spawner().bombs.emplace_back(&pooled);
    engine::Object& spark = engine::CreateObject("Spark", Data().ParticleParent.Get());
    engine::Ref<engine::Object> sparkRef(&spark);
    Data().HitCount = 9;
    Data().reasonPlayerDied = "bomb";
    Data().powerUpName = "bigbat";
    Data().perfect = 4;
    Data().isBossLevel = true;
    Data().targetsReadyToShot = true;
    Core().ResetGame(false, true, false);
    EXPECT_FALSE(ball.ActiveSelf());
    EXPECT_EQ(Data().HitCount, 0);
    EXPECT_EQ(Data().reasonPlayerDied, "null");
    EXPECT_EQ(Data().powerUpName, "null");
    EXPECT_EQ(Data().PerfectHitCount, 1);
    EXPECT_EQ(Data().perfect, 0);
    EXPECT_FALSE(Data().targetsReadyToShot);
    EXPECT_FALSE(pooled.ActiveSelf());  // the spawner switched off its pooled balls
    EXPECT_FALSE(Camera().IsOnClosingShot());
    engine->RunFrames(1);
    EXPECT_FALSE(sparkRef);
}

TEST_F(FlowTest, InterfaceButtonsFlipTheSavedSwitches) {
    WriteReturningPlayer(2);
    Build();
    const bool sound = Data().Sound();
    Core().SoundButton();
    EXPECT_EQ(Data().Sound(), !sound);
    const bool vibration = Data().Vibration();
    Core().VibrationButton();
    EXPECT_EQ(Data().Vibration(), !vibration);
    Core().SettingsButton();
    EXPECT_TRUE(UI().IsSettingsOpened());
    Core().GDPRButton();
    EXPECT_TRUE(Reported("ShowGDPRPopup"));
    Core().ShopButtonPressed();
    EXPECT_EQ(UI().shopShown, 1);
    EXPECT_FALSE(UI().mainScreenVisible);
}
