#pragma once
// The fever bar over the play view: shown from the first fever step of a zone, filled with the
// fever energy, switched to its fever look while fever runs, emptied as the fever clock runs down.
// Stand-in (not yet built: the bar's graphics, its scale and colour changes): it keeps what the
// game asks of it, so the game and its tests read the bar's state, and logs the two lines the
// bar writes when it is shown and hidden.
#include <string>
#include <vector>

#include "engine/core/Component.h"

class FeverUI : public engine::Component {
public:
    // Shows the bar ("FEVER TAB ACTIVATED!" in the log).
    void ActivateTab();
    // Hides the bar ("FEVER TAB DEACTIVATED!" in the log).
    void DeactivateTab();
    // The bar's fever look on and off.
    void FeverModeOn();
    void FeverModeOff();
    // The stripe's fill, 0 to 1 (clamped).
    void UpdateProgress(float progress);

    bool TabIsActive() const { return tabIsActive; }
    bool FeverLook() const { return feverLook_; }
    float Progress() const { return progress_; }

    bool tabIsActive = false;
    // The operations asked for, in order ("ActivateTab", "UpdateProgress 0.25", ...).
    std::vector<std::string> calls;

private:
    bool feverLook_ = false;
    float progress_ = 0.0f;
};
