/*
 * Switches a screen's shown flag and its optional root object together, counting each activation,
 * repeats included.
 */
#include "game/ui/MinimalScreen.h"

#include "engine/core/Object.h"

void MinimalScreen::ActivateTab() {
    shown_ = true;
    ++shownCount_;
    if (engine::Object* r = root.Get()) r->SetActive(true);
}

void MinimalScreen::DeactivateTab() {
    shown_ = false;
    if (engine::Object* r = root.Get()) r->SetActive(false);
}
