#include "game/ui/MoneyUI.h"

void MoneyUI::Initialize() {
    // not yet built: everything but being wired.
    initialized_ = true;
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
