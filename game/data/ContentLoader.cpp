/*
 * Turns a JSON index of description names into template references and fills the tuning record's
 * template fields with them. Load and LoadFrom both parse an index, have Build check it and
 * assemble a complete State, and only then swap that in for the current one, so a failure throws
 * and leaves the earlier content in place. Apply copies the references into a GameData, and
 * CheckRotation and CheckCharacters then test the filled record. The other calls read the current
 * State: some load the shipped content on first use, others just see an empty State until
 * something is loaded.
 */
#include "game/data/ContentLoader.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <variant>

#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Json.h"
#include "engine/platform/Log.h"
#include "engine/platform/Resources.h"
#include "game/characters/ChallengesManager.h"
#include "game/data/ContentFactories.h"
#include "game/data/GameData.h"
#include "game/data/TuningLoader.h"

namespace {

using TemplateField = std::variant<engine::TemplateRef GameData::*, std::vector<engine::TemplateRef> GameData::*>;

// What a listed description must be: a level, a target, a ball, a batter, a character model (the
// shop's), or anything (effects).
enum class Kind { Level, Target, Ball, Batter, Model, Chest, Any };

// Ties one index key to the GameData member it fills and to the check its templates must pass.
struct Binding {
    TemplateField field;
    Kind kind;
};

// The field's spelling serves both as the JSON key and as the member name, so renaming a GameData
// member also renames the key the index must use, and a misspelt field does not compile.
#define ONE(field, kind) {#field, Binding{&GameData::field, Kind::kind}}

// The record's template fields and lists that content fills, with what each must hold.
const std::map<std::string, Binding>& Bindings() {
    // The member's own type picks the variant alternative: a single TemplateRef expects one name
    // in the index, a vector expects an array. Changing a member from one to the other therefore
    // changes the JSON that Build accepts for it.
    static const std::map<std::string, Binding> table = {
        // levels and environments
        ONE(levels, Level), ONE(easyLevels, Level), ONE(carLevels, Level), ONE(balloonLevels, Level),
        ONE(castleLevels, Level), ONE(spaceLevels, Level), ONE(dragonLevels, Level), ONE(forestLevels, Level),
        ONE(desertLevels, Level), ONE(cityLevels, Level), ONE(seaLevels, Level), ONE(allUsedLevels, Level),
        ONE(onboardingLevel, Level), ONE(onboardingBall, Ball),
        // balls and their effects
        ONE(ballTemplate, Ball), ONE(bombTemplate, Ball), ONE(dragonBallTemplate, Ball), ONE(bonusLevelCoinBall, Ball),
        ONE(DEBUG_ballTemplatesList, Ball), ONE(bombHitParticle, Any), ONE(ballPerfectFireTemplate, Any),
        ONE(bossRageBallToken, Any),
        // characters
        ONE(inGamePlayers, Batter), ONE(skins, Model),
        // targets and their effects
        ONE(carComplexes, Target), ONE(balloons, Target), ONE(airShips, Target), ONE(spaceShips, Target),
        ONE(waterSplashes, Any), ONE(smokeOnShipSt1, Any), ONE(smokeOnShipSt2, Any), ONE(smokeOnShipSt3, Any),
        ONE(targetDeathParticleShip, Any), ONE(targetDeathParticleBalloon, Any), ONE(targetDeathParticleCar, Any),
        // bosses
        ONE(bossShips, Target), ONE(bossCars, Target), ONE(bossBalloons, Target), ONE(bossCastles, Target),
        ONE(bossFightDecorations, Any),
        // coins
        ONE(coinTemplate, Any), ONE(coinPickParticle, Any),
        // cages and their animals, the counter hit's marker, flame and target effect
        ONE(cage, Any), ONE(animals, Any), ONE(counterHitTokenTemplate, Any), ONE(counterHitFlame, Any),
        ONE(targetCounterHitParticle, Any),
        // the golden chest
        ONE(goldenChestTemplates, Chest),
        // bonus levels (the bonus ship's model ships as targets/bonus_ship; the bonus levels name it)
        ONE(bonusLevelShipTemplate, Target),
    };
    return table;
}

#undef ONE

// Everything one load produces, replaced as a whole. The library is declared after the registry
// and shapes it works with, so on destruction it goes first.
struct State {
    bool loaded = false;
    bool shipped = false;  // loaded from the shipped index (not a test's folder)
    std::unique_ptr<engine::ComponentRegistry> registry;
    std::unique_ptr<ContentShapes> shapes;
    std::unique_ptr<engine::DescriptionLibrary> library;
    std::map<std::string, std::vector<engine::TemplateRef>> templates;  // field -> templates
    std::map<std::string, bool> isList;
    // Layer pairs that must not collide, each number already checked to lie in 0 to 31.
    std::vector<std::pair<int, int>> ignored;
    // Keyed by the template's address, so a lookup needs a reference to the very template object
    // this load recorded.
    std::map<const engine::Template*, ContentLoader::LevelInfo> levelInfo;
};

// Created on first use with loaded false, which is what the lazy loading in Apply, Library and
// Registry tests.
State& Current() {
    static State state;
    return state;
}

// Builds messages such as "index: templates.levels[2]: must be a description name". An empty field
// drops the middle part, for faults that concern the whole file.
[[noreturn]] void Fail(const std::string& file, const std::string& field, const std::string& why) {
    throw ContentError(file + ": " + (field.empty() ? why : field + ": " + why));
}

// The component types at a description's root (following "template" includes).
std::vector<std::string> RootTypes(engine::DescriptionLibrary& library, const std::string& name) {
    std::vector<std::string> out;
    const engine::json* d = library.Description(name);
    // Follows the chain of includes, collecting types from every description on the way. The limit
    // of 16 ends the walk when descriptions include each other in a circle, and a name without a
    // description ends it through the null pointer.
    for (int depth = 0; d && depth < 16; ++depth) {
        if (d->contains("components") && (*d)["components"].is_array())
            for (const auto& c : (*d)["components"])
                if (c.is_object() && c.contains("type") && c["type"].is_string()) out.push_back(c["type"].get<std::string>());
        if (!d->contains("template") || !(*d)["template"].is_string()) break;
        d = library.Description((*d)["template"].get<std::string>());
    }
    return out;
}

// Gives the component type that must be at the root of a template of this kind. Null means that no
// check is made.
const char* KindComponent(Kind kind) {
    switch (kind) {
        case Kind::Level: return "Level";
        case Kind::Target: return "Target";
        case Kind::Ball: return "Ball";
        case Kind::Batter: return "Boy";  // or a BatterRig, which builds one
        case Kind::Model: return "CharacterModel";
        case Kind::Chest: return "GoldenChestAnimator";
        case Kind::Any: return nullptr;
    }
    return nullptr;
}

// Assembles a State without touching the current one, and throws ContentError at the first fault
// in the index. The source supplies a description's text by name, which lets shipped content and a
// plain folder share all the checks.
std::unique_ptr<State> Build(const engine::json& index, const std::string& indexName,
                             engine::DescriptionLibrary::TextSource source) {
    auto next = std::make_unique<State>();
    next->registry = std::make_unique<engine::ComponentRegistry>();
    next->shapes = std::make_unique<ContentShapes>();
    // The factories record level and zone shapes as entries are read, so the shapes must exist and
    // the factories be registered before the first template is requested below.
    RegisterGameComponents(*next->registry, *next->shapes);
    next->library = std::make_unique<engine::DescriptionLibrary>(*next->registry, std::move(source));

    if (!index.is_object()) Fail(indexName, "", "must hold one JSON object");
    // Refusing unknown keys turns a misspelt section into an error instead of silently ignoring
    // it. Keys that start with "//" pass, so the index can carry remarks.
    for (auto it = index.begin(); it != index.end(); ++it)
        if (it.key() != "templates" && it.key() != "ignoreLayerCollisions" && it.key() != "layerNames" &&
            it.key().rfind("//", 0) != 0)
            Fail(indexName, it.key(), "unknown key (templates, layerNames, ignoreLayerCollisions)");

    // Layers: names for people, and the pairs that pass through each other.
    if (index.contains("ignoreLayerCollisions")) {
        const engine::json& pairs = index["ignoreLayerCollisions"];
        if (!pairs.is_array()) Fail(indexName, "ignoreLayerCollisions", "must be an array of [layer, layer] pairs");
        for (size_t i = 0; i < pairs.size(); ++i) {
            const engine::json& p = pairs[i];
            const std::string field = "ignoreLayerCollisions[" + std::to_string(i) + "]";
            // The order of these tests matters: array and size come before the elements are
            // indexed, and the integer test before they are read as int. [3, 31] passes, while [3,
            // 32] and [3] are refused.
            if (!p.is_array() || p.size() != 2 || !p[0].is_number_integer() || !p[1].is_number_integer() ||
                p[0].get<int>() < 0 || p[0].get<int>() > 31 || p[1].get<int>() < 0 || p[1].get<int>() > 31)
                Fail(indexName, field, "must be a pair of layers from 0 to 31");
            next->ignored.emplace_back(p[0].get<int>(), p[1].get<int>());
        }
    }
    // Only the shape is checked. The names are for readers of the index and are not stored.
    if (index.contains("layerNames") && !index["layerNames"].is_object())
        Fail(indexName, "layerNames", "must map layer numbers to names");

    // The section is required, but it may be empty; fields it leaves out are simply not touched by
    // Apply.
    if (!index.contains("templates") || !index["templates"].is_object()) Fail(indexName, "templates", "must be an object");
    const auto& bindings = Bindings();
    for (auto it = index["templates"].begin(); it != index["templates"].end(); ++it) {
        const std::string field = "templates." + it.key();
        // Remarks are skipped before the lookup, which would otherwise refuse them as unknown
        // fields.
        if (it.key().rfind("//", 0) == 0) continue;
        const auto b = bindings.find(it.key());
        if (b == bindings.end()) Fail(indexName, field, "is not a template field of the tuning record");
        const bool list = std::holds_alternative<std::vector<engine::TemplateRef> GameData::*>(b->second.field);
        // A single name becomes a list of one, so the loop below handles both forms.
        std::vector<std::string> names;
        if (list) {
            if (!it->is_array()) Fail(indexName, field, "must be an array of description names");
            for (size_t i = 0; i < it->size(); ++i) {
                if (!(*it)[i].is_string()) Fail(indexName, field + "[" + std::to_string(i) + "]", "must be a description name");
                names.push_back((*it)[i].get<std::string>());
            }
        } else {
            if (!it->is_string()) Fail(indexName, field, "must be a description name");
            names.push_back(it->get<std::string>());
        }
        std::vector<engine::TemplateRef> refs;
        for (size_t i = 0; i < names.size(); ++i) {
            const std::string where = list ? field + "[" + std::to_string(i) + "]" : field;
            engine::TemplateRef ref;
            // The library's error is rethrown with the index entry that asked for the description,
            // such as templates.levels[1], so the message names both ends of the broken link.
            try {
                ref = next->library->Template(names[i]);
            } catch (const engine::DescriptionError& e) {
                throw ContentError(indexName + ": " + where + ": " + e.what());
            }
            if (const char* type = KindComponent(b->second.kind)) {
                const auto types = RootTypes(*next->library, names[i]);
                // A batter may carry either a Boy or a BatterRig at its root, so a rig excuses the
                // missing Boy.
                const bool rig = b->second.kind == Kind::Batter &&
                                 std::find(types.begin(), types.end(), "BatterRig") != types.end();
                if (!rig && std::find(types.begin(), types.end(), type) == types.end())
                    Fail(indexName, where, "\"" + names[i] + "\" has no " + type + " at its root");
            }
            refs.push_back(std::move(ref));
        }
        // Order and repeats are kept as the index lists them. An empty array is stored too, and
        // Apply will then empty that list in the record.
        next->templates[it.key()] = std::move(refs);
        next->isList[it.key()] = list;
    }

    // Runs after the template loop because the shapes are filled only while descriptions are read.
    // It covers the levels recorded during that reading and indexes each by its template's
    // address.
    for (const auto& [file, level] : next->shapes->levels) {
        engine::TemplateRef ref = next->library->Template(file);
        ContentLoader::LevelInfo info;
        info.name = ref->name;
        info.file = file;
        info.zoneSprite = level.zoneSprite;
        info.zones = static_cast<int>(level.shape.zones.size());
        info.finalZone = level.shape.finalZone;
        info.isDragonLevel = level.isDragonLevel;
        info.IsXMasLevel = level.IsXMasLevel;
        next->levelInfo[ref.get()] = info;
    }
    // Set last, so only a State that passed every check counts as loaded.
    next->loaded = true;
    return next;
}

// Moving the State moves its pointers, not the objects they own, so the registry, shapes and
// library stay at the same addresses and their links to each other survive the swap.
void Install(std::unique_ptr<State> next) {
    // Templates already handed out keep their own trees, so replacing the state is safe.
    Current() = std::move(*next);
}

}  // namespace

