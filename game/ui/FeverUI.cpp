/*
 * Records what is asked of the bar instead of drawing it: each operation updates its own piece of
 * state and appends its name to one shared list, so the list keeps the order of the calls.
 */
#include "game/ui/FeverUI.h"

#include <algorithm>
#include <cstdio>

#include "engine/platform/Log.h"

// not yet built: the bar's graphics (stripe, colours, the scale and colour changes).

void FeverUI::ActivateTab() {
    engine::Log::Info("FEVER TAB ACTIVATED!");
    tabIsActive = true;
    calls.emplace_back("ActivateTab");
}

void FeverUI::DeactivateTab() {
    engine::Log::Info("FEVER TAB DEACTIVATED!");
    tabIsActive = false;
    calls.emplace_back("DeactivateTab");
}

void FeverUI::FeverModeOn() {
    feverLook_ = true;
    calls.emplace_back("FeverModeOn");
}

void FeverUI::FeverModeOff() {
    feverLook_ = false;
    calls.emplace_back("FeverModeOff");
}

void FeverUI::UpdateProgress(float progress) {
    // A request of 1.4 is stored as 1 and recorded as "UpdateProgress 1.000", so the list shows
    // the clamped value.
    progress_ = std::clamp(progress, 0.0f, 1.0f);
    char text[48];
    std::snprintf(text, sizeof text, "UpdateProgress %.3f", static_cast<double>(progress_));
    calls.emplace_back(text);
}
