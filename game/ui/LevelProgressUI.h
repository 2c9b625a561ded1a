#pragma once
// The level progress bar. Stand-in: counts zones and shown state; the bar is not yet built.
#include <string>
#include <vector>

#include "engine/core/Component.h"

class LevelProgressUI : public engine::Component {
public:
    // Takes its references at the wiring of the game scene.
    void Initialize();
    bool IsInitialized() const { return initialized_; }

    // Shows or hides the bar.
    void ActivateTab();
    void DeactivateTab();
    bool IsShown() const { return shown; }
    // Back to the first zone.
    void ResetProgress();
    // Lights the point of the zone being played.
    void ActivateCurrentPoint();
    // The next zone starts.
    void NextStage();
    bool shown = false;
    int stage = 0;
    int resets = 0;
    int pointsActivated = 0;

private:
    bool initialized_ = false;
};
