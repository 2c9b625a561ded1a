#pragma once
// A cage with an animal that some targets carry in the "SmallStory" cohort. Stand-in (not yet
// built: the animal and its release motion): records what it is asked.
#include <string>
#include <vector>

#include "engine/core/Component.h"

class Cage : public engine::Component {
public:
    // The target carrying the cage went down: the animal is set free.
    void ReleaseAnimal();

    // --- recorded for tests ---
    std::vector<std::string> calls;
};
