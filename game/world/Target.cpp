#include "game/world/Target.h"

#include "engine/core/Object.h"

void Target::Break() {
    // not yet built: the sinking animation and the zone's count of sunk targets.
    broken = true;
    health = 0;
    GetObject().SetActive(false);
}

void Target::BonusLevelShipLeave() {
    // not yet built: the ship's departure.
    leaving = true;
}
