#include "game/ui/GameUI.h"

#include "game/data/GameData.h"
#include "game/flow/GameManager.h"
#include "game/ui/GameOverUI.h"
#include "game/ui/LevelPassedUI.h"
#include "game/ui/LevelProgressUI.h"
#include "game/ui/MainUI.h"

void GameUI::Initialize() {
    // not yet built: taking gameCore and the debug console object.
    if (GameManager* gm = GameManager::instance()) {
        gameData = gm->gameData;
        mainUI = gm->mainUI;
        levelPassedUI = gm->levelPassedUI;
        gameOverUI = gm->gameOverUI;
        levelProgressUI = gm->levelProgressUI;
    }
    initialized_ = true;
}

void GameUI::ShowMainScreen(bool dragonLevel, bool updateSettings) {
    // Remote settings take effect only here, between attempts.
    if (GameData* data = gameData.Get(); data && updateSettings && data->settingsUpdated) {
        data->ProccessGameSettings();
        dragonLevel = data->IsDragonLevelAvailable();
    }
    // not yet built: the onboarding hint, the dragon offer, the settings button and the shop.
    UIState = MainUIState;
    ++mainScreenShown;
    lastMainScreenDragon = dragonLevel;
    lastMainScreenUpdateSettings = updateSettings;
    mainScreenVisible = true;
    const bool onboarding = gameData && gameData->isOnBoardingLevel;
    if (MainUI* main = mainUI.Get(); main && !onboarding) {
        main->ActivateTab(dragonLevel);
        // The main screen shows the level in its caption; the bar belongs to the attempt.
        if (LevelProgressUI* bar = levelProgressUI.Get()) bar->DeactivateTab();
    }
    if (GameOverUI* over = gameOverUI.Get()) over->DeactivateTab();
    if (LevelPassedUI* passed = levelPassedUI.Get()) passed->DeactivateTab();
}

void GameUI::HideMainScreen() {
    mainScreenVisible = false;
    if (MainUI* main = mainUI.Get()) main->DeactivateTab();
}

void GameUI::ShowInGameUI() {
    // not yet built: the in-game layer (score, perfects, fever bar).
    ++inGameShown;
    mainScreenVisible = false;
    if (MainUI* main = mainUI.Get()) main->DeactivateTab();
    if (LevelPassedUI* passed = levelPassedUI.Get()) passed->DeactivateTab();
    if (GameOverUI* over = gameOverUI.Get()) over->DeactivateTab();
}

void GameUI::ShowLevelPassed() {
    // not yet built: the coin multipliers, the coin counter and the bonus countdown strip.
    UIState = LevelPassedUIState;
    ++levelPassedShown;
    if (LevelProgressUI* bar = levelProgressUI.Get()) bar->DeactivateTab();
    if (LevelPassedUI* passed = levelPassedUI.Get()) passed->ActivateTab();
}

void GameUI::ShowContinue() {
    // not yet built: the revive control with its countdown.
    ++continueShown;
    if (GameOverUI* over = gameOverUI.Get()) over->ActivateContinueTab();
}

void GameUI::ShowGameOver() {
    // not yet built: the coin counter and the settings button on the game-over screen.
    UIState = GameOverUIState;
    ++gameOverShown;
    if (LevelProgressUI* bar = levelProgressUI.Get()) bar->DeactivateTab();
    if (GameOverUI* over = gameOverUI.Get()) over->ActivateGameOverTab();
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
