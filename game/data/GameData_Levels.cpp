// GameData: which level template and enemy kind the next attempt uses, and the dragon offer.
#include <algorithm>

#include "engine/platform/Log.h"
#include "game/data/GameData.h"
#include "game/world/MathHelper.h"

namespace {

// The search is case-sensitive and finds the word anywhere, so "old_city_2" matches "city" but
// "City" does not.
bool Contains(const std::string& text, const char* word) { return text.find(word) != std::string::npos; }

// A template matches an environment entry when the entry contains the template's name.
bool AnyMatches(const std::vector<engine::TemplateRef>& list, const std::string& entry) {
    return std::any_of(list.begin(), list.end(), [&](const engine::TemplateRef& t) {
        // Null references are skipped. So are empty names, because an empty string is found at
        // position 0 of any text and such a template would match every entry.
        return t && !t->name.empty() && entry.find(t->name) != std::string::npos;
    });
}

// Any index is accepted, negative or past the end, and wraps round the list. Callers must handle
// the null that comes back for an empty list.
engine::TemplateRef At(const std::vector<engine::TemplateRef>& list, int index, const char* listName) {
    if (list.empty()) {
        engine::Log::Error(std::string("GameData: the level list ") + listName + " is empty");
        return nullptr;
    }
    const int n = static_cast<int>(list.size());
    // The remainder in C++ keeps the sign of the dividend, hence the second step: with n = 5,
    // index -1 gives -1, then 4, then 4, while index 7 gives 2, then 7, then 2.
    return list[static_cast<std::size_t>(((index % n) + n) % n)];
}

engine::TemplateRef Any(const std::vector<engine::TemplateRef>& list, const char* listName) {
    // The empty case goes through At only to share its error message and null result; RandomIndex
    // is then never asked for an index into nothing.
    if (list.empty()) return At(list, 0, listName);
    return list[static_cast<std::size_t>(MathHelper::RandomIndex(static_cast<int>(list.size())))];
}

}  // namespace

namespace {
// The result of Classify for one environment entry. levelType points at one of GameData's
// constants, so there is nothing to free.
struct Classified {
    const char* levelType;
    int enemies;
};

// The order of the tests decides when an entry fits several kinds: "city_forest" is a cars entry
// because the city test comes first. Whatever matches nothing falls through to ships, so a
// misspelt entry still yields a playable kind.
Classified Classify(const GameData& data, const std::string& entry) {
    if (Contains(entry, "city") || Contains(entry, "cars") || AnyMatches(data.cityLevels, entry))
        return {GameData::LevelTypeCars, GameData::IsCars};
    if (Contains(entry, "desert") || AnyMatches(data.desertLevels, entry) || Contains(entry, "forest") ||
        AnyMatches(data.forestLevels, entry))
        return {GameData::LevelTypeBalloons, GameData::IsFlying};
    // Space shares IsFlying with the balloon levels, so only levelType tells the two apart.
    if (Contains(entry, "space") || AnyMatches(data.spaceLevels, entry))
        return {GameData::LevelTypeSpaceships, GameData::IsFlying};
    return {GameData::LevelTypeShips, GameData::IsShips};
}
}  // namespace

