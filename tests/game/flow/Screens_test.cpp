// The game scene's screens as a player meets them: taps on the real controls through the pointer.
#include <functional>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/ui/GameOverUI.h"
#include "game/ui/LevelPassedUI.h"
#include "game/ui/MainUI.h"
#include "game/ui/ScreenParts.h"
#include "tests/game/flow/FlowTestScene.h"
#include "tests/support/PlayerTap.h"

// Plays the game scene through pointer taps at the centres of the real buttons, then checks the
// visible screens, the level data and the camera. The fixture adds a screen size, clean pointer
// input and a UiSystem to what FlowTest sets up. Each test then writes a saved player at level 3,
// calls Build and runs one frame before it looks or taps. The parameterised test starts an
// attempt, plays it to an end screen, taps that screen's button and expects a rebuilt level behind
// the main screen.
class ScreensTest : public FlowTest {
  protected:
    void SetUp() override {
        FlowTest::SetUp();
        // InputControl is reached through static calls, so its state outlives the fixture.
        // Clearing it before and after keeps one test's pointer out of the next.
        engine::InputControl::Reset();
        engine::InputControl::SetScreenSize({1080.0f, 1920.0f});
        // Added before any test calls Build, so the system is already running when the scene's
        // buttons appear.
        engine->AddSystem<engine::UiSystem>();
    }
    void TearDown() override {
        FlowTest::TearDown();
        engine::InputControl::Reset();
    }

    // A tap at the control's centre; true when the press landed on the interface.
    bool Tap(const engine::Button* button) {
        // ASSERT_NE cannot be used in a method that returns a value, so the failure is recorded
        // here and the null check below prevents the dereference.
        EXPECT_NE(button, nullptr);
        return button != nullptr && test_support::TapAt(*engine, test_support::CentreOf(*button));
    }

    // Dereferences gm->mainUI unchecked, so the tests call it only after Build.
    MainUI& Main() { return *gm->mainUI; }
};

TEST_F(ScreensTest, TheSceneHasACameraAndTheMainScreenShowsTheSavedLevel) {
    WriteReturningPlayer(3);
    Build();
    engine->RunFrames(1);
    ASSERT_NE(engine::Camera::Main(), nullptr);
    EXPECT_TRUE(engine::Camera::Main()->GetObject().CompareTag("MainCamera"));
    // The batter stands in the lower half of the view and the zone's targets above him.
    const engine::Vector3 batter =
        engine::Camera::Main()->WorldToViewportPoint(TheBoy().GetTransform().Position());
    // A positive z means in front of the camera. The y checks alone could also pass for a point
    // behind it.
    EXPECT_GT(batter.z, 0.0f);
    EXPECT_GT(batter.y, 0.0f);
    EXPECT_LT(batter.y, 0.5f);
    ASSERT_NE(CurrentLevel().CurrentPlayZone(), nullptr);
    const engine::Vector3 zone = engine::Camera::Main()->WorldToViewportPoint(
        CurrentLevel().CurrentPlayZone()->GetTransform().Position());
    EXPECT_GT(zone.y, batter.y);
    EXPECT_LT(zone.y, 1.0f);

    ASSERT_TRUE(Main().IsActive());
    ASSERT_TRUE(Main().levelPassedLabel);
    EXPECT_EQ(Main().levelPassedLabel->text, ScreenParts::LevelCaption(3));
    // Both sides of the comparison above come from LevelCaption, so it would pass even with an
    // unfilled placeholder. These two checks look at the text itself.
    EXPECT_NE(Main().levelPassedLabel->text.find('3'), std::string::npos);
    EXPECT_EQ(Main().levelPassedLabel->text.find("{0}"), std::string::npos);
    EXPECT_FALSE(gm->levelPassedUI->IsActive());
    EXPECT_FALSE(gm->gameOverUI->IsGameOverShown());
}

TEST_F(ScreensTest, ThePlayControlStartsTheAttemptOnlyWhileTheSettingsAreClosed) {
    WriteReturningPlayer(3);
    Build();
    engine->RunFrames(1);
    ASSERT_TRUE(Main().IsActive());

    UI().ToggleSettings();
    ASSERT_TRUE(UI().IsSettingsOpened());
    // True only says that the press landed on the interface. The attempt must still not start,
    // which the next check shows.
    EXPECT_TRUE(Tap(Main().playButton.Get()));
    EXPECT_FALSE(Data().boyIsPlaying);
    EXPECT_TRUE(Main().IsActive());

    UI().ToggleSettings();
    EXPECT_TRUE(Tap(Main().playButton.Get()));
    EXPECT_TRUE(Data().boyIsPlaying);
    EXPECT_TRUE(Reported("LevelStart 3"));
    EXPECT_EQ(Camera().RotationTarget(), Camera().startRotation);  // the camera heads for the play pose
    EXPECT_FALSE(Main().IsActive());
    EXPECT_TRUE(gm->levelProgressUI->IsShown());
    ASSERT_TRUE(gm->levelProgressUI->currentLevelText);
    EXPECT_EQ(gm->levelProgressUI->currentLevelText->text, "3");
    EXPECT_EQ(gm->levelProgressUI->nextLevelText->text, "4");
}

