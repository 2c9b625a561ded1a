/*
 * Reduces a level to the counts and flags its zone flow depends on and checks them against fixed
 * limits. ShapeOf produces the LevelShape that ValidateLevel reads, so a built level can be held
 * to the same rules as a described one. Both validators stop at the first broken rule, report it
 * through Fail and leave the error text untouched on success.
 */
#include "game/world/ContentRules.h"

#include "game/data/LevelModifier.h"
#include "game/world/Level.h"
#include "game/world/PlayZone.h"
#include "game/world/Target.h"

namespace ContentRules {

namespace {

// Returns false in every case, so a caller can report and leave in one statement. A null error
// pointer is accepted and the message dropped.
bool Fail(std::string* error, const std::string& message) {
    if (error) *error = message;
    return false;
}

}  // namespace

LevelShape ShapeOf(const Level& level, const std::string& name) {
    LevelShape shape;
    shape.name = name;
    for (const auto& z : level.playZones) {
        ZoneShape zone;
        if (const PlayZone* playZone = z.Get()) {
            for (const auto& t : playZone->targets) zone.targets += t ? 1 : 0;
            zone.riseFromWater = playZone->riseFromWater;
        }
        // An empty zone reference is still added, with 0 targets. The zone count and indices
        // therefore match the level's own list, and ValidateLevel rejects that zone by its number.
        shape.zones.push_back(zone);
    }
    shape.playerPositions = static_cast<int>(level.playerPos.size());
    shape.bridges = static_cast<int>(level.bridges.size());
    shape.finalZone = level.finalZone;
    return shape;
}

bool ValidateLevel(const LevelShape& level, std::string* error) {
    const std::string where = "level \"" + level.name + "\"";
    const int zones = static_cast<int>(level.zones.size());
    // An empty level is refused here, before the loop, which would otherwise have nothing to
    // check.
    if (zones < 1 || zones > 3) return Fail(error, where + " has " + std::to_string(zones) + " zones; 1 to 3 are played");
    for (int k = 0; k < zones; ++k) {
        const std::string zone = where + " zone " + std::to_string(k);
        if (level.zones[static_cast<size_t>(k)].targets < 1)
            return Fail(error, zone + " has no target; a zone that plays no target never ends");
        const bool rises = level.zones[static_cast<size_t>(k)].riseFromWater;
        if (k == 0 && rises) return Fail(error, zone + " must not rise from the water: the first zone spawns its targets at once");
        if (k > 0 && !rises) return Fail(error, zone + " must rise from the water: a later zone brings in its bridge as it rises");
    }
    // Play positions and bridges have only lower limits: three zones need at least 3 positions and
    // 2 bridges, a single zone needs no bridge, and extra ones pass.
    if (level.playerPositions < zones)
        return Fail(error, where + " has " + std::to_string(level.playerPositions) + " play positions for " +
                               std::to_string(zones) + " zones");
    if (level.bridges < zones - 1)
        return Fail(error, where + " has " + std::to_string(level.bridges) + " bridges for " + std::to_string(zones) + " zones");
    if (level.finalZone < 1) return Fail(error, where + " has finalZone " + std::to_string(level.finalZone) + "; at least 1");
    return true;
}

bool ValidateLevelModifier(const LevelModifier& modifier, const std::string& name, std::string* error) {
    // An empty override list passes. With entries 3 and 0 the second fails and is reported as
    // index 1.
    for (size_t k = 0; k < modifier.enemiesPerZoneOverriden.size(); ++k)
        if (modifier.enemiesPerZoneOverriden[k] < 1)
            return Fail(error, name + ".enemiesPerZoneOverriden[" + std::to_string(k) + "] is " +
                                   std::to_string(modifier.enemiesPerZoneOverriden[k]) +
                                   "; a zone needs at least 1 enemy or it never ends");
    return true;
}

}  // namespace ContentRules