void ContentLoader::Load() {
    // Repeated calls cost nothing once the shipped content is in. Content from LoadFrom leaves
    // shipped false, so a later Load replaces it with the shipped set.
    if (Current().loaded && Current().shipped) return;
    const auto text = engine::Resources::LoadText(kIndexFile);
    if (!text) throw ContentError(std::string(kIndexFile) + ": the shipped content file is missing or unreadable");
    std::string why;
    const auto index = engine::ParseJson(*text, &why);
    if (!index) throw ContentError(std::string(kIndexFile) + ": " + why);
    Install(Build(*index, kIndexFile, [](const std::string& name) {
        return engine::Resources::LoadText(engine::DescriptionLibrary::FileName(name));
    }));
    // Build leaves this false for both callers, so it has to be set here, after Install has put
    // the new State in place.
    Current().shipped = true;
    engine::Log::Info("Content loaded from " + std::string(kIndexFile) + ": " +
                      std::to_string(Current().library->Names().size()) + " descriptions");
}

void ContentLoader::LoadFrom(const std::string& indexText, const std::string& indexName, const std::string& contentDir) {
    std::string why;
    const auto index = engine::ParseJson(indexText, &why);
    if (!index) throw ContentError(indexName + ": " + why);
    // The folder is captured by value because the library takes over this function, which must not
    // refer to the caller's string after LoadFrom returns.
    Install(Build(*index, indexName, [contentDir](const std::string& name) -> std::optional<std::string> {
        // A refused name gives the same answer as a file that cannot be opened: no text. An empty
        // file differs, since it yields an empty string.
        if (!engine::Resources::IsSafeName(name)) return std::nullopt;
        std::ifstream in(contentDir + "/" + engine::DescriptionLibrary::FileName(name), std::ios::binary);
        if (!in) return std::nullopt;
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }));
}

