#include "game/ui/GameOverUI.h"

void GameOverUI::Initialize() {
    // not yet built: everything but being wired.
    initialized_ = true;
}
