// The debug console in the real game scene: entered text, index steps, closing with and without
// a power-up, the progress reset, rebuilds while the level end or the death delay waits, and the
// console's switches.
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "game/audio/VibrationManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "game/debug/DebugCharacterTracker.h"
#include "game/debug/DebugFingerTracker.h"
#include "game/ui/PerfectScoringUI.h"
#include "game/ui/ScoreUI.h"
#include "tests/game/debug/ConsoleFixture.h"
#include "tests/support/PlayerTap.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

// A straight-line distance lets one tolerance cover all three components. A NaN result fails an
// EXPECT_LT, so a position spoiled by a bad entry cannot pass the checks built on this.
float Gap(const Vector3& a, const Vector3& b) { return engine::Distance(a, b); }

}  // namespace

// ---------------------------------------------------------------- entered text

TEST_F(ConsoleTest, AnEnteredLevelMustBeAWholeNumberFromOneToAMillionElseTheSavedLevelIsKept) {
    BuildWithMenu(3);
    struct Case {
        const char* text;
        int level;
    };
    // Surrounding spaces and a plus sign are accepted, but the whole text has to be one integer:
    // "12abc", "1.5" and "4 5" start with a valid number and are still refused. 1000000 against
    // 1000001 pins the upper limit as inclusive, and 99999999999 does not fit a 32-bit int, so it
    // must be refused rather than wrapped into range. An expected 3 marks a refusal.
    const Case cases[] = {{"7", 7},        {" 12 ", 12},  {"+4", 4},    {"1", 1},       {"1000000", 1000000},
                          {"abc", 3},      {"", 3},       {"0", 3},     {"-5", 3},      {"1000001", 3},
                          {"12abc", 3},    {"1.5", 3},    {"nan", 3},   {"99999999999", 3}, {"4 5", 3}};
    for (const Case& c : cases) {
        // Back to 3 before each text, so that a 3 afterwards means the saved level was kept.
        // Without it "abc", which follows "1000000", would leave 1000000 in place and fail the
        // row.
        Data().SetLevel(3);
        const int shown = UI().mainScreenShown;
        Console().SetLevel(c.text);
        EXPECT_EQ(Data().Level(), c.level) << "'" << c.text << "'";
        // The file is read as well as the record, which shows that the level was written out. The
        // -1 stands for a missing key and matches no row.
        EXPECT_EQ(SavedFile().value("level", -1), c.level) << "'" << c.text << "'";
        // Taken or not, the level is rebuilt and the main screen opens.
        EXPECT_EQ(UI().mainScreenShown, shown + 1) << "'" << c.text << "'";
        EXPECT_TRUE(Data().CurrentLevel) << "'" << c.text << "'";
    }
}

TEST_F(ConsoleTest, AnEnteredRateOrSpeedMustBeAFinitePositiveNumberElseTheCurrentFactorIsFrozen) {
    BuildWithMenu(3);
    // One row holds all that is needed to drive a numeric field: how text is entered, which flag
    // and stored factor it changes, and how the effective factor and placeholder are read back.
    // The members are pointers to GameData fields, and in Data().*f.frozen the plain dot binds
    // first, so it means the field that f.frozen points to.
    struct Field {
        const char* name;
        std::function<void(const std::string&)> enter;
        bool GameData::*frozen;
        float GameData::*value;
        std::function<float()> current;
        std::function<std::string()> placeholder;
    };
    const Field fields[] = {
        {"rate", [this](const std::string& t) { Console().SetBallSpawnSpeed(t); }, &GameData::DEBUG_freezeBallRate,
         &GameData::DEBUG_ballRate, [this] { return Data().RateModifierCalculated(); },
         [this] { return Console().ballSpawnSpeedModifierPlaceHolder; }},
        {"speed", [this](const std::string& t) { Console().SetBallMoveSpeed(t); }, &GameData::DEBUG_freezeBallSpeed,
         &GameData::DEBUG_ballSpeed, [this] { return Data().SpeedModifierCalculated(); },
         [this] { return Console().ballMoveSpeedModifierPlaceHolder; }},
    };
    struct Case {
        const char* text;
        float value;  // < 0: the factor in force before
        const char* shown;
    };
    // Number parsers commonly accept "nan" and "inf", so these rows need a finiteness check and
    // not just a parse. Zero and below are refused, which frees -1 to mean "no new value" in this
    // table. "1e1" shows that the placeholder is built from the parsed number: it reads "10", not
    // the typed text.
    const Case cases[] = {{"1.5", 1.5f, "1.5"}, {" 0.25 ", 0.25f, "0.25"}, {"1e1", 10.0f, "10"}, {"+2", 2.0f, "2"},
                          {"nan", -1, nullptr}, {"inf", -1, nullptr},      {"-inf", -1, nullptr}, {"-1", -1, nullptr},
                          {"0", -1, nullptr},   {"2x", -1, nullptr},       {"", -1, nullptr},    {"1,5", -1, nullptr}};
    for (const Field& f : fields)
        for (const Case& c : cases) {
            // The freeze is lifted before the factor is read. Otherwise the value entered by the
            // preceding row would still be in force: after "+2" the "nan" row would start from 2
            // and not from the calculated factor. It also makes the later check of the flag prove
            // that this entry set it.
            Data().*f.frozen = false;
            const float before = f.current();
            ASSERT_GT(before, 0.0f);
            f.enter(c.text);
            // A refused text still freezes the field, at the factor read just above; an accepted
            // one freezes it at the new value. So " 0.25 " expects 0.25, while "2x" expects
            // whatever `before` held.
            const float expected = c.value < 0 ? before : c.value;
            EXPECT_TRUE(Data().*f.frozen) << f.name << " '" << c.text << "'";
            EXPECT_FLOAT_EQ(Data().*f.value, expected) << f.name << " '" << c.text << "'";
            EXPECT_FLOAT_EQ(f.current(), expected) << f.name << " '" << c.text << "'";
            EXPECT_TRUE(std::isfinite(f.current()));
            if (c.shown) {
                EXPECT_EQ(f.placeholder(), c.shown) << f.name;
            }
        }
}

