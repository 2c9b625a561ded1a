// GameUI: the debug console's "no interface" switch.
#include "game/debug/DebugConsole.h"
#include "game/ui/GameOverUI.h"
#include "game/ui/GameUI.h"
#include "game/ui/LevelPassedUI.h"
#include "game/ui/LevelProgressUI.h"
#include "game/ui/MainUI.h"
#include "game/ui/PerfectScoringUI.h"
#include "game/ui/ScoreUI.h"

// Takes the in-game interface down piece by piece after clearing the step list, so the list
// afterwards describes this operation alone. Where the screen is tested here, its step is recorded
// before the test: a reference that is not set still leaves its entry and is simply passed over.
// The console that offers this switch goes last.
void GameUI::DEBUG_HideInGameUI() {
    steps.clear();
    Step("hide scoreUI");
    if (ScoreUI* score = scoreUI.Get()) score->DeactivateTab();
    Step("hide mainUI");
    // Cleared outside the null test, so the flag reads false even when no main screen is set.
    mainScreenVisible = false;
    if (MainUI* main = mainUI.Get()) main->DeactivateTab();
    Step("hide levelPassedUI");
    if (LevelPassedUI* passed = levelPassedUI.Get()) passed->DeactivateTab();
    Step("hide gameOverUI");
    if (GameOverUI* over = gameOverUI.Get()) over->DeactivateTab();
    Step("hide perfectScoringUI");
    if (PerfectScoringUI* layer = perfectScoringUI.Get()) layer->DeactivateTab();
    Hide(nextCharacterBarUI.Get(), "nextCharacterBarUI");
    Hide(unlockedCharacterScreenUI.Get(), "unlockedCharacterScreenUI");
    SetSettingsButton(false);
    Step("hide levelProgressUI");
    if (LevelProgressUI* bar = levelProgressUI.Get()) bar->DeactivateTab();
    HideShop();
    Step("hide debugConsole");
    if (DebugConsole* console = debugConsoleUI.Get()) console->ShowObject(false);
}
