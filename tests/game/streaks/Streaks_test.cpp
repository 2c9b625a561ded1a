// Streaks and fever in the real game scene: what a run of returned balls, a hit on the batter and
// the counter-hit tutorial do to the streak, the fever energy, the record, the floating texts, the
// fever bar and the batter's streak display.
#include <string>
#include <vector>

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "engine/render/EnvironmentLook.h"
#include "game/batter/Perfect.h"
#include "tests/game/flow/FlowTestScene.h"
#include "tests/game/streaks/Probes.h"

namespace {

const std::string kX1 = "SpeedUp <color=red>x1</color>";
const std::string kX2 = "SpeedUp <color=red>x2</color>";
const std::string kX3 = "SpeedUp <color=red>x3</color>";

struct StreakCase {
    const char* name;
    int level;
    int recordBefore;
    int stage;  // saved counter-hit tutorial stage
    // p: perfect return, n: plain return, d: a ball hits the batter, T: the tutorial is asked for,
    // H: the tutorial is hidden
    const char* events;
    // --- after the events ---
    int perfect;
    int energy;
    bool fever;
    int record;
    std::vector<std::string> texts;
    bool barShown;
    int batterStage;
    int tutorialsShown;  // ShowCounterHitOnBoarding calls that did something
    float timeScale;     // < 0: slowed (fever's own slow motion), not checked exactly
};

const StreakCase kStreakCases[] = {
    // On level 1 no energy builds and the bar never shows, whatever the hits.
    {"NoEnergyOnLevelOne", 1, 0, 1, "ppnp", 5, 0, false, 4, {}, false, 1, 0, 1.0f},
    // The fourth return of a streak with an energy of 4 starts fever; plain returns count alike.
    {"ThreeSpeedUpsThenFever", 5, 0, 1, "pppp", 5, 4, true, 4, {kX1, kX2, kX3, "Fever"}, true, 5, 0, -1.0f},
    {"PlainReturnsBuildFeverToo", 5, 0, 1, "nnnn", 5, 4, true, 4, {kX1, kX2, kX3, "Fever"}, true, 5, 0, -1.0f},
    {"OverHalfTheEnergyShowsStageTwo", 5, 0, 1, "ppp", 4, 3, false, 4, {kX1, kX2, kX3}, true, 2, 0, 1.0f},
    // A hit on the batter: streak back to 1, energy emptied; the next return makes 2 and x1 again.
    {"DamageDuringAStreak", 5, 0, 1, "ppdp", 2, 1, false, 2, {kX1, kX2, "Miss:(", kX1}, true, 1, 0, 1.0f},
    // The record keeps the counter's value, and only when the counter before the hit beat it: a
    // fresh streak's first hit makes it 2; then it is raised every second hit.
    {"RecordStoresTheCounter", 5, 0, 1, "p", 2, 1, false, 2, {kX1}, true, 1, 0, 1.0f},
    {"RecordLagsTheStreakByOne", 5, 2, 1, "nnn", 4, 3, false, 4, {kX1, kX2, kX3}, true, 2, 0, 1.0f},
    {"RecordNotLowered", 5, 9, 1, "pp", 3, 2, false, 9, {kX1, kX2}, true, 1, 0, 1.0f},
    // The tutorial holds its stage's time scale until it is hidden; stage 4 shows nothing and
    // keeps time, but still blocks a second call until it is hidden.
    {"TutorialStageOne", 5, 0, 1, "T", 1, 0, false, 0, {}, false, 1, 1, 0.02f},
    {"TutorialStageThreeTwice", 5, 0, 3, "TT", 1, 0, false, 0, {}, false, 1, 1, 0.3f},
    {"TutorialHidden", 5, 0, 2, "TH", 1, 0, false, 0, {}, false, 1, 1, 1.0f},
    {"TutorialStageFourBlocks", 5, 0, 4, "TT", 1, 0, false, 0, {}, false, 1, 1, 1.0f},
    {"TutorialStageFourHiddenThenAgain", 5, 0, 4, "THT", 1, 0, false, 0, {}, false, 1, 2, 1.0f},
};

class StreaksTest : public FlowTest, public ::testing::WithParamInterface<StreakCase> {
protected:
    int SavedMember(const char* name) {
        std::ifstream in(dir.Path() / "data" / "USER_DATA.json");
        const nlohmann::json saved = nlohmann::json::parse(in, nullptr, false);
        return saved.is_object() && saved.contains(name) ? saved[name].get<int>() : -1;
    }
};

int Count(const std::vector<std::string>& calls, const std::string& name) {
    return static_cast<int>(std::count(calls.begin(), calls.end(), name));
}

}  // namespace