TEST_F(ConsoleTest, EnteredCameraOffsetsAndAnglesMustBeFiniteElseTheStoredComponentStays) {
    BuildWithMenu(3);
    GameCamera& camera = Camera();
    engine::Transform& rig = camera.view->GetTransform();
    struct Case {
        const char* field;
        const char* text;
        Vector3 offset;    // the offset in force afterwards
        Vector3 rotation;  // the console's stored angles afterwards
    };
    // The rows run in order on one scene without a reset, so the expected vectors build up:
    // "offset y" at -2.25 still carries the 1.5 entered for x. Inserting or moving a row means
    // updating the ones after it. The pitch is 32 before anything is entered. "1e40" is finite as
    // a double but beyond the largest float (about 3.4e38), so it counts as not finite and the
    // roll stays 0.
    const Case cases[] = {
        {"offset x", "1.5", {1.5f, 0, 0}, {32, 0, 0}},     {"offset x", "nan", {1.5f, 0, 0}, {32, 0, 0}},
        {"offset y", "-2.25", {1.5f, -2.25f, 0}, {32, 0, 0}}, {"offset y", "inf", {1.5f, -2.25f, 0}, {32, 0, 0}},
        {"offset z", "abc", {1.5f, -2.25f, 0}, {32, 0, 0}}, {"offset z", " 4 ", {1.5f, -2.25f, 4}, {32, 0, 0}},
        {"pitch", "nan", {1.5f, -2.25f, 4}, {32, 0, 0}},    {"pitch", "10", {1.5f, -2.25f, 4}, {10, 0, 0}},
        {"yaw", "45", {1.5f, -2.25f, 4}, {10, 45, 0}},      {"yaw", "-inf", {1.5f, -2.25f, 4}, {10, 45, 0}},
        {"roll", "1e40", {1.5f, -2.25f, 4}, {10, 45, 0}},   {"roll", "-5", {1.5f, -2.25f, 4}, {10, 45, -5}},
    };
    // Lookups go through at(), which throws on an unknown key, so a misspelt field name in the
    // table fails the test instead of silently calling an empty function.
    const std::map<std::string, std::function<void(const std::string&)>> enter = {
        {"offset x", [this](const std::string& t) { Console().SetCameraOffset_x(t); }},
        {"offset y", [this](const std::string& t) { Console().SetCameraOffset_y(t); }},
        {"offset z", [this](const std::string& t) { Console().SetCameraOffset_z(t); }},
        {"pitch", [this](const std::string& t) { Console().SetCameraRotation_x(t); }},
        {"yaw", [this](const std::string& t) { Console().SetCameraRotation_y(t); }},
        {"roll", [this](const std::string& t) { Console().SetCameraRotation_z(t); }},
    };
    for (const Case& c : cases) {
        enter.at(c.field)(c.text);
        const std::string what = std::string(c.field) + " '" + c.text + "'";
        EXPECT_LT(Gap(camera.offset, c.offset), 1e-5f) << what;
        // The console keeps its own copy of the offset beside the camera's. Both are compared,
        // because a refused text must leave the two in step.
        EXPECT_LT(Gap(Vector3(Console().x_offset, Console().y_offset, Console().z_offset), c.offset), 1e-5f) << what;
        EXPECT_LT(Gap(Vector3(Console().x_rot, Console().y_rot, Console().z_rot), c.rotation), 1e-5f) << what;
        const std::string kind = c.field;
        // rfind with position 0 can match only at the start of the string, so this is a prefix
        // test. It splits the rows into offsets, checked against the rig's position, and angles,
        // checked against its rotation.
        if (kind.rfind("offset", 0) == 0) {
            // The offset moves the stocked position with it.
            EXPECT_LT(Gap(rig.Position(), camera.startScreenPosition + GameCamera::kStartScreenAdjust + c.offset), 1e-4f)
                << what;
        } else {
            // The first angle row is the refused "nan", so the flag has to be set even by a text
            // that changes no angle. The rotation is then held at the stored 32, 0, 0.
            EXPECT_TRUE(Data().DEBUG_freezeCameraRotation) << what;
            EXPECT_LT(engine::Angle(rig.Rotation(), engine::Euler(c.rotation)), 0.01f) << what;
        }
        EXPECT_TRUE(std::isfinite(rig.Position().x) && std::isfinite(rig.Rotation().w)) << what;
    }
    // A frozen rotation survives the resets of the flow.
    camera.ResetPositionHard();
    // These are the last accepted angles of the table: 10 from "pitch", 45 from "yaw" and -5 from
    // "roll".
    EXPECT_LT(engine::Angle(rig.Rotation(), engine::Euler(Vector3(10, 45, -5))), 0.01f);
}

TEST_F(ConsoleTest, AnEnteredFieldOfViewOutsideZeroToAHalfTurnChangesNothing) {
    BuildWithMenu(3);
    struct Case {
        const char* text;
        float fov;
    };
    // State carries over from row to row here too. The first row sets 60, and the refused texts
    // after it must leave 60 standing; "200" at the end must leave the 0.5 accepted just before.
    // Both limits are exclusive, as "0" and "180" are refused while "0.5" and "179" are taken.
    const Case cases[] = {{"60", 60},  {"0", 60},    {"180", 60}, {"-5", 60},  {"nan", 60}, {"inf", 60},
                          {"abc", 60}, {"", 60},     {"90x", 60}, {"179", 179}, {"0.5", 0.5f}, {"200", 0.5f}};
    for (const Case& c : cases) {
        Console().SetCameraFov(c.text);
        EXPECT_FLOAT_EQ(Camera().FieldOfView(), c.fov) << "'" << c.text << "'";
    }
}

