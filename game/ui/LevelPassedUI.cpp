#include "game/ui/LevelPassedUI.h"

void LevelPassedUI::Initialize() {
    // not yet built: everything but being wired.
    initialized_ = true;
}
