#pragma once
// Power-ups given at level start, after a death or on bridges. Stand-in: records what the flow
// asks for; no power-up is granted yet.
#include <string>
#include <vector>

#include "engine/core/Component.h"

class PowerUpsManager : public engine::Component {
public:
    // Takes its references at the wiring of the game scene.
    void Initialize();
    bool IsInitialized() const { return initialized_; }

    // The power-up a new attempt starts with after a death.
    void PowerUpAfterDeath();
    // The power-up a level grants at its start, if any.
    void CheckForStartPowerUp();
    // A zone goes under water before it rises: a power-up may wait on the coming bridge.
    void CheckForNextStagePowerUp();

    std::vector<std::string> calls;
    // The offer of a bridge power-up is on screen (the game camera looks at the power-up meanwhile).
    bool powerUpTabShown = false;
    bool IsPowerUpTabShown() const { return powerUpTabShown; }

private:
    bool initialized_ = false;
};