TEST_F(ConsoleTest, TheBackdropTakesHtmlColoursAndIgnoresAnythingElse) {
    BuildWithMenu(3);
    engine::Image& cover = *Console().coveredBackground;
    struct Case {
        const char* text;
        Vector4 colour;
    };
    // The expected blue comes from the engine's own colour parser, so the test does not fix which
    // shade the name stands for. The refused texts that follow "blue" must leave this colour on
    // the image.
    const Vector4 blue = *engine::RichText::ParseColor("blue");
    // Short forms double each digit, so "#fff8" has alpha 0x88, which is 136 of 255, while the
    // long "#FF000080" has alpha 0x80, which is 128. A form without alpha gives 1. "#12345" has a
    // digit count that fits none of these forms, and "#GG0000" has the right count but no hex
    // digits.
    const Case cases[] = {{"#FF0000", {1, 0, 0, 1}}, {"#0f0", {0, 1, 0, 1}},       {"blue", blue},
                          {"#12345", blue},          {"nope", blue},              {"#GG0000", blue},
                          {"", blue},                {"#FF000080", {1, 0, 0, 128.0f / 255.0f}}, {"#fff8", {1, 1, 1, 136.0f / 255.0f}}};
    for (const Case& c : cases) {
        Console().SetCoveredBackColor(c.text);
        // One step of an 8-bit channel is 1/255, about 0.0039, so a tolerance of 0.001 still
        // catches a channel that is off by a single step.
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(cover.color[i], c.colour[i], 1e-3f) << "'" << c.text << "' " << i;
    }
}

// ---------------------------------------------------------------- index steps

TEST_F(ConsoleTest, TheIndexStepsWrapAtBothEndsAndFreezeWhatTheyStep) {
    BuildWithMenu(3);
    const int boys = static_cast<int>(Data().inGamePlayers.size());
    const int balls = static_cast<int>(Data().DEBUG_ballTemplatesList.size());
    const int envs = static_cast<int>(Data().levels.size());
    // With a single entry a step in either direction would land on index 0 again and the wrap
    // checks would prove nothing. Entry 1 of the characters and of the environments is also read
    // below and must exist.
    ASSERT_GT(boys, 1);
    ASSERT_GT(balls, 1);
    ASSERT_GT(envs, 1);
    DebugConsole& c = Console();
    c.OpenTab();
    EXPECT_EQ(c.boyName, c.boyNamesArray.front());

    c.PrevBoySkin();  // before the first: the last
    EXPECT_EQ(Data().DB_boyIndex, boys - 1);
    EXPECT_EQ(c.boyName, c.boyNamesArray.back());
    EXPECT_TRUE(Data().DEBUG_freezeBoyIndex);
    EXPECT_TRUE(Data().DEBUG_freezeBallIndex);  // a character step freezes the ball too
    EXPECT_FALSE(Data().DEBUG_freezeEnvIndex);
    c.NextBoySkin();  // past the last: the first
    EXPECT_EQ(Data().DB_boyIndex, 0);
    EXPECT_EQ(c.boyName, "Rookie");
    c.NextBoySkin();
    EXPECT_EQ(c.boyName, "Slugger");
    EXPECT_EQ(Data().CurrentPlayer(), Data().inGamePlayers[1]) << "the frozen character plays, whatever is selected";
    // Stepping works on the debug index alone. The player's own selected skin stays at 0 although
    // the second character is the one in play.
    EXPECT_EQ(Data().SkinIndex(), 0);
    c.PrevBoySkin();

    // The character steps above have already frozen the ball. Clearing the flag first makes the
    // check after PrevBallSkin prove that a ball step sets it by itself.
    Data().DEBUG_freezeBallIndex = false;
    c.PrevBallSkin();
    EXPECT_EQ(Data().DB_ballIndex, balls - 1);
    EXPECT_EQ(c.ballName, c.ballNamesArray.back());
    EXPECT_TRUE(Data().DEBUG_freezeBallIndex);
    c.CloseTab();  // the frozen ball is the one the rebuilt level plays
    EXPECT_EQ(Data().BallTemplate(), Data().DEBUG_ballTemplatesList.back());
    c.OpenTab();
    c.NextBallSkin();
    EXPECT_EQ(Data().DB_ballIndex, 0);
    EXPECT_EQ(c.ballName, c.ballNamesArray.front());

    c.PrevEnvSkin();
    EXPECT_EQ(Data().DB_envIndex, envs - 1);
    EXPECT_EQ(c.envName, c.envNamesArray.back());
    EXPECT_TRUE(Data().DEBUG_freezeEnvIndex);
    // From the last environment the first step wraps to 0 and the second reaches 1, so the
    // sequence tests the wrap and an ordinary step forward together.
    c.NextEnvSkin();
    c.NextEnvSkin();
    EXPECT_EQ(Data().DB_envIndex, 1);
    EXPECT_EQ(c.envName, c.envNamesArray[1]);
}

// ---------------------------------------------------------------- open, close, power-ups

