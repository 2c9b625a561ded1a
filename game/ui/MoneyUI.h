#pragma once
// The coin counter. Stand-in: shown state only; the counter is not yet built.
#include <string>
#include <vector>

#include "engine/core/Component.h"

class MoneyUI : public engine::Component {
public:
    // Takes its references at the wiring of the game scene.
    void Initialize();
    bool IsInitialized() const { return initialized_; }

    void ActivateTab();
    void DeactivateTab();
    // Hides the counter after the given seconds of game time.
    void DeactivateTabDelayed(float gameSeconds = 2.0f);
    bool IsShown() const { return shown; }
    bool shown = false;

private:
    engine::Routine HideAfter(float gameSeconds);
    engine::RoutineHandle hideRoutine_;

public:

private:
    bool initialized_ = false;
};