TEST_P(StreaksTest, EventsMoveTheStreakEnergyRecordAndOverlays) {
    const StreakCase& c = GetParam();
    WriteSave("\"level\": " + std::to_string(c.level) + ", \"onBoardingPassed\": true, \"perfectsMaxInARow\": " +
              std::to_string(c.recordBefore) + ", \"counterHitOnBoardingStage\": " + std::to_string(c.stage));
    Build();
    gm->perfectScoringUI->ActivateTab();  // the in-play layer: floating texts show only there
    Data().maxEnergyCounter = 4;
    Data().perfect = 1;  // a fresh streak
    ASSERT_FALSE(Data().isOnBoardingLevel);
    const engine::Vector3 at(1.0f, 1.0f, 10.0f);
    int shownBefore = 0;
    for (const char* e = c.events; *e; ++e) {
        switch (*e) {
            case 'p': Core().PerfectHit(at); break;
            case 'n': Core().NotPerfectHit(at); break;
            case 'd': Core().BoyHit(); break;
            case 'T': Core().ShowCounterHitOnBoarding(); break;
            case 'H': Core().HideCounterHitOnboarding(); break;
        }
    }
    shownBefore = Count(Core().hitCalls, "ShowCounterHitOnBoarding");
    EXPECT_EQ(Data().perfect, c.perfect);
    EXPECT_EQ(Data().energyCounter, c.energy);
    EXPECT_EQ(Data().FeverMode, c.fever);
    EXPECT_EQ(Data().PerfectsMaxInARow(), c.record);
    EXPECT_EQ(probes::FloatingTexts(*gm), c.texts);
    EXPECT_EQ(probes::FeverBarShown(*gm), c.barShown);
    EXPECT_EQ(probes::FeverBarInFeverLook(*gm), c.fever);
    ASSERT_NE(TheBoy().GetPerfect(), nullptr);
    EXPECT_EQ(TheBoy().GetPerfect()->PerfectStage(), c.batterStage);
    EXPECT_EQ(shownBefore, c.tutorialsShown);
    if (c.timeScale < 0.0f) {
        EXPECT_LT(engine::Time::TimeScale(), 0.05f);
    } else {
        EXPECT_FLOAT_EQ(engine::Time::TimeScale(), c.timeScale);
    }
    EXPECT_FLOAT_EQ(engine::Time::PhysicsStep(), 0.02f * engine::Time::TimeScale());
    // The record is saved at once.
    EXPECT_EQ(SavedMember("perfectsMaxInARow"), c.record);
    if (c.fever) {
        // The bar was filled step by step to full, and shown once, at the first step.
        EXPECT_FLOAT_EQ(probes::FeverBarFill(*gm), 1.0f);
        EXPECT_EQ(probes::FeverBarShownCount(*gm), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Streaks, StreaksTest, ::testing::ValuesIn(kStreakCases),
                         [](const ::testing::TestParamInfo<StreakCase>& info) { return std::string(info.param.name); });

// The texts rise from where the ball was returned: speed-ups 2 units higher, "Fever" at the point.
TEST_F(FlowTest, SpeedUpTextsRiseAboveTheBallAndFeverAtIt) {
    WriteReturningPlayer(5);
    Build();
    gm->perfectScoringUI->ActivateTab();  // the in-play layer: floating texts show only there
    Data().maxEnergyCounter = 2;
    Data().perfect = 1;
    Data().PerfectHitCount = 1;
    const engine::Vector3 at(-2.0f, 1.5f, 12.0f);
    Core().PerfectHit(at);
    Core().NotPerfectHit(at);
    ASSERT_EQ(probes::FloatingTexts(*gm), (std::vector<std::string>{kX1, "Fever"}));
    const std::vector<engine::Vector3> points = probes::FloatingPoints(*gm);
    EXPECT_EQ(points[0], at + engine::Vector3(0.0f, 2.0f, 0.0f));
    EXPECT_EQ(points[1], at);
    // A perfect return has its sound and pulse; a plain one neither, but the bat's hit pulse is
    // the perfect one once fever runs (the plain return started it).
    EXPECT_EQ(probes::Sounds(*gm, "PlayPerfect"), 1);
    EXPECT_EQ(probes::Pulses(*gm, "VibratePerfect"), 2);
    EXPECT_EQ(probes::Pulses(*gm, "VibrateHit"), 1);
    EXPECT_EQ(Data().PerfectHitCount, 2);  // only the plain return counts here
    // Every return shows its perfect word with the streak multiplier.
    EXPECT_EQ(probes::PerfectWords(*gm), (std::vector<int>{2, 3}));
}

// Fever lasts feverTimer of game time while the batter plays; a bridge crossing stops its clock.
// When it ends, the sky, the field of view, the bar and the batter's display come back.
TEST_F(FlowTest, FeverRunsItsTimeOnlyWhileTheBatterPlaysThenEverythingComesBack) {
    WriteReturningPlayer(5);
    Build();
    Core().PlayButton();
    Data().maxEnergyCounter = 1;
    Data().feverTimer = 3.0f;
    Spawner().StopBallSpawning();
    // The level's sky is its place's look: fever paints it and the end gives it back.
    engine::EnvironmentLook* look = CurrentLevel().GetObject().GetComponent<engine::EnvironmentLook>();
    ASSERT_NE(look, nullptr);
    const engine::Vector4 horizon = look->skyHorizonColor, top = look->skyTopColor;
    Core().PerfectHit(engine::Vector3(0.0f, 1.0f, 5.0f));
    ASSERT_TRUE(Data().FeverMode);
    EXPECT_EQ(look->skyHorizonColor, Data().feverSkyColor);
    EXPECT_EQ(look->skyTopColor, Data().skyBackgroundMaterialOnFever);
    // Fever's own slow motion and the perfect hit's zoom first (their game time counts on the
    // fever clock too).
    ASSERT_TRUE(engine->RunUntil([&] { return !Core().slowMotionRoutine.Running() && !Camera().IsZooming(); }, 600));
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(Camera().FieldOfView(), Camera().feverFov);
    const float fill = probes::FeverBarFill(*gm);
    ASSERT_GT(fill, 0.6f);
    RunSeconds(0.75f);
    EXPECT_TRUE(Data().FeverMode);
    EXPECT_NEAR(probes::FeverBarFill(*gm), fill - 0.25f, 0.02f);
    // On a bridge (the batter cannot move) the clock stands still.
    Data().BoyCanMove = false;
    RunSeconds(2.0f);
    EXPECT_TRUE(Data().FeverMode);
    EXPECT_NEAR(probes::FeverBarFill(*gm), fill - 0.25f, 0.02f);
    Data().BoyCanMove = true;
    RunSeconds(3.0f * (fill - 0.25f) - 0.1f);
    EXPECT_TRUE(Data().FeverMode);
    RunSeconds(0.15f);
    EXPECT_FALSE(Data().FeverMode);
    EXPECT_EQ(Data().energyCounter, 0);
    EXPECT_FALSE(probes::FeverBarShown(*gm));
    EXPECT_FALSE(probes::FeverBarInFeverLook(*gm));
    EXPECT_FLOAT_EQ(Camera().FieldOfView(), Camera().baseFov);
    EXPECT_EQ(look->skyHorizonColor, horizon);
    EXPECT_EQ(look->skyTopColor, top);
    EXPECT_EQ(TheBoy().GetPerfect()->PerfectStage(), 1);
    EXPECT_EQ(Count(Core().hitCalls, "StopFeverMode"), 1);
    // Start and end each flashed the screen.
    EXPECT_GE(UI().flashCount, 2);
}

// The counter hit: the swing (the batter's side), the zoom, a slight slow motion, the flag.
TEST_F(FlowTest, ACounterHitSwingsZoomsAndSlowsTime) {
    WriteReturningPlayer(5);
    Build();
    Core().BoyPerformCounterHit();
    EXPECT_TRUE(Data().BoyPerformsCounterHit);
    EXPECT_EQ(TheBoy().Count("PerformCounterHit"), 1);
    EXPECT_TRUE(Camera().IsZooming());
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.04f);
    EXPECT_FLOAT_EQ(engine::Time::PhysicsStep(), 0.02f * 0.04f);
}

// A miss ends the streak and shakes the camera.
TEST_F(FlowTest, AMissEndsTheStreakAndShakesTheCamera) {
    WriteReturningPlayer(5);
    Build();
    Core().PlayButton();
    Data().perfect = 6;
    Core().MissHit();
    EXPECT_EQ(Data().perfect, 1);
    EXPECT_TRUE(Camera().IsShaking());
}

// The three power-ups name themselves and give their feedback; the end names none again.
TEST_F(FlowTest, PowerUpsNameThemselvesWithTheirFeedback) {
    WriteReturningPlayer(5);
    Build();
    struct Row {
        void (GameCore::*start)();
        const char* name;
        bool (Boy::*on)() const;
    };
    const Row rows[] = {{&GameCore::SuperBitPowerUp, "bigbat", &Boy::SuperBitIsOn},
                        {&GameCore::SuperSpinPowerUp, "super_spin", &Boy::SuperSpinIsOn},
                        {&GameCore::SuperClonesPowerUp, "clons", &Boy::SuperClonesIsOn}};
    int flashes = UI().flashCount;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        (Core().*row.start)();
        EXPECT_EQ(Data().powerUpName, row.name);
        EXPECT_TRUE((TheBoy().*row.on)());
        EXPECT_EQ(UI().flashCount, ++flashes);
        Core().PowerUpOver();
        EXPECT_EQ(Data().powerUpName, "null");
        EXPECT_EQ(UI().flashCount, ++flashes);
    }
    EXPECT_EQ(probes::Sounds(*gm, "PlayPowerUp"), 3);
    EXPECT_EQ(probes::Sounds(*gm, "PlayPowerUpOver"), 3);
}

