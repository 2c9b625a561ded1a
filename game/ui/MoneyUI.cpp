#include "game/ui/MoneyUI.h"

#include "game/data/GameData.h"
#include "game/flow/GameManager.h"

void MoneyUI::Initialize() {
    // not yet built: the counter's scales for its pop.
    if (GameManager* gm = GameManager::instance()) gameData = gm->gameData;
    initialized_ = true;
}

void MoneyUI::UpdateMoneyNOPOP() {
    if (GameData* data = gameData.Get()) moneyText = std::to_string(data->Money());
}

void MoneyUI::ActivateTab() {
    StopRoutine(hideRoutine_);
    shown = true;
}

void MoneyUI::DeactivateTab() {
    StopRoutine(hideRoutine_);
    shown = false;
}

void MoneyUI::DeactivateTabDelayed(float gameSeconds) {
    StopRoutine(hideRoutine_);
    hideRoutine_ = StartRoutine(HideAfter(gameSeconds));
}

engine::Routine MoneyUI::HideAfter(float gameSeconds) {
    co_await engine::WaitGameTime{gameSeconds};
    shown = false;
}
