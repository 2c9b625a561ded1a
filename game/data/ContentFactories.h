#pragma once
// The factories of every game component that content descriptions may carry. Each reads the
// component's public template fields by their own names ("pushVector", "ballSpawnPositions", ...):
// numbers, switches, texts and vectors as they are, scene points and parts as node paths,
// templates as description names, materials as colours.
#include <functional>
#include <map>
#include <string>

#include "engine/content/ComponentRegistry.h"
#include "game/world/ContentRules.h"

namespace engine {
struct NodeDesc;
}

// What the factories learn of the levels while descriptions are checked.
struct ContentShapes {
    // Zones by node, as their PlayZone entries say.
    std::map<const engine::NodeDesc*, ContentRules::ZoneShape> zones;
    // Levels by description file, with the fields the main screen reads.
    struct Level {
        ContentRules::LevelShape shape;
        std::string zoneSprite;
        bool isDragonLevel = false;
        bool IsXMasLevel = false;
    };
    std::map<std::string, Level> levels;
};

// Registers Level, PlayZone, Target, Bridge, Ball, Boy, BatterRig (a character's whole batter),
// Border and Shrederer; level and zone
// shapes are recorded into `shapes` as their entries are read.
void RegisterGameComponents(engine::ComponentRegistry& registry, ContentShapes& shapes);

// True when the node (or the tree it includes) carries a component of that type.
bool NodeHasComponent(const engine::NodeDesc& node, const std::string& type);
