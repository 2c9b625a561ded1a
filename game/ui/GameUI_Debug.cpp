// GameUI: the debug console's "no interface" switch.
#include "game/debug/DebugConsole.h"
#include "game/ui/GameOverUI.h"
#include "game/ui/GameUI.h"
#include "game/ui/LevelPassedUI.h"
#include "game/ui/LevelProgressUI.h"
#include "game/ui/MainUI.h"

void GameUI::DEBUG_HideInGameUI() {
    steps.clear();
    // The score label and the perfect-scoring layer have no look of their own yet: the steps
    // record that they were asked to hide.
    Step("hide scoreUI");
    Step("hide mainUI");
    mainScreenVisible = false;
    if (MainUI* main = mainUI.Get()) main->DeactivateTab();
    Step("hide levelPassedUI");
    if (LevelPassedUI* passed = levelPassedUI.Get()) passed->DeactivateTab();
    Step("hide gameOverUI");
    if (GameOverUI* over = gameOverUI.Get()) over->DeactivateTab();
    Step("hide perfectScoringUI");
    Hide(nextCharacterBarUI.Get(), "nextCharacterBarUI");
    Hide(unlockedCharacterScreenUI.Get(), "unlockedCharacterScreenUI");
    SetSettingsButton(false);
    Step("hide levelProgressUI");
    if (LevelProgressUI* bar = levelProgressUI.Get()) bar->DeactivateTab();
    HideShop();
    Step("hide debugConsole");
    if (DebugConsole* console = debugConsoleUI.Get()) console->ShowObject(false);
}
