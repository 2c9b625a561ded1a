#pragma once
// The game's shipped content: every template (levels, targets, balls, effects, the characters) is
// one description file under content/, built by the engine's description library with the game's
// components registered by name (ContentFactories). content/content.json names which description
// fills which template field or list of the tuning record, and the physics layers' collision rows.
//
// Load() reads and checks everything once at start and throws ContentError naming the file and the
// field; Apply() then fills a tuning record. Level descriptions stay readable without building
// them (LevelInfoOf), so the main screen can show the next level's picture.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/Description.h"
#include "engine/core/Template.h"
#include "engine/math/Math.h"
#include "game/data/LevelInfo.h"

class ChallengesManager;
class GameData;
namespace engine {
class PhysicsWorld;
}

namespace ContentRules {
struct LevelShape;
}

class ContentLoader {
public:
    static constexpr const char* kIndexFile = "content.json";

    // What a level description says of itself, read without building it (game/data/LevelInfo.h).
    using LevelInfo = ::LevelInfo;

    // Loads and checks the shipped index and every description it names (once per process; later
    // calls return at once unless a test loaded its own folder since). Throws ContentError.
    static void Load();
    // Loads an index text and the descriptions it names from a folder (tests); Apply and the
    // accessors then use it until the next Load. Throws ContentError and keeps the previous content.
    static void LoadFrom(const std::string& indexText, const std::string& indexName,
                         const std::string& contentDir);
    // Fills the record's template fields and lists from the loaded index.
    static void Apply(GameData& data);
    // Every list the level rotation of this record can read holds a template: each environment
    // entry finds a template by name or by its word, the enemy-kind rotation finds its lists, and
    // the onboarding level, a character and the ball templates are set. Throws ContentError
    // naming the tuning file's field.
    static void CheckRotation(const GameData& data, const std::string& tuningFile);
    // Every character index the tuning names is in the catalogue: the level unlocks
    // (whichSkinUnlockOnLevel), the ad offers (unlockableCharactersIDs), girlsSkinIndexes and the
    // challenge goals; and the shop's models (skins) match the playable characters one to one.
    // Throws ContentError naming the file and the field (for a goal: "ChallengesManager" and its
    // field).
    static void CheckCharacters(const GameData& data, const ChallengesManager& challenges, const std::string& tuningFile);
    // The saved lock table's size: no character index can reach it.
    static constexpr int kCatalogueLimit = 10000;
    // Applies the layers' collision rows to a physics world.
    static void ApplyLayers(engine::PhysicsWorld& world);

    // The loaded library (descriptions by name).
    static engine::DescriptionLibrary& Library();
    // The description of a level template, or nullptr for a template that is not a shipped level.
    static const LevelInfo* LevelInfoOf(const engine::TemplateRef& level);
    // Every level checked so far.
    static std::vector<LevelInfo> Levels();
    // The collision rows the index sets: pairs of layers that do not collide.
    static std::vector<std::pair<int, int>> IgnoredLayerPairs();

    // The registry with every game component (built once).
    static const engine::ComponentRegistry& Registry();
};