TEST_F(ConsoleTest, TheOpenControlIsAButtonThatOpensThePanelAndThePanelKeepsTapsOffTheGame) {
    BuildWithMenu(3);
    DebugConsole& c = Console();
    ASSERT_TRUE(c.debugButton);
    EXPECT_TRUE(DumpHasButton("DebugButton"));
    EXPECT_FALSE(c.IsOpen());
    EXPECT_FALSE(c.debugControlScreen->ActiveSelf());
    engine::Button* open = c.debugButton->GetComponent<engine::Button>();
    ASSERT_NE(open, nullptr);
    // The tap goes through the pointer at the button's centre instead of calling OpenTab, so it
    // also covers the button's place on screen and its wiring to the console.
    EXPECT_TRUE(test_support::TapAt(*engine, test_support::CentreOf(*open)));
    EXPECT_TRUE(c.IsOpen());
    EXPECT_FALSE(c.debugButton->ActiveSelf());
    EXPECT_TRUE(c.debugControlScreen->ActiveSelf());
    EXPECT_FLOAT_EQ(c.contentTab->transform.LocalPosition().y, -5000.0f);
    EXPECT_FALSE(c.boyName.empty());
    EXPECT_FALSE(c.ballSpawnSpeedModifierPlaceHolder.empty());
    // A tap on the open console's veil lands on the interface: no attempt starts under it.
    EXPECT_TRUE(test_support::TapAt(*engine, Vector2(270, 700)));
    EXPECT_FALSE(Data().boyIsPlaying);
    EXPECT_TRUE(DebugConsole::IsConsoleObject(*c.debugControlScreen));
    EXPECT_TRUE(DebugConsole::IsConsoleObject(*c.debugButton));
    // The counter-example: an object of the level must be refused, or a check that accepted
    // everything would pass the two lines above.
    EXPECT_FALSE(DebugConsole::IsConsoleObject(CurrentLevel().GetObject()));
}

TEST_F(ConsoleTest, ClosingAfterAPowerUpKeepsTheAttemptAndClosingWithoutOneRebuildsTheLevel) {
    BuildWithMenu(3);
    DebugConsole& c = Console();
    Core().PlayButton();
    engine->RunFrames(10);
    ASSERT_TRUE(Data().boyIsPlaying);
    // Kept for comparing identity. The rebuild at the end replaces this level, so the pointer must
    // not be dereferenced after that.
    Level* playing = Data().CurrentLevel.Get();
    const int mainScreens = UI().mainScreenShown;

    struct Grant {
        const char* button;
        std::function<void()> press;
        const char* powerUpName;
    };
    // The names are compared exactly as spelt, "clons" included, so renaming a power-up in the
    // game has to be matched here.
    const Grant grants[] = {{"big bat", [&] { c.SuperBitPowerUp(); }, "bigbat"},
                            {"super spin", [&] { c.SuperSpinPowerUp(); }, "super_spin"},
                            {"clones", [&] { c.SuperClonesPowerUp(); }, "clons"}};
    for (const Grant& g : grants) {
        c.OpenTab();
        g.press();
        EXPECT_EQ(Data().powerUpName, g.powerUpName) << g.button;
        // The grant has to come between OpenTab and CloseTab: it raises this flag, and the close
        // reads it to keep the attempt and then lowers it. If it stayed raised, the plain close at
        // the end of the test would keep the level as well.
        EXPECT_TRUE(c.doNotResetLevel);
        c.CloseTab();
        EXPECT_FALSE(c.doNotResetLevel) << "cleared for the next close";
        EXPECT_TRUE(Data().boyIsPlaying) << g.button;
        EXPECT_EQ(Data().CurrentLevel.Get(), playing) << g.button;
        EXPECT_EQ(UI().mainScreenShown, mainScreens) << g.button;
        EXPECT_TRUE(c.debugButton->ActiveSelf());
        engine->RunFrames(5);
    }
    // Three grants give one sound and one vibration apiece. The exact count also shows that
    // opening and closing the panel add none of their own.
    EXPECT_EQ(Recorded(gm->audioManager->calls, "PlayPowerUp"), 3);
    EXPECT_EQ(Recorded(gm->vibrationManager->calls, "VibratePerfect"), 3);

    // Without a power-up the level is built again and the main screen opens.
    c.OpenTab();
    c.CloseTab();
    engine->RunFrames(1);
    EXPECT_TRUE(UI().mainScreenVisible);
    EXPECT_NE(Data().CurrentLevel.Get(), playing);
    EXPECT_EQ(UI().mainScreenShown, mainScreens + 1);
    EXPECT_EQ(UI().UIState, GameUI::MainUIState);
    // The last grant left "clons" here, so an empty power-up name shows that the rebuild drops it
    // and the new attempt does not start with it.
    EXPECT_EQ(Data().powerUpName, GameData::PowerUpNameNull);
}

// ---------------------------------------------------------------- reset

