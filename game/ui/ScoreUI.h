#pragma once
// The score label. Stand-in: only wired; the label is not yet built.
#include <string>
#include <vector>

#include "engine/core/Component.h"

class ScoreUI : public engine::Component {
public:
    // Takes its references at the wiring of the game scene.
    void Initialize();
    bool IsInitialized() const { return initialized_; }

private:
    bool initialized_ = false;
};
