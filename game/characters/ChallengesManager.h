#pragma once
// Challenge checks that unlock characters. Stand-in: records which check ran; the conditions are not yet built.
#include <string>
#include <vector>

#include "engine/core/Component.h"

class ChallengesManager : public engine::Component {
public:
    // Takes its references at the wiring of the game scene.
    void Initialize();
    bool IsInitialized() const { return initialized_; }

    void CheckChallenges();
    void Check2DaysInARow();
    void Check7DaysInARow();
    void CheckDied10Times();
    void CheckPlay15Games();
    std::vector<std::string> calls;

private:
    bool initialized_ = false;
};