// Overwrites only the fields the index lists and leaves the others as they were. Content already
// loaded is used as it is, including a set from LoadFrom.
void ContentLoader::Apply(GameData& data) {
    if (!Current().loaded) Load();
    const auto& bindings = Bindings();
    for (const auto& [field, refs] : Current().templates) {
        // The lookup cannot fail, because Build stores only fields it found in this same table.
        const Binding& b = bindings.at(field);
        if (auto* list = std::get_if<std::vector<engine::TemplateRef> GameData::*>(&b.field))
            data.**list = refs;
        else
            data.*std::get<engine::TemplateRef GameData::*>(b.field) = refs.empty() ? nullptr : refs.front();
    }
}

// Checks that each list the level order can draw on has a template. Call it after Apply, since it
// reads the lists from the record and not from the loaded State.
void ContentLoader::CheckRotation(const GameData& data, const std::string& tuningFile) {
    auto require = [&](const std::vector<engine::TemplateRef>& list, const std::string& name, const std::string& because) {
        if (list.empty()) Fail(tuningFile, because, "needs at least one template in " + name + " (" + kIndexFile + ")");
    };
    for (size_t i = 0; i < data.environmentsOrder.size(); ++i) {
        const std::string& entry = data.environmentsOrder[i];
        const std::string field = "environmentsOrder[" + std::to_string(i) + "]";
        // An entry that contains the name of a template in allUsedLevels points at that level
        // directly, so it needs no environment list.
        const bool named = std::any_of(data.allUsedLevels.begin(), data.allUsedLevels.end(), [&](const engine::TemplateRef& t) {
            return t && entry.find(t->name) != std::string::npos;
        });
        if (named) continue;
        auto has = [&](const char* word) { return entry.find(word) != std::string::npos; };
        // The first matching word wins, so an entry holding both "city" and "forest" asks for
        // cityLevels. The match is case-sensitive, and an entry with none of these words falls
        // back to seaLevels.
        if (has("city") || has("cars")) require(data.cityLevels, "cityLevels", field);
        else if (has("desert")) require(data.desertLevels, "desertLevels", field);
        else if (has("forest")) require(data.forestLevels, "forestLevels", field);
        else if (has("space")) require(data.spaceLevels, "spaceLevels", field);
        else require(data.seaLevels, "seaLevels", field);
    }
    // Without an order, three general lists are needed. With one, four environment lists are
    // needed even if no entry mentions them; spaceLevels is required only when an entry asks for
    // it.
    if (data.environmentsOrder.empty()) {
        require(data.levels, "levels", "environmentsOrder");
        require(data.balloonLevels, "balloonLevels", "environmentsOrder");
        require(data.carLevels, "carLevels", "environmentsOrder");
    } else {
        require(data.cityLevels, "cityLevels", "environmentsOrder (the next level's picture)");
        require(data.desertLevels, "desertLevels", "environmentsOrder (the next level's picture)");
        require(data.forestLevels, "forestLevels", "environmentsOrder (the next level's picture)");
        require(data.seaLevels, "seaLevels", "environmentsOrder (the next level's picture)");
    }
    require(data.levels, "levels", "the bonus levels");
    require(data.easyLevels, "easyLevels", "easyLevelCap");
    // An empty dragon list is accepted as long as the switch is off.
    if (data.dragonLevelsEnabled) require(data.dragonLevels, "dragonLevels", "dragonLevelsEnabled");
    if (!data.onboardingLevel) Fail(tuningFile, "isOnBoardingLevel", std::string("needs templates.onboardingLevel in ") + kIndexFile);
    require(data.inGamePlayers, "inGamePlayers", "the characters");
    if (!data.ballTemplate || !data.bombTemplate || !data.dragonBallTemplate)
        Fail(kIndexFile, "templates", "ballTemplate, bombTemplate and dragonBallTemplate must be set");
}

