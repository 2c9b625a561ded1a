/*
 * Switches its own object off at the first pointer press, and on creation takes two references
 * from the game manager if there is one.
 */
#include "game/ui/OnBoardingTouchTrigger.h"

#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "game/data/GameData.h"
#include "game/flow/GameManager.h"
#include "game/ui/GameUI.h"

void OnBoardingTouchTrigger::OnCreate() {
    if (GameManager* gm = GameManager::instance()) {
        gameData = gm->gameData;
        gameUI = gm->gameUI;
    }
}

void OnBoardingTouchTrigger::OnUpdate() {
    if (engine::Input::PointerPressed()) GetObject().SetActive(false);
}