// Works in one of two modes. Without an environment order it replays the block cycle from level 0
// and ignores both arguments; with one it classifies the entries at the two indices. When
// newEnemiesEnabled is off, all fields keep their former values.
void GameData::CalculateCurrentEnemies(int envIdx, int nextEnvIdx) {
    if (!newEnemiesEnabled) return;
    const int level = Level();
    // The lower bound of 1 keeps the loop below finite and the divisions further down away from
    // zero.
    const int x = std::max(1, levelTypeChangeEveryXLevel);

    if (environmentsOrder.empty()) {
        // Blocks of x levels cycle ships -> balloons -> cars.
        int kind = IsShips;
        levelType = LevelTypeShips;
        nextZoneLevelType = LevelTypeBalloons;
        // The loop counts the blocks again from the start, so the counters must begin at zero;
        // otherwise a second call at the same level would advance them twice.
        shipLevelsIndexCounter = balloonLevelCounterIndex = spaceLevelCounterIndex = castleLevelCounterIndex = 0;
        int r = level;
        // One pass for each finished block. With x = 5 and level 12, r goes 12, 7, 2 and the kind
        // goes ships, balloons, cars; the ship counter ends at 1 and zoneLevelIndex at 2.
        while (r >= x) {
            r -= x;
            if (kind == IsShips) {
                kind = IsFlying;
                levelType = LevelTypeBalloons;
                nextZoneLevelType = LevelTypeCars;
            } else if (kind == IsFlying) {
                kind = IsCars;
                levelType = LevelTypeCars;
                nextZoneLevelType = LevelTypeShips;
                // The ship counter moves on as the cars block begins, not when ships return.
                // During that block the next zone is ships, and NextShipLevelTemplate can already
                // read the right index. The balloon counter likewise moves as the ships block
                // begins.
                shipLevelsIndexCounter += 1;
            } else {
                kind = IsShips;
                levelType = LevelTypeShips;
                nextZoneLevelType = LevelTypeBalloons;
                balloonLevelCounterIndex += 1;
            }
        }
        zoneLevelIndex = r;
        shipLevelsIndexCounter = std::max(0, shipLevelsIndexCounter);
        balloonLevelCounterIndex = std::max(0, balloonLevelCounterIndex);
        currentEnemies = kind;
        return;
    }

    const int n = static_cast<int>(environmentsOrder.size());
    // A negative index means "work it out from the level": with x = 5 and level 12 the current
    // zone is 2 and the next is 3. With three entries, zone 3 wraps to entry 0.
    if (envIdx < 0) envIdx = level / x;
    if (nextEnvIdx < 0) nextEnvIdx = envIdx + 1;
    const auto& current = environmentsOrder[static_cast<std::size_t>(((envIdx % n) + n) % n)];
    const auto& next = environmentsOrder[static_cast<std::size_t>(((nextEnvIdx % n) + n) % n)];
    const Classified now = Classify(*this, current);
    levelType = now.levelType;
    currentEnemies = now.enemies;
    nextZoneLevelType = Classify(*this, next).levelType;
    // Position inside the block, from 0 to x - 1. The ship and balloon counters are not touched in
    // this mode.
    zoneLevelIndex = ((level % x) + x) % x;
}

// Changes only the current kind, leaving the next zone and zoneLevelIndex alone. Call it after
// CalculateCurrentEnemies, which would overwrite both fields.
void GameData::SetForcedSpaceLevel() {
    currentEnemies = IsFlying;
    levelType = LevelTypeSpaceships;
}

engine::TemplateRef GameData::GetLevelByZoneIdx(int zoneIdx) const {
    if (environmentsOrder.empty()) return At(seaLevels, 0, "seaLevels");
    const int n = static_cast<int>(environmentsOrder.size());
    const auto& entry = environmentsOrder[static_cast<std::size_t>(((zoneIdx % n) + n) % n)];
    // A template named in the entry takes precedence over the keywords below. If the entry
    // contains several names, the first in list order wins.
    for (const auto& t : allUsedLevels)
        if (t && !t->name.empty() && entry.find(t->name) != std::string::npos) return t;
    // With only a keyword to go by, the template is drawn at random, so two calls for the same
    // zone can return different ones.
    if (Contains(entry, "city") || Contains(entry, "cars")) return Any(cityLevels, "cityLevels");
    if (Contains(entry, "desert")) return Any(desertLevels, "desertLevels");
    if (Contains(entry, "forest")) return Any(forestLevels, "forestLevels");
    if (Contains(entry, "space")) return Any(spaceLevels, "spaceLevels");
    return Any(seaLevels, "seaLevels");
}

// With an environment order the zone index is the one CalculateCurrentEnemies derives by default,
// and currentLevelIndex stays as it was. Without one, the ship counter that method computed picks
// the template, and the index is recorded.
engine::TemplateRef GameData::CurrentLevelTemplate() {
    if (!environmentsOrder.empty()) return GetLevelByZoneIdx(Level() / std::max(1, levelTypeChangeEveryXLevel));
    // A size of at least 1 avoids a remainder by zero; for an empty list At then logs the error
    // and returns null.
    const int size = std::max<int>(1, static_cast<int>(levels.size()));
    currentLevelIndex = DEBUG_freezeEnvIndex ? DB_envIndex : shipLevelsIndexCounter % size;
    return At(levels, currentLevelIndex, "levels");
}

engine::TemplateRef GameData::CurrentEasyLevelTemplate() const {
    // The frozen index refers to the main levels list, not to the easy one.
    if (DEBUG_freezeEnvIndex) return At(levels, DB_envIndex, "levels");
    // The level number wraps over the easy list: with 5 templates level 7 uses the second.
    return At(easyLevels, Level() - 1, "easyLevels");
}