// Checks every character index in the tuning lists and the challenges against the catalogue. Like
// CheckRotation, it needs a record that Apply has filled.
void ContentLoader::CheckCharacters(const GameData& data, const ChallengesManager& challenges,
                                    const std::string& tuningFile) {
    const int count = static_cast<int>(data.inGamePlayers.size());
    if (count == 0) Fail(kIndexFile, "templates.inGamePlayers", "the catalogue holds no character");
    // One index picks both the shop model and the playable character, so lists of different
    // lengths would leave some index with only one of the two.
    if (data.skins.size() != data.inGamePlayers.size())
        Fail(kIndexFile, "templates.skins",
             "holds " + std::to_string(data.skins.size()) + " models for " + std::to_string(count) +
                 " characters; the shop's models and the playable characters share one index space");
    // The smaller of the two bounds applies. With 5 characters and a catalogue limit of at least
    // 5, indices 0 to 4 pass, while 5 and -1 are refused.
    const int limit = std::min(count, static_cast<int>(kCatalogueLimit));
    auto check = [&](const std::string& file, const std::string& field, int index) {
        if (index >= 0 && index < limit) return;
        Fail(file, field,
             "character " + std::to_string(index) + " is not in the catalogue (templates.inGamePlayers in " + kIndexFile +
                 " holds indices 0 to " + std::to_string(limit - 1) + ")");
    };
    // Names the exact element at fault, such as girlsSkinIndexes[2]. An empty list passes.
    auto checkList = [&](const std::string& name, const std::vector<int>& list) {
        for (size_t i = 0; i < list.size(); ++i) check(tuningFile, name + "[" + std::to_string(i) + "]", list[i]);
    };
    checkList("whichSkinUnlockOnLevel", data.whichSkinUnlockOnLevel);
    checkList("unlockableCharactersIDs", data.unlockableCharactersIDs);
    checkList("girlsSkinIndexes", data.girlsSkinIndexes);
    for (const auto& [field, index] : challenges.CharacterIndices()) check("ChallengesManager", field, index);
}

