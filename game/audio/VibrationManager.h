#pragma once
// Haptic pulses per game event. Stand-in: records the pulses; the haptics backend is not yet built.
#include <string>
#include <vector>

#include "engine/core/Component.h"

class VibrationManager : public engine::Component {
public:
    // Takes its references at the wiring of the game scene.
    void Initialize();
    bool IsInitialized() const { return initialized_; }

    // Pulses the flow asks for.
    void Tap();
    void Hurt();
    void LevelPassed();
    void LevelFail();
    // A target went down.
    void VibrateShipBroke();
    // A light pulse when a ball is struck.
    void VibrateHit();
    // A perfect hit, a hit in fever, a power-up taking effect; a coin collected.
    void VibratePerfect();
    void VibrateCoin();
    std::vector<std::string> calls;

private:
    bool initialized_ = false;
};
