#include "game/ui/MainUI.h"

void MainUI::Initialize() {
    // not yet built: everything but being wired.
    initialized_ = true;
}

void MainUI::EnableShopButton() {
    // not yet built: the shop button itself.
    ++shopButtonEnabled;
}
