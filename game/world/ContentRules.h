#pragma once
// The rules every shipped level and level modifier must keep for the zone flow to end: the content
// loader and the content tests call these and fail fast on the first broken rule.
#include <string>
#include <vector>

struct LevelModifier;
class Level;

namespace ContentRules {

// What the zone flow needs to know of one zone.
struct ZoneShape {
    int targets = 0;            // target entries that exist
    bool riseFromWater = true;  // the zone's riseFromWater
};

// What the zone flow needs to know of a level, read from its description or a built level.
struct LevelShape {
    std::string name;
    std::vector<ZoneShape> zones;
    int playerPositions = 0;
    int bridges = 0;
    int finalZone = 2;
};

// The shape of a level (for a built level or a test fixture).
LevelShape ShapeOf(const Level& level, const std::string& name);

// False with the level, zone and rule in error when a rule is broken: 1 to 3 zones, each with at
// least one target (a zone that plays no target never ends); one play position per zone; a bridge
// for every zone change; the first zone spawns at once (riseFromWater off) and every later zone
// rises (it brings in the bridge in front of it); finalZone at least 1.
bool ValidateLevel(const LevelShape& level, std::string* error);

// False when an enemiesPerZoneOverriden entry is below 1 (its zone would play no target).
bool ValidateLevelModifier(const LevelModifier& modifier, const std::string& name, std::string* error);

}  // namespace ContentRules
