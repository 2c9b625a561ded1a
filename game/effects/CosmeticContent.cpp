/*
 * Walks every description in the content library as JSON and throws at the first fault found.
 * Check works out the reachable level count from the game data first, so the level lists must be
 * filled before it runs. The road lists are compared with that count, and the cage template and
 * animals are checked last.
 */
#include "game/effects/CosmeticContent.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "game/data/ContentLoader.h"
#include "game/data/GameData.h"
#include "game/data/TuningLoader.h"

namespace {

[[noreturn]] void Fail(const std::string& file, const std::string& field, const std::string& why) {
    throw ContentError(file + ": " + field + ": " + why);
}

// Every CarRoad entry of a description's tree, with its path for the message.
void CheckRoads(const nlohmann::json& node, const std::string& file, const std::string& path, int reach) {
    if (!node.is_object()) return;
    if (node.contains("components") && node["components"].is_array()) {
        const auto& components = node["components"];
        for (size_t i = 0; i < components.size(); ++i) {
            const auto& c = components[i];
            if (!c.is_object() || c.value("type", "") != "CarRoad") continue;
            for (const char* key : {"roadMainMaterials", "roadSecondaryMaterials"}) {
                // A material list is only demanded when its matching parts are present:
                // roadMainParts calls for roadMainMaterials, and the secondary pair works alike.
                const bool hasParts = c.contains(key == std::string("roadMainMaterials") ? "roadMainParts" : "roadSecondaryParts");
                if (!hasParts) continue;
                // A missing list, or one that is not an array, counts as zero paints and so fails,
                // because the reach is at least 1.
                const size_t have = c.contains(key) && c[key].is_array() ? c[key].size() : 0;
                // With a reach of 12, ten paints fail and the message names indices 0 to 11; extra
                // paints are accepted.
                if (static_cast<int>(have) < reach)
                    Fail(file, path + "components[" + std::to_string(i) + "]." + key,
                         "holds " + std::to_string(have) + " paints; the rotation reaches level indices 0 to " +
                             std::to_string(reach - 1));
            }
        }
    }
    if (node.contains("children") && node["children"].is_array()) {
        const auto& children = node["children"];
        // The path grows with each level, so a nested fault reads like
        // children[2].components[0].roadMainMaterials.
        for (size_t i = 0; i < children.size(); ++i)
            CheckRoads(children[i], file, path + "children[" + std::to_string(i) + "].", reach);
    }
}

}  // namespace

int CosmeticContent::ReachableLevelIndices(const GameData& data) {
    // Lists of 8, 12 and 5 levels give 12; the added 1 keeps the result positive when all three
    // are empty.
    const size_t longest = std::max({data.levels.size(), data.balloonLevels.size(), data.spaceLevels.size(), size_t{1}});
    return static_cast<int>(longest);
}

void CosmeticContent::Check(const GameData& data, const std::string& indexFile) {
    const int reach = ReachableLevelIndices(data);
    engine::DescriptionLibrary& library = ContentLoader::Library();
    for (const std::string& name : library.Names())
        if (const nlohmann::json* description = library.Description(name))
            CheckRoads(*description, engine::DescriptionLibrary::FileName(name), "", reach);
    if (!data.cage) Fail(indexFile, "templates.cage", "the \"SmallStory\" cohort's targets need a cage template");
    if (data.animals.empty()) Fail(indexFile, "templates.animals", "a cage needs at least one animal");
}