TEST_F(ConsoleTest, ResetDataLeavesANewPlayersFileWithTheFirstCharacterUnlocked) {
    // The values are picked to differ from what a new player has, so a field that the reset
    // skipped shows up below. The lock table holds just four entries, all unlocked; the reset has
    // to replace it with the full-length one.
    WriteSave("\"level\": 9, \"money\": 500, \"skinIndex\": 3, \"bestScore\": 70, \"onBoardingPassed\": true, "
              "\"lastBonusLevelWasAt\": 5, \"lastCompletedDragonLevel\": 5, \"skinsLockState\": [true, true, true, true]");
    DebugConsole::SetMenuSwitch(true);
    Build();
    engine->RunFrames(1);
    // Proves that the save was really loaded. If it had been ignored, the record would already
    // look like a new player's and the checks after the reset could pass without it doing
    // anything.
    ASSERT_EQ(Data().Level(), 9);
    // All six freezes are switched on through member pointers, so that the same list after the
    // reset has something to find cleared.
    for (bool GameData::*flag : {&GameData::DEBUG_freezeBallRate, &GameData::DEBUG_freezeBallSpeed,
                                 &GameData::DEBUG_freezeCameraRotation, &GameData::DEBUG_freezeBoyIndex,
                                 &GameData::DEBUG_freezeBallIndex, &GameData::DEBUG_freezeEnvIndex})
        Data().*flag = true;
    Data().Score = 123;
    const int mainScreens = UI().mainScreenShown;

    Console().ResetData();
    const nlohmann::json file = SavedFile();
    // SavedFile gives a null value when there is no file and a discarded one when the text does
    // not parse. Both stop the test here, before any key is read.
    ASSERT_TRUE(file.is_object());
    EXPECT_EQ(file["level"], 1);
    EXPECT_EQ(file["money"], 0);
    EXPECT_EQ(file["skinIndex"], 0);
    EXPECT_EQ(file["bestScore"], 0);
    EXPECT_EQ(file["onBoardingPassed"], false);
    EXPECT_EQ(file["lastBonusLevelWasAt"], 0);
    EXPECT_EQ(file["lastCompletedDragonLevel"], 0);
    // An ASSERT, because entries of the array are indexed right after it. Entries 1 and 3 were
    // unlocked in the save, so false there means they were locked again.
    ASSERT_EQ(file["skinsLockState"].size(), 10000u);
    EXPECT_EQ(file["skinsLockState"][0], true) << "the selected starter is always owned";
    EXPECT_EQ(file["skinsLockState"][1], false);
    EXPECT_EQ(file["skinsLockState"][3], false);
    EXPECT_TRUE(Data().SkinsUnlockedState()[0]);
    EXPECT_EQ(Data().Score, 0);
    for (bool GameData::*flag : {&GameData::DEBUG_freezeBallRate, &GameData::DEBUG_freezeBallSpeed,
                                 &GameData::DEBUG_freezeCameraRotation, &GameData::DEBUG_freezeBoyIndex,
                                 &GameData::DEBUG_freezeBallIndex, &GameData::DEBUG_freezeEnvIndex})
        EXPECT_FALSE(Data().*flag);
    // The scene is built again for the new player (the onboarding level) and the main screen opened.
    EXPECT_EQ(UI().mainScreenShown, mainScreens + 1);
    EXPECT_TRUE(Data().isOnBoardingLevel);
    EXPECT_TRUE(Data().CurrentLevel);

    // The data-only form resets the file and builds nothing.
    Data().SetLevel(6);
    // The level and this unlock make the record differ from a new player's once more. Otherwise
    // the second reset would have nothing to undo and its checks would prove nothing.
    Data().SetSkinUnlocked(7, true);
    const int before = UI().mainScreenShown;
    Level* level = Data().CurrentLevel.Get();
    Core().DEBUG_ResetData(true);
    EXPECT_EQ(SavedFile()["level"], 1);
    EXPECT_EQ(SavedFile()["skinsLockState"][7], false);
    EXPECT_EQ(SavedFile()["skinsLockState"][0], true);
    EXPECT_EQ(UI().mainScreenShown, before);
    EXPECT_EQ(Data().CurrentLevel.Get(), level);
}

// ---------------------------------------------------------------- rebuilds during the delays

TEST_F(ConsoleTest, ARebuildWhileTheLevelEndOrTheDeathDelayWaitsStopsThatDelay) {
    enum class Delay { LevelEnd, Death };
    struct Case {
        const char* rebuild;
        std::function<void(DebugConsole&)> run;
        int savedLevel;  // afterwards (the level was 3)
    };
    // The first row is the control: it has an empty function, so nothing interrupts the delay, and
    // its -1 is not read because that branch leaves the loop early. It shows that the delay does
    // reach its screen in the time given, so the zero counts in the other rows mean "stopped" and
    // not "too early to tell".
    const Case rebuilds[] = {
        {"none", nullptr, -1},
        {"CloseTab", [](DebugConsole& c) { c.OpenTab(); c.CloseTab(); }, 3},
        {"SetLevel", [](DebugConsole& c) { c.SetLevel("5"); }, 5},
        {"ResetData", [](DebugConsole& c) { c.ResetData(); }, 1},
    };
    for (Delay delay : {Delay::LevelEnd, Delay::Death})
        for (const Case& r : rebuilds) {
            const std::string what = std::string(delay == Delay::LevelEnd ? "level end, " : "death, ") + r.rebuild;
            engine.reset();  // the old engine first: it is the current one until it goes
            engine = std::make_unique<engine::Engine>();
            // SetUp runs once per test, not once per round, so the interface system has to be
            // added to the new engine here. The fixture's pointer must be replaced too, as it
            // still refers to the system of the destroyed engine.
            ui = &engine->AddSystem<engine::UiSystem>();
            // The control round at the level end completes level 3. Its report must not be left
            // for the later rounds, which expect no "LevelComplete 3".
            FlowKit::ClearReports();
            BuildWithMenu(3);
            Core().PlayButton();
            engine->RunFrames(10);
            ASSERT_TRUE(Data().boyIsPlaying) << what;
            if (delay == Delay::LevelEnd) {
                Core().LevelPassedCheck();
                // Confirms that the delay is under way. If it had not started, the rebuild rows
                // would find their zero counts without having stopped anything.
                ASSERT_TRUE(Core().levelPassedDelayedRoutine.Running()) << what;
            } else {
                Core().GameOver();
                ASSERT_TRUE(Core().delayedDeathRoutine.Running()) << what;
            }
            engine->RunFrames(30);  // half a second into the delay
            if (r.run) r.run(Console());
            // Together with the half second before, this gives the delay 3.5 seconds in all. That
            // is enough for the control row to reach its screen, and so enough for a delay that
            // survived the rebuild to show itself.
            RunSeconds(3.0f);
            if (!r.run) {
                // Left alone, the delay runs to its screen.
                if (delay == Delay::LevelEnd) {
                    EXPECT_EQ(Core().levelPassedDelayedRuns, 1) << what;
                    EXPECT_EQ(Data().Level(), 4) << what;
                } else {
                    EXPECT_EQ(Core().delayedDeathUIRuns, 1) << what;
                }
                continue;
            }
            EXPECT_EQ(Core().levelPassedDelayedRuns, 0) << what;
            EXPECT_EQ(Core().delayedDeathUIRuns, 0) << what;
            EXPECT_EQ(UI().levelPassedShown, 0) << what;
            EXPECT_EQ(UI().gameOverShown, 0) << what;
            EXPECT_EQ(UI().continueShown, 0) << what;
            // Passing a level adds one, as the control row shows by going from 3 to 4. After
            // SetLevel("5") a surviving level-end delay would therefore leave 6 instead of 5.
            EXPECT_EQ(Data().Level(), r.savedLevel) << what << ": no level was passed";
            EXPECT_EQ(SavedFile()["level"], r.savedLevel) << what;
            EXPECT_FALSE(Reported("LevelComplete 3")) << what;
            EXPECT_EQ(UI().UIState, GameUI::MainUIState) << what;
        }
}

