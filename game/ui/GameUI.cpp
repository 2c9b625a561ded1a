#include "game/ui/GameUI.h"

void GameUI::Initialize() {
    // not yet built: taking gameData/gameCore and the debug console object.
    initialized_ = true;
}

void GameUI::ShowMainScreen(bool dragonLevel, bool updateSettings) {
    // not yet built: the main screen, the dragon offer and the deferred remote-settings step.
    UIState = MainUIState;
    ++mainScreenShown;
    lastMainScreenDragon = dragonLevel;
    lastMainScreenUpdateSettings = updateSettings;
    mainScreenVisible = true;
}

void GameUI::HideMainScreen() { mainScreenVisible = false; }

void GameUI::ShowInGameUI() {
    // not yet built: the in-game layer (score, perfects, fever bar).
    ++inGameShown;
    mainScreenVisible = false;
}

void GameUI::ShowLevelPassed() {
    // not yet built: the level-passed screen with its coin multipliers.
    UIState = LevelPassedUIState;
    ++levelPassedShown;
}

void GameUI::ShowContinue() {
    // not yet built: the continue offer with its countdown.
    ++continueShown;
}

void GameUI::ShowGameOver() {
    // not yet built: the game-over screen.
    UIState = GameOverUIState;
    ++gameOverShown;
}

void GameUI::ShowShopScreen() {
    // not yet built: the shop screen.
    ++shopShown;
}

void GameUI::Flash() { ++flashCount; }

void GameUI::ShowOnBoardingBar(float progress) {
    onBoardingBarShown = true;
    onBoardingBarProgress = progress;
}

void GameUI::HideOnBoardingBar() { onBoardingBarShown = false; }
void GameUI::ShowBonusLevelBar() { bonusLevelBarShown = true; }
void GameUI::HideBonusLevelBar() { bonusLevelBarShown = false; }
void GameUI::HideBossFightBar() { bossFightBarShown = false; }
void GameUI::ShowFeverBar() { feverBarShown = true; }
void GameUI::HideFeverBar() { feverBarShown = false; }
void GameUI::ShowBossHideHint() { ++bossHideHintShown; }

void GameUI::UpdateSoundButton() {
    // not yet built: the settings panel's sound control.
}

void GameUI::UpdateVibrationButton() {
    // not yet built: the settings panel's vibration control.
}

void GameUI::ToggleSettings() { settingsOpened = !settingsOpened; }
