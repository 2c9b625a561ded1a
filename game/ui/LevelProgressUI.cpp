#include "game/ui/LevelProgressUI.h"

void LevelProgressUI::Initialize() {
    // not yet built: everything but being wired.
    initialized_ = true;
}

void LevelProgressUI::ActivateTab() { shown = true; }
void LevelProgressUI::DeactivateTab() { shown = false; }

void LevelProgressUI::ResetProgress() {
    stage = 0;
    ++resets;
}

void LevelProgressUI::ActivateCurrentPoint() { ++pointsActivated; }
void LevelProgressUI::NextStage() { ++stage; }
