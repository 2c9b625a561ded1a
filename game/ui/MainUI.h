#pragma once
// The main screen and its shop button. Stand-in: records the shop-button behaviour; the screen is not yet built.
#include <string>
#include <vector>

#include "engine/core/Component.h"

class MainUI : public engine::Component {
public:
    // Takes its references at the wiring of the game scene.
    void Initialize();
    bool IsInitialized() const { return initialized_; }

    // Turns on the main screen's shop-button behaviour (after a level ends or the batter dies).
    void EnableShopButton();
    int shopButtonEnabled = 0;

private:
    bool initialized_ = false;
};