// ---------------------------------------------------------------- the menu switch

TEST_F(ConsoleTest, WithTheMenuOffNothingOfTheConsoleShowsAndEveryFlagKeepsItsDefault) {
    BuildWithMenu(3, /*menu=*/false);
    EXPECT_FALSE(Data().DEBUG_menuEnabled) << "the shipped tuning keeps it off";
    Core().PlayButton();
    RunSeconds(2.0f);
    Core().GameOver();  // the flow's moments that show the console's object when the menu is on
    RunSeconds(3.0f);
    EXPECT_FALSE(Console().IsObjectShown());
    EXPECT_EQ(ConsoleEntriesInDump(), 0);
    EXPECT_FALSE(DumpHasButton("DebugButton"));
    EXPECT_FALSE(Console().coveredBackground->GetObject().ActiveInHierarchy());

    // Comparing with a freshly built GameData avoids repeating the default values here, so a
    // changed default needs no edit in this test. A new debug flag does have to be added to the
    // list below to be covered.
    const GameData defaults;
    for (bool GameData::*flag :
         {&GameData::DEBUG_menuEnabled, &GameData::DEBUG_noUI, &GameData::DEBUG_showLevelBar, &GameData::DEBUG_showScore,
          &GameData::DEBUG_showPerfects, &GameData::DEBUG_showAds, &GameData::DEBUG_showPlayer,
          &GameData::DEBUG_noOnboarding, &GameData::DEBUG_coinsOnWideBridge, &GameData::DEBUG_thinBridge,
          &GameData::DEBUG_godMode, &GameData::DEBUG_trackFinger, &GameData::DEBUG_voxelCharacters,
          &GameData::DEBUG_coverBackground, &GameData::DEBUG_freezeBallRate, &GameData::DEBUG_freezeBallSpeed,
          &GameData::DEBUG_freezeCameraRotation, &GameData::DEBUG_freezeBoyIndex, &GameData::DEBUG_freezeBallIndex,
          &GameData::DEBUG_freezeEnvIndex})
        EXPECT_EQ(Data().*flag, defaults.*flag);
    EXPECT_FLOAT_EQ(Data().DEBUG_ballRate, defaults.DEBUG_ballRate);
    EXPECT_FLOAT_EQ(Data().DEBUG_ballSpeed, defaults.DEBUG_ballSpeed);
    EXPECT_EQ(Data().DB_boyIndex, defaults.DB_boyIndex);
    EXPECT_EQ(Data().DB_envIndex, defaults.DB_envIndex);
    EXPECT_FALSE(Console().debugCharacterTracker->tracking);
    EXPECT_FALSE(Console().debugFingerTracker->tracking);
}

TEST_F(ConsoleTest, WithTheMenuOnTheObjectShowsAtCreationAndTheFlowShowsItAgainAtLevelPassedAndGameOver) {
    BuildWithMenu(3);
    EXPECT_TRUE(Data().DEBUG_menuEnabled);
    EXPECT_TRUE(Console().IsObjectShown());
    EXPECT_GT(ConsoleEntriesInDump(), 0);
    EXPECT_TRUE(DumpHasButton("DebugButton"));

    // Hidden by the no-interface switch, back when the level is passed.
    Core().PlayButton();
    engine->RunFrames(5);
    // Hides the console's object while the menu itself stays enabled, so its return below is the
    // work of the level end and not of the menu switch.
    Console().Toggle_noUI(true);
    EXPECT_FALSE(Console().IsObjectShown());
    Core().LevelPassedCheck();
    RunSeconds(2.0f);
    // Nothing here calls Toggle_noUI(false): passing the level has to clear the flag by itself.
    EXPECT_FALSE(Data().DEBUG_noUI);
    EXPECT_TRUE(Console().IsObjectShown());

    // The flow follows the flag at game over: off hides the object.
    Core().NextLevelButton();
    engine->RunFrames(2);
    Core().PlayButton();
    engine->RunFrames(5);
    // The field is changed directly while the menu switch set by BuildWithMenu stays on. The
    // hiding therefore has to come from GameOver reading this field, and it must happen at once,
    // as no frame runs before the check.
    Data().DEBUG_menuEnabled = false;
    Core().GameOver();
    EXPECT_FALSE(Console().IsObjectShown());
}

// ---------------------------------------------------------------- switches