// Declared early because EndScreenCase names the fixture in a callback, while the fixture's base
// needs EndScreenCase.
class EndScreenTest;

// One way to end an attempt and leave its screen. The button is a callback because no scene exists
// yet when the cases are listed.
struct EndScreenCase {
    const char* name;
    // Plays the attempt to its end screen.
    std::function<void(EndScreenTest&)> reach;
    // The screen's control to tap.
    std::function<engine::Button*(GameManager&)> control;
    // The saved level on the main screen afterwards.
    int levelAfter;
};

class EndScreenTest : public ScreensTest, public ::testing::WithParamInterface<EndScreenCase> {
  public:
    // Public, so that the case lambdas, which are not members, can call it.
    void PassTheLevel() { PassLevel(); }
    void Die() {
        gm->adManager->lastChanceLoaded = false;  // the game-over screen without the revive offer
        Core().BombBoyHit();
        // The game-over screen is asserted as soon as Die returns, so the time it takes to appear
        // has to pass here.
        RunSeconds(2.1f);
    }
};

TEST_P(EndScreenTest, ItsControlRebuildsTheSceneAndOpensTheMainScreen) {
    WriteReturningPlayer(3);
    Build();
    engine->RunFrames(1);
    ASSERT_TRUE(Tap(Main().playButton.Get()));
    ASSERT_TRUE(Data().boyIsPlaying);
    GetParam().reach(*this);
    // A failed ASSERT inside reach leaves only that lambda, so the test itself has to stop here if
    // no end screen came up.
    ASSERT_NE(UI().UIState, GameUI::MainUIState);
    EXPECT_FALSE(Main().IsActive());
    EXPECT_FALSE(gm->levelProgressUI->IsShown());
    // Kept for its address alone and not dereferenced after the tap, which replaces the level.
    const Level* played = &CurrentLevel();

    EXPECT_TRUE(Tap(GetParam().control(*gm)));
    // ResetGame ran: the camera waits at the start screen, following nobody.
    EXPECT_FALSE(Camera().IsFollowing());
    EXPECT_LT(engine::Distance(Camera().view->GetTransform().Position(),
                               Camera().startScreenPosition + GameCamera::kStartScreenAdjust), 1e-4f);
    EXPECT_EQ(UI().UIState, GameUI::MainUIState);
    // Shows a new level object even after a game over, where the level number stays 3.
    EXPECT_NE(&CurrentLevel(), played);
    EXPECT_TRUE(Main().IsActive());
    EXPECT_FALSE(gm->levelPassedUI->IsActive());
    EXPECT_FALSE(gm->gameOverUI->IsGameOverShown());
    EXPECT_EQ(Data().Level(), GetParam().levelAfter);
    EXPECT_EQ(Main().levelPassedLabel->text, ScreenParts::LevelCaption(GetParam().levelAfter));
}

// The names become test name suffixes, so they must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Screens, EndScreenTest,
    ::testing::Values(EndScreenCase{
                          "LevelPassedNext",
                          [](EndScreenTest& t) {
                              t.PassTheLevel();
                              ASSERT_TRUE(GameManager::instance()->levelPassedUI->IsActive());
                              // The end screen names the level just passed, 3, while the main
                              // screen afterwards shows 4.
                              EXPECT_EQ(GameManager::instance()->levelPassedUI->levelPassedLabel->text,
                                        ScreenParts::LevelCaption(3));
                          },
                          [](GameManager& gm) { return gm.levelPassedUI->nextLevelButton.Get(); }, 4},
                      EndScreenCase{"GameOverRestart",
                                    [](EndScreenTest& t) {
                                        t.Die();
                                        ASSERT_TRUE(GameManager::instance()->gameOverUI->IsGameOverShown());
                                    },
                                    [](GameManager& gm) { return gm.gameOverUI->restartButton.Get(); }, 3}),
    [](const auto& info) { return std::string(info.param.name); });
