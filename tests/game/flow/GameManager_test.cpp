// The root wiring of the game scene and what the launch leaves behind.
#include "tests/game/flow/FlowTestScene.h"

#include "engine/core/Time.h"
#include "game/batter/GameCamera.h"
#include "game/batter/GameInput.h"
#include "game/ui/GameUI.h"
#include "game/audio/VibrationManager.h"
#include "game/ui/GameOverUI.h"
#include "game/ui/LevelPassedUI.h"
#include "game/ui/MainUI.h"
#include "game/ui/PerfectScoringUI.h"
#include "game/ui/ScoreUI.h"
#include "game/world/PowerUpsManager.h"

TEST_F(FlowTest, WiringRunsInTheFixedOrderAtCreation) {
    WriteReturningPlayer(3);
    Build();
    const std::vector<std::string> expected{
        "GameData.Init",          "GameData.ProccessGameSettings", "GameCore.Initialize",
        "GameUI.Initialize",      "MainUI.Initialize",             "ChallengesManager.Initialize",
        "VibrationManager.Initialize", "LevelPassedUI.Initialize", "GameCamera.Initialize",
        "PerfectScoringUI.Initialize", "MoneyUI.Initialize",       "GameInput.Initialize",
        "GameOverUI.Initialize",  "AudioManager.Initialize",       "ScoreUI.Initialize",
        "AdManager.Initialize",   "PowerUpsManager.Initialize",    "GameCore.Launch",
        "LevelProgressUI.Initialize"};
    EXPECT_EQ(gm->WiringOrder(), expected);

    // Every step really reached its manager.
    EXPECT_TRUE(UI().IsInitialized());
    EXPECT_TRUE(gm->mainUI->IsInitialized());
    EXPECT_TRUE(Challenges().IsInitialized());
    EXPECT_TRUE(gm->vibrationManager->IsInitialized());
    EXPECT_TRUE(gm->levelPassedUI->IsInitialized());
    EXPECT_TRUE(Camera().IsInitialized());
    EXPECT_TRUE(gm->perfectScoringUI->IsInitialized());
    EXPECT_TRUE(gm->moneyUI->IsInitialized());
    EXPECT_TRUE(gm->gameInput->IsInitialized());
    EXPECT_TRUE(gm->gameOverUI->IsInitialized());
    EXPECT_TRUE(gm->audioManager->IsInitialized());
    EXPECT_TRUE(gm->scoreUI->IsInitialized());
    EXPECT_TRUE(Ads().IsInitialized());
    EXPECT_TRUE(gm->powerUpsManager->IsInitialized());
    EXPECT_TRUE(gm->levelProgressUI->IsInitialized());
    // The saved progress was loaded before anything else read it.
    EXPECT_EQ(Data().Level(), 3);
}

TEST_F(FlowTest, AccessorsAndStaticInstancesPointAtTheSceneObjects) {
    WriteReturningPlayer(2);
    Build();
    // Each accessor reaches the one component of its kind in the scene, found without the root.
    GameData* data = engine::FindObjectOfType<GameData>();
    GameCore* core = engine::FindObjectOfType<GameCore>();
    GameUI* ui = engine::FindObjectOfType<GameUI>();
    GameInput* input = engine::FindObjectOfType<GameInput>();
    GameCamera* camera = engine::FindObjectOfType<GameCamera>();
    ASSERT_TRUE(data && core && ui && input && camera);
    EXPECT_EQ(gm->GetGameData(), data);
    EXPECT_EQ(gm->GetGameCore(), core);
    EXPECT_EQ(gm->GetGameUI(), ui);
    EXPECT_EQ(gm->GetGameInput(), input);
    EXPECT_EQ(gm->GetGameCamera(), camera);
    EXPECT_EQ(GameCore::Instance(), core);
    EXPECT_EQ(engine::FindObjectOfType<GameManager>(), GameManager::instance());
    // The record they reach is the loaded one.
    EXPECT_EQ(data->Level(), 2);
    // The launch asked for the game's frame rate.
    EXPECT_EQ(engine::Time::TargetFrameRate(), 60);
    EXPECT_EQ(engine::Time::VSyncCount(), -1);

    // Once the root is gone, the static instance no longer points at it.
    engine::Destroy(&gm->GetObject());
    engine->RunFrames(1);
    EXPECT_EQ(GameManager::instance(), nullptr);
    gm = nullptr;
}

TEST_F(FlowTest, LaunchFillsTheCoinPoolBuildsTheLevelAndOpensTheMainScreen) {
    WriteReturningPlayer(2);
    Build();
    ASSERT_EQ(Core().m_coinsPool.size(), 30u);
    for (const auto& coin : Core().m_coinsPool) {
        ASSERT_TRUE(coin);
        EXPECT_FALSE(coin->ActiveSelf());
    }
    EXPECT_TRUE(Data().CurrentLevel);
    EXPECT_FALSE(Data().isOnBoardingLevel);
    EXPECT_EQ(UI().UIState, GameUI::MainUIState);
    EXPECT_TRUE(UI().lastMainScreenUpdateSettings);
    EXPECT_TRUE(Reported("LogGameLoadTime"));
    EXPECT_EQ(Challenges().calls.front(), "CheckChallenges");
    EXPECT_EQ(Data().notificationCenter->scheduled, 1);
    // The shipped scene settings keep the testing switch off: the saved level is not forced.
    EXPECT_FALSE(Core().cheatInLevel);
    EXPECT_EQ(Data().Level(), 2);
    EXPECT_FALSE(Data().boyIsPlaying);
}

TEST_F(FlowTest, TheTestingSwitchForcesTheLevelAndUnlocksEveryCharacter) {
    WriteReturningPlayer(2);
    Build([](GameManager& m) { m.gameCore->cheatInLevel = true; });
    EXPECT_EQ(Data().Level(), 5);
    for (bool unlocked : Data().SkinsUnlockedState()) ASSERT_TRUE(unlocked);
}

TEST_F(FlowTest, RemoteHooksMarkSettingsAndAddCoins) {
    WriteReturningPlayer(2);
    Build();
    gm->HandleGameSettingsUpdated();
    EXPECT_TRUE(Data().settingsUpdated);
    const int before = Data().Money();
    gm->HandleAdBreakData(25);
    EXPECT_EQ(Data().Money(), before + 25);
}