// Relies on the counter left by CalculateCurrentEnemies, so that must have run for the present
// level. The chosen index is recorded in currentLevelIndex, except when the debug index is frozen.
engine::TemplateRef GameData::CurrentBalloonLevelTemplate() {
    if (DEBUG_freezeEnvIndex) return At(levels, DB_envIndex, "levels");
    const int size = std::max<int>(1, static_cast<int>(balloonLevels.size()));
    currentLevelIndex = balloonLevelCounterIndex % size;
    return At(balloonLevels, currentLevelIndex, "balloonLevels");
}

engine::TemplateRef GameData::CurrentSpaceLevelTemplate() {
    if (DEBUG_freezeEnvIndex) return At(levels, DB_envIndex, "levels");
    const int size = std::max<int>(1, static_cast<int>(spaceLevels.size()));
    currentLevelIndex = spaceLevelCounterIndex % size;
    return At(spaceLevels, currentLevelIndex, "spaceLevels");
}

// This draw and the three below are made afresh on each call and recorded nowhere; a caller that
// needs the same template twice must keep the result.
engine::TemplateRef GameData::CurrentCarLevelTemplate() const { return Any(carLevels, "carLevels"); }
engine::TemplateRef GameData::CurrentCastleLevelTemplate() const { return Any(castleLevels, "castleLevels"); }
engine::TemplateRef GameData::CurrentDragonLevelTemplate() const { return Any(dragonLevels, "dragonLevels"); }
engine::TemplateRef GameData::SpaceLevelTemplate() const { return Any(spaceLevels, "spaceLevels"); }

engine::TemplateRef GameData::NextShipLevelTemplate() const {
    return At(levels, DEBUG_freezeEnvIndex ? DB_envIndex : shipLevelsIndexCounter, "levels");
}

engine::TemplateRef GameData::NextBalloonLevelTemplate() const {
    return At(balloonLevels, balloonLevelCounterIndex, "balloonLevels");
}

// Without an environment order this trusts nextZoneLevelType from the last
// CalculateCurrentEnemies; with one it works from Level() directly. It takes fixed templates
// rather than random ones, so repeated calls at one level agree.
engine::TemplateRef GameData::NextZoneLevelTemplate() const {
    if (environmentsOrder.empty()) {
        if (nextZoneLevelType == LevelTypeCars) return At(carLevels, 0, "carLevels");
        if (nextZoneLevelType == LevelTypeBalloons) return NextBalloonLevelTemplate();
        return NextShipLevelTemplate();
    }
    const int n = static_cast<int>(environmentsOrder.size());
    // The zone after the current one: with blocks of 5, level 12 is in zone 2, so this gives 3.
    const int index = Level() / std::max(1, levelTypeChangeEveryXLevel) + 1;
    const auto& entry = environmentsOrder[static_cast<std::size_t>(((index % n) + n) % n)];
    if (Contains(entry, "city") || Contains(entry, "cars")) return At(cityLevels, 0, "cityLevels");
    if (Contains(entry, "desert")) return At(desertLevels, 0, "desertLevels");
    if (Contains(entry, "forest")) return At(forestLevels, 0, "forestLevels");
    return At(seaLevels, 0, "seaLevels");  // a space entry shows the first sea level too
}

// Not a pure query: it may correct the stored dragon level before answering.
bool GameData::IsDragonLevelAvailable() {
    const int level = Level();
    // A record ahead of the current level is pulled back to it. lastDragon is read afterwards so
    // that the checks below use the corrected value.
    if (userData.lastCompletedDragonLevel > level) SetLastCompletedDragonLevel(level);
    const int lastDragon = userData.lastCompletedDragonLevel;
    // Without looping, the offer stands only until a first dragon level has been completed.
    if (!(dragonLevelOfferLooped || lastDragon == 0)) return false;
    if (!dragonLevelsEnabled || dragonLevelRejected) return false;
    // The test for less than 1 must come first, as it guards the remainder against zero. With an
    // interval of 10, levels 10 and 20 qualify, but not one whose dragon level is already
    // completed.
    if (dragonLevelEveryXGames < 1 || level % dragonLevelEveryXGames != 0 || level == lastDragon) return false;
    // An unset callback counts as not loaded. It is asked last, once all the cheaper conditions
    // hold.
    return isBossFightRVLoaded && isBossFightRVLoaded();
}
