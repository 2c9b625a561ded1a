#pragma once
// The screen controller: switches the full screens and bars at the moments the game flow names.
// Stand-in: the main, level-passed, game-over and continue screens and the level bar are shown
// and hidden; the bars and overlays below, the shop and the settings panel are not yet built,
// and what was asked of them is recorded.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class GameData;
class GameOverUI;
class LevelPassedUI;
class LevelProgressUI;
class MainUI;

class GameUI : public engine::Component {
public:
    static constexpr int MainUIState = 1;
    static constexpr int GameOverUIState = 2;
    static constexpr int LevelPassedUIState = 3;

    // Which full screen is up: 0 before the first, then one of the three constants above.
    int UIState = 0;

    // --- wiring ---
    // Takes the tuning record and the screens from GameManager.
    void Initialize();
    bool IsInitialized() const { return initialized_; }

    // --- full screens ---
    // The main screen before an attempt; dragonLevel shows the dragon offer.
    void ShowMainScreen(bool dragonLevel, bool updateSettings);
    void HideMainScreen();
    // The in-game layer while an attempt runs (UIState unchanged).
    void ShowInGameUI();
    void ShowLevelPassed();
    // The continue offer after a death (UIState unchanged).
    void ShowContinue();
    void ShowGameOver();
    void ShowShopScreen();
    // A full-screen flash.
    void Flash();

    // --- bars and overlays ---
    void ShowOnBoardingBar(float progress);
    void HideOnBoardingBar();
    void ShowBonusLevelBar();
    void HideBonusLevelBar();
    void HideBossFightBar();
    void ShowFeverBar();
    void HideFeverBar();
    bool IsFeverBarShown() const { return feverBarShown; }
    // The hint that tells the player to hide from an enraged boss.
    void ShowBossHideHint();

    // --- settings panel ---
    void UpdateSoundButton();
    void UpdateVibrationButton();
    void ToggleSettings();
    bool IsSettingsOpened() const { return settingsOpened; }

    // --- what the stand-in records (read by tests and the debug console) ---
    int mainScreenShown = 0;
    bool lastMainScreenDragon = false;
    bool lastMainScreenUpdateSettings = false;
    bool mainScreenVisible = false;
    int inGameShown = 0;
    int levelPassedShown = 0;
    int continueShown = 0;
    int gameOverShown = 0;
    int shopShown = 0;
    int flashCount = 0;
    bool onBoardingBarShown = false;
    float onBoardingBarProgress = 0.0f;
    bool bonusLevelBarShown = false;
    bool bossFightBarShown = false;
    bool feverBarShown = false;
    int bossHideHintShown = 0;
    bool settingsOpened = false;

private:
    bool initialized_ = false;
    engine::Ref<GameData> gameData;
    engine::Ref<MainUI> mainUI;
    engine::Ref<LevelPassedUI> levelPassedUI;
    engine::Ref<GameOverUI> gameOverUI;
    engine::Ref<LevelProgressUI> levelProgressUI;
};