// Only switches collisions off: pairs not listed keep whatever setting the world has. It does not
// load anything, so before a load it changes nothing.
void ContentLoader::ApplyLayers(engine::PhysicsWorld& world) {
    for (const auto& [a, b] : Current().ignored) world.SetLayerCollision(a, b, false);
}

// The reference lasts until the next Load or LoadFrom that installs a new State, since that
// destroys this library. Fetch it again after reloading.
engine::DescriptionLibrary& ContentLoader::Library() {
    if (!Current().loaded) Load();
    return *Current().library;
}

// Returns null for an empty reference and for a template not recorded as a level in the current
// State. The pointer leads into that State, so do not keep it across a reload.
const ContentLoader::LevelInfo* ContentLoader::LevelInfoOf(const engine::TemplateRef& level) {
    if (!level) return nullptr;
    const auto it = Current().levelInfo.find(level.get());
    return it == Current().levelInfo.end() ? nullptr : &it->second;
}

std::vector<ContentLoader::LevelInfo> ContentLoader::Levels() {
    std::vector<LevelInfo> out;
    for (const auto& [t, info] : Current().levelInfo) out.push_back(info);
    // The map is ordered by address, which can differ from run to run; sorting by file gives
    // callers a stable order.
    std::sort(out.begin(), out.end(), [](const LevelInfo& a, const LevelInfo& b) { return a.file < b.file; });
    return out;
}

// Returns a copy, empty when nothing has been loaded, because this call does not trigger a load.
std::vector<std::pair<int, int>> ContentLoader::IgnoredLayerPairs() { return Current().ignored; }

// Loads on first use, and the reference has the same lifetime as the one from Library.
const engine::ComponentRegistry& ContentLoader::Registry() {
    if (!Current().loaded) Load();
    return *Current().registry;
}
