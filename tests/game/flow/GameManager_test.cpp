// The root wiring of the game scene and what the launch leaves behind.
#include "tests/game/flow/FlowTestScene.h"

#include <fstream>
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "engine/ui/Text.h"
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
    WriteSave("\"level\": 2, \"onBoardingPassed\": true");  // without the launch gifts yet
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
    // The launch check ran: its gifts are unlocked.
    EXPECT_TRUE(Data().SkinsUnlockedState()[Challenges().skinIndexGiftAtLaunch1]);
    EXPECT_TRUE(Data().SkinsUnlockedState()[Challenges().skinIndexGiftAtLaunch2]);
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

namespace {

// Counts the log lines that contain a text while it lives.
class LineCounter {
public:
    explicit LineCounter(std::string text) : text_(std::move(text)) {
        id_ = engine::Log::Subscribe([this](engine::LogLevel, const std::string& line) {
            std::lock_guard lock(mutex_);
            if (line.find(text_) != std::string::npos) ++count_;
        });
    }
    ~LineCounter() { engine::Log::Unsubscribe(id_); }
    int Count() const {
        std::lock_guard lock(mutex_);
        return count_;
    }

private:
    std::string text_;
    mutable std::mutex mutex_;
    int count_ = 0;
    int id_ = 0;
};

constexpr const char* kProcessing = "trying to get remote values";

}  // namespace

// Remote settings that arrive during an attempt change nothing then; the next main screen opened
// with updateSettings processes them, and so does every later one.
TEST_F(FlowTest, SettingsArrivingMidAttemptActAtTheNextMainScreenThenAtEveryOne) {
    WriteReturningPlayer(3);
    LineCounter processed(kProcessing);
    Build();
    EXPECT_EQ(processed.Count(), 1);  // the wiring's own step at creation
    Data().DEBUG_showAds = false;      // the next-level control rebuilds at once
    Core().PlayButton();
    ASSERT_TRUE(Data().boyIsPlaying);

    gm->HandleGameSettingsUpdated();
    EXPECT_TRUE(Data().settingsUpdated);
    RunSeconds(1.0f);
    EXPECT_EQ(processed.Count(), 1) << "nothing happens while the attempt runs";

    PassLevel();
    EXPECT_EQ(processed.Count(), 1) << "the level-passed screen is not a main screen";
    const int mainScreens = UI().mainScreenShown;
    Core().NextLevelButton();
    ASSERT_EQ(UI().mainScreenShown, mainScreens + 1);
    EXPECT_TRUE(UI().lastMainScreenUpdateSettings);
    EXPECT_EQ(processed.Count(), 2);
    // The dragon offer follows the re-evaluated availability, not the caller's argument.
    EXPECT_EQ(UI().lastMainScreenDragon, Data().IsDragonLevelAvailable());

    // The flag stays set: the next attempt's main screen processes again.
    Core().PlayButton();
    PassLevel();
    Core().NextLevelButton();
    EXPECT_EQ(processed.Count(), 3);
    EXPECT_TRUE(Data().settingsUpdated);
}

// Which main screens run the deferred step: only those opened with updateSettings, and only once
// settings have arrived; the processed ones take the dragon offer from the record.
TEST_F(FlowTest, TheDeferredStepRunsOnlyWithUpdateSettingsAfterSettingsArrived) {
    struct Case {
        bool settingsArrived;
        bool updateSettings;
        bool processes;
    };
    const Case cases[] = {{false, true, false}, {false, false, false}, {true, false, false}, {true, true, true}};
    WriteReturningPlayer(3);
    Build();
    ASSERT_FALSE(Data().IsDragonLevelAvailable());  // no boss ad is loaded: no dragon offer
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "arrived " << c.settingsArrived << ", updateSettings " << c.updateSettings);
        Data().settingsUpdated = c.settingsArrived;
        LineCounter processed(kProcessing);
        UI().ShowMainScreen(/*dragonLevel=*/true, c.updateSettings);
        EXPECT_EQ(processed.Count(), c.processes ? 1 : 0);
        // Unprocessed screens keep the argument; processed ones re-evaluate it (false here).
        EXPECT_EQ(UI().lastMainScreenDragon, !c.processes);
    }
}

// An advertising-break reward during play adds the coins at once (no coin bonus, not counted as
// level coins), saves them and refreshes the counter's text through the no-pop path (the counter's
// look and pop come with the screens).
TEST_F(FlowTest, AnAdBreakRewardDuringPlayAddsAndSavesTheCoinsWithoutAPop) {
    WriteSave("\"level\": 3, \"onBoardingPassed\": true, \"money\": 40");
    LineCounter currency("[ads_break_popup] ON Finish Currency + 25");
    LineCounter total("[ads_break_popup] ON Finish Total + 65");
    Build();
    Core().PlayButton();
    const int levelCoins = Data().CollectedCoinsOnCurrentLevel;
    const bool counterShown = gm->moneyUI->IsShown();

    gm->HandleAdBreakData(25);
    EXPECT_EQ(Data().Money(), 65);
    ASSERT_NE(gm->moneyUI->moneyText.Get(), nullptr);
    EXPECT_EQ(gm->moneyUI->moneyText->text, "65");
    EXPECT_EQ(gm->moneyUI->IsShown(), counterShown);  // refreshed in place
    EXPECT_EQ(Data().CollectedCoinsOnCurrentLevel, levelCoins);
    EXPECT_EQ(currency.Count(), 1);
    EXPECT_EQ(total.Count(), 1);
    EXPECT_TRUE(Data().boyIsPlaying) << "the attempt goes on";

    std::ifstream file(dir.Path() / "data" / "USER_DATA.json");
    const auto saved = nlohmann::json::parse(file);
    EXPECT_EQ(saved.at("money"), 65);
}
