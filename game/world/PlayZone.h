#pragma once
// One zone of a level and its targets. Stand-in: holds placeholder targets; arrival, rising and
// the sunk-target count are not yet built.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Target;

class PlayZone : public engine::Component {
public:
    // The zone's index in its level.
    int zoneIndex = 0;
    // The zone's targets in order.
    std::vector<engine::Ref<Target>> targets;

    // Destroys the zone's targets (a bonus level replaces them by the bonus ship).
    void KillTargets();
    // Targets not broken and not destroyed.
    int AliveTargetCount() const;
};