TEST_F(ConsoleTest, EverySwitchSetsItsFlagBothWays) {
    BuildWithMenu(3);
    DebugConsole& c = Console();
    struct Switch {
        const char* name;
        std::function<void(bool)> toggle;
        bool GameData::*flag;
    };
    // noUI stands last because it hides the screens and the console's object, so no other switch
    // is tried in that state.
    const Switch switches[] = {
        {"godMode", [&](bool v) { c.Toggle_godMode(v); }, &GameData::DEBUG_godMode},
        {"noOnboarding", [&](bool v) { c.Toggle_noOnboarding(v); }, &GameData::DEBUG_noOnboarding},
        {"showPlayer", [&](bool v) { c.Toggle_showPlayer(v); }, &GameData::DEBUG_showPlayer},
        {"showAds", [&](bool v) { c.Toggle_showAds(v); }, &GameData::DEBUG_showAds},
        {"showLevelBar", [&](bool v) { c.Toggle_showLevelBar(v); }, &GameData::DEBUG_showLevelBar},
        {"showPerfects", [&](bool v) { c.Toggle_showPerfects(v); }, &GameData::DEBUG_showPerfects},
        {"showScore", [&](bool v) { c.Toggle_showScore(v); }, &GameData::DEBUG_showScore},
        {"thinBridge", [&](bool v) { c.Toggle_thinBridge(v); }, &GameData::DEBUG_thinBridge},
        {"coinsOnWideBridge", [&](bool v) { c.Toggle_coinsOnWideBridge(v); }, &GameData::DEBUG_coinsOnWideBridge},
        {"voxelCharacters", [&](bool v) { c.Toggle_voxelCharacters(v); }, &GameData::DEBUG_voxelCharacters},
        {"coverBackground", [&](bool v) { c.Toggle_coverBackground(v); }, &GameData::DEBUG_coverBackground},
        {"trackFinger", [&](bool v) { c.Toggle_trackFinger(v); }, &GameData::DEBUG_trackFinger},
        {"noUI", [&](bool v) { c.Toggle_noUI(v); }, &GameData::DEBUG_noUI},
    };
    // Going both ways matters because a flag may already be true by default: the first call alone
    // would then pass without doing anything, while the second shows that the switch really
    // writes.
    for (const Switch& s : switches) {
        s.toggle(true);
        EXPECT_TRUE(Data().*s.flag) << s.name;
        s.toggle(false);
        EXPECT_FALSE(Data().*s.flag) << s.name;
    }
}

TEST_F(ConsoleTest, TheSwitchesActOnTheScreensTheLockTableTheBackdropAndTheMarkers) {
    BuildWithMenu(3);
    DebugConsole& c = Console();
    std::vector<std::string> lines;
    // The callback fills `lines` by reference, so the subscription must not outlive the vector.
    // The id is kept for the Unsubscribe further down.
    const int logId = engine::Log::Subscribe([&](engine::LogLevel, const std::string& line) { lines.push_back(line); });

    // God mode unlocks every character in the record; the file gets it with the next save.
    ASSERT_FALSE(Data().SkinsUnlockedState()[20]);
    c.Toggle_godMode(true);
    EXPECT_TRUE(Data().SkinsUnlockedState()[20]);
    // The table has 10000 entries, so this is the last one and shows that the unlock runs to the
    // end.
    EXPECT_TRUE(Data().SkinsUnlockedState()[9999]);
    EXPECT_EQ(SavedFile()["skinsLockState"][20], false);
    Data().SaveUserData();
    EXPECT_EQ(SavedFile()["skinsLockState"][20], true);

    // The level bar.
    LevelProgressUI& bar = *UI().GetLevelProgressUI();
    c.Toggle_showLevelBar(false);
    EXPECT_FALSE(bar.IsShown());
    c.Toggle_showLevelBar(true);
    EXPECT_TRUE(bar.IsShown());

    // The score display and the floating perfects, shown as in play. The perfects go with the
    // level bar: switched off while the bar is up they stay until the layer is next shown.
    ScoreUI& score = *UI().GetScoreUI();
    PerfectScoringUI& layer = *UI().GetPerfectScoringUI();
    score.ActivateTab();
    layer.ActivateTab();
    ASSERT_TRUE(score.IsShown());
    ASSERT_TRUE(layer.IsTabOn());
    c.Toggle_showPerfects(false);
    EXPECT_TRUE(layer.IsTabOn());
    // With the bar down, the same Toggle_showPerfects(false) that had no visible effect above now
    // takes the layer away. The order of these two calls is what is being tested.
    c.Toggle_showLevelBar(false);
    c.Toggle_showPerfects(false);
    EXPECT_FALSE(layer.IsTabOn());
    c.Toggle_showLevelBar(true);
    c.Toggle_showPerfects(true);
    c.Toggle_showScore(false);
    EXPECT_FALSE(score.IsShown());
    c.Toggle_showScore(true);

    // The backdrop over the scenery.
    engine::Object& backdrop = c.coveredBackground->GetObject();
    EXPECT_FALSE(backdrop.ActiveInHierarchy());
    c.Toggle_coverBackground(true);
    EXPECT_TRUE(backdrop.ActiveInHierarchy());
    c.SetCoveredBackColor("#336699");
    // The middle pair of #336699 is 0x66, which is 102 of 255 or 0.4, so reading the green channel
    // shows that the pairs land in the right places.
    EXPECT_NEAR(c.coveredBackground->color.g, 0x66 / 255.0f, 1e-3f);
    c.Toggle_coverBackground(false);
    EXPECT_FALSE(backdrop.ActiveInHierarchy());

    // The markers.
    c.Toggle_showPlayer(false);
    // The marker works the opposite way to its switch: it stands in for the player, so hiding the
    // player starts the tracking and showing the player ends it.
    EXPECT_TRUE(c.debugCharacterTracker->tracking);
    EXPECT_TRUE(c.debugCharacterTracker->trackPoint->ActiveSelf());
    c.Toggle_showPlayer(true);
    EXPECT_FALSE(c.debugCharacterTracker->tracking);
    c.Toggle_trackFinger(true);
    EXPECT_TRUE(c.debugFingerTracker->tracking);
    c.Toggle_trackFinger(false);
    EXPECT_FALSE(c.debugFingerTracker->fingerTrackPoint->ActiveSelf());

    // No test-group console: the fixed line, also when the ad placements are switched off.
    c.ShowDebugABConsole();
    // Three calls must give exactly two lines: one from ShowDebugABConsole and one from switching
    // the ads off. Switching them on again adds none.
    c.Toggle_showAds(false);
    c.Toggle_showAds(true);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), std::string(DebugConsole::kNoTestGroupConsole)), 2);
    engine::Log::Unsubscribe(logId);

    // No interface: every screen and bar goes, the console's object with them.
    ASSERT_TRUE(UI().mainScreenVisible);
    c.Toggle_noUI(true);
    EXPECT_FALSE(UI().mainScreenVisible);
    EXPECT_FALSE(bar.IsShown());
    EXPECT_FALSE(c.IsObjectShown());
    EXPECT_FALSE(UI().IsSettingsButtonShown());
    // The search asks only whether a step was recorded, so the order in which the screens are
    // hidden is left open.
    for (const char* step : {"hide scoreUI", "hide mainUI", "hide levelPassedUI", "hide gameOverUI",
                             "hide perfectScoringUI", "hide nextCharacterBarUI", "hide unlockedCharacterScreenUI",
                             "hide settingsUI", "hide levelProgressUI", "hide shopScreenUI", "hide debugConsole"})
        EXPECT_NE(std::find(UI().steps.begin(), UI().steps.end(), step), UI().steps.end()) << step;
    EXPECT_EQ(ConsoleEntriesInDump(), 0);
}

