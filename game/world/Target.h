#pragma once
// A target (ship, balloon, car, castle, dragon). Stand-in: a placeholder that can be broken or
// sent away; hits, health and sinking are not yet built.
#include "engine/core/Component.h"

class Target : public engine::Component {
public:
    // Hits the target still needs.
    int health = 1;

    // Sinks the target at once (a zone that must end).
    void Break();
    bool IsBroken() const { return broken; }
    // The bonus-level ship sails away when the bonus level ends.
    void BonusLevelShipLeave();

    bool broken = false;
    bool leaving = false;
};