// The camera's view follows the fever state as the game sets it: 67 in fever, 75 in a boss fight
// even in fever, and a counter-hit zoom running when fever starts or ends returns to the view of
// the new state (the zoom chooses its way back when it starts).
struct ViewCase {
    const char* name;
    bool bossFight;
    bool zoomInFever;    // a counter hit once fever runs
    bool endDuringZoom;  // fever ends while that zoom runs
    float view;
};

TEST_F(FlowTest, TheViewFollowsTheFeverStateThroughZooms) {
    const ViewCase cases[] = {
        {"FeverStartedByAPerfectHit", false, false, false, 67.0f},
        {"BossFightKeepsTheNormalView", true, false, false, 75.0f},
        {"AZoomInFeverReturnsToFever", false, true, false, 67.0f},
        {"FeverEndsDuringAZoom", false, true, true, 75.0f},
    };
    WriteReturningPlayer(5);
    Build();
    auto settle = [&] {
        return engine->RunUntil([&] { return !Camera().IsZooming() && !Core().slowMotionRoutine.Running(); }, 6000);
    };
    for (const ViewCase& c : cases) {
        SCOPED_TRACE(c.name);
        Core().StopFeverMode();
        Core().NormalTime();
        Data().isBossFight = c.bossFight;
        Data().maxEnergyCounter = 2;
        Data().feverTimer = 100.0f;
        // Two perfect returns: the first starts a zoom, the second fever with the zoom running.
        Core().PerfectHit(engine::Vector3(0.0f));
        Core().PerfectHit(engine::Vector3(0.0f));
        ASSERT_TRUE(Data().FeverMode);
        if (c.zoomInFever) {
            ASSERT_TRUE(settle());
            Core().BoyPerformCounterHit();
            Data().BoyPerformsCounterHit = false;
            engine->RunFrames(5);
            ASSERT_TRUE(Camera().IsZooming());
            if (c.endDuringZoom) Core().StopFeverMode();
        }
        ASSERT_TRUE(settle());
        EXPECT_FLOAT_EQ(Camera().FieldOfView(), c.view);
    }
}

// The level's final hit: a slight slow motion, the closing shot on the ball, the fever bar away.
TEST_F(FlowTest, TheFinalHitSlowsTimeRidesWithTheBallAndHidesTheFeverBar) {
    WriteReturningPlayer(5);
    Build();
    Core().PlayButton();
    Data().maxEnergyCounter = 4;
    Core().NotPerfectHit(engine::Vector3(0.0f));
    ASSERT_TRUE(probes::FeverBarShown(*gm));
    engine::Object& ball = engine::CreateObject("LastBall");
    ball.transform.SetPosition(engine::Vector3(0.0f, 1.0f, 4.0f));
    engine::Object& target = engine::CreateObject("Target");
    target.transform.SetPosition(engine::Vector3(0.0f, 0.0f, 24.0f));
    Core().FinalHitCam(&ball, &target);
    EXPECT_TRUE(Camera().IsOnClosingShot());
    EXPECT_FALSE(Camera().IsFollowing());
    EXPECT_FALSE(probes::FeverBarShown(*gm));
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.04f);
    EXPECT_FLOAT_EQ(engine::Time::PhysicsStep(), 0.02f * 0.04f);
}