// ---------------------------------------------------------------- markers

TEST(DebugCharacterTrackerRule, TheMarkerSitsAtTheViewportPointScaledToTheCanvasFromItsPivot) {
    struct Case {
        Vector3 viewport;
        Vector2 size, pivot, marker;
    };
    // The expected marker is (viewport - pivot) * size on each axis. In the first row that is
    // (0.25 - 0.5) * 1080 = -270 and (0.75 - 0.5) * 1920 = 480; in the last, (1 - 0.5) * 1000 =
    // 500 and (1 - 0.25) * 2000 = 1500. The depth of 5 has no part in it.
    const Case cases[] = {{{0.25f, 0.75f, 5}, {1080, 1920}, {0.5f, 0.5f}, {-270, 480}},
                          {{0, 0, 5}, {1080, 1920}, {0, 0}, {0, 0}},
                          {{1, 1, 5}, {1000, 2000}, {0.5f, 0.25f}, {500, 1500}}};
    for (const Case& c : cases) {
        const Vector2 m = DebugCharacterTracker::MarkerPosition(c.viewport, c.size, c.pivot);
        EXPECT_NEAR(m.x, c.marker.x, 1e-3f);
        EXPECT_NEAR(m.y, c.marker.y, 1e-3f);
    }
}

TEST_F(ConsoleTest, TheMarkersFollowTheBatterOnScreenAndTheHeldPointer) {
    BuildWithMenu(3);
    DebugConsole& c = Console();
    engine::Camera& view = *Camera().view;

    c.Toggle_showPlayer(false);
    engine->RunFrames(2);
    // Takes the centre of the marker's rectangle in screen coordinates, the same space as
    // WorldToScreenPoint and the injected pointer, so the values can be compared directly.
    const auto centreOf = [](engine::Object& o) { return o.GetComponent<engine::RectTransform>()->ScreenRect().Center(); };
    const Vector3 boyOnScreen = view.WorldToScreenPoint(TheBoy().GetTransform().Position());
    const Vector2 marker = centreOf(*c.debugCharacterTracker->trackPoint);
    EXPECT_NEAR(marker.x, boyOnScreen.x, 1.0f);
    EXPECT_NEAR(marker.y, boyOnScreen.y, 1.0f);

    DebugFingerTracker& finger = *c.debugFingerTracker;
    c.Toggle_trackFinger(true);
    // The pointer steps below share one order: begin an input frame, inject the event, then run
    // one engine frame so that the tracker sees it. The checks are valid only after that engine
    // frame.
    engine::InputControl::BeginFrame();
    engine::InputControl::PointerDown(Vector2(100, 200));
    engine->RunFrames(1);
    EXPECT_TRUE(finger.pressed);
    Vector2 at = centreOf(*finger.fingerTrackPoint);
    EXPECT_NEAR(at.x, 100.0f, 0.5f);
    EXPECT_NEAR(at.y, 200.0f, 0.5f);
    // Besides the marker on the canvas, the tracker keeps a world position: the pointer's pixel
    // turned back into the scene with 3 as its z.
    EXPECT_LT(Gap(finger.markerWorldPosition, view.ScreenToWorldPoint(Vector3(100, 200, 3))), 1e-4f);
    engine::InputControl::BeginFrame();
    engine::InputControl::PointerMove(Vector2(150, 260));
    engine->RunFrames(1);
    at = centreOf(*finger.fingerTrackPoint);
    EXPECT_NEAR(at.x, 150.0f, 0.5f);
    EXPECT_NEAR(at.y, 260.0f, 0.5f);
    engine::InputControl::BeginFrame();
    engine::InputControl::PointerUp(Vector2(150, 260));
    engine->RunFrames(1);
    EXPECT_FALSE(finger.pressed);
    engine::InputControl::BeginFrame();
    // The pointer was released at (150, 260), so this move to (300, 300) happens with nothing
    // held. A tracker that followed the bare position instead of the held pointer would jump
    // there.
    engine::InputControl::PointerMove(Vector2(300, 300));
    engine->RunFrames(1);
    at = centreOf(*finger.fingerTrackPoint);
    EXPECT_NEAR(at.x, 150.0f, 0.5f) << "a released pointer leaves the marker where it was";
}
