#include "game/ui/ScoreUI.h"

void ScoreUI::Initialize() {
    // not yet built: everything but being wired.
    initialized_ = true;
}
