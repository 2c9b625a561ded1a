#pragma once
// The game-over and continue screens. Stand-in: only wired; the screens are not yet built.
#include <string>
#include <vector>

#include "engine/core/Component.h"

class GameOverUI : public engine::Component {
public:
    // Takes its references at the wiring of the game scene.
    void Initialize();
    bool IsInitialized() const { return initialized_; }

private:
    bool initialized_ = false;
};
