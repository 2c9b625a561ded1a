/*
 * Copies JSON members onto GameData fields through a table that pairs each field's name with a
 * pointer to that field. Load reads the text and hands it to Apply, which parses it, looks up each
 * key and passes the value to ApplyOne, where the field's C++ type picks the reader and the type
 * check. Fields are written straight into the caller's object, so an error partway leaves the
 * earlier ones changed. Validate runs last because its rules compare fields with each other. The
 * readers pass a path such as levelModifiers[1].levelCap down to Fail, which puts it in the
 * message.
 */
#include "game/data/TuningLoader.h"

#include <map>
#include <variant>

#include "engine/platform/Json.h"
#include "engine/platform/Log.h"
#include "engine/platform/Resources.h"
#include "game/data/GameData.h"

namespace {

using Binding = std::variant<bool GameData::*, int GameData::*, float GameData::*, std::string GameData::*,
                             std::vector<float> GameData::*, std::vector<int> GameData::*,
                             std::vector<std::string> GameData::*, engine::Vector3 GameData::*,
                             engine::Vector4 GameData::*, std::vector<LevelModifier> GameData::*>;

// The # operator makes the JSON key from the member's own name: TUNE(speedCap) becomes
// {"speedCap", &GameData::speedCap}. Renaming a member in GameData therefore renames its key, and
// a content file with the old key is then refused as unknown. The member's type must be one of the
// alternatives in Binding, or the table does not compile.
#define TUNE(field) {#field, &GameData::field}

// The tuning fields content may set: scene values and playable overrides. Run state, references
// and templates are not tuning and are not listed.
const std::map<std::string, Binding>& Bindings() {
    // Built on the first call and shared by later ones, so the returned reference stays good while
    // the program runs. The map is ordered by key, and TunableFields hands the names out in that
    // order, capitals before small letters: ContinueEnabled comes before adIconAndroid.
    static const std::map<std::string, Binding> table = {
        // level modifiers
        TUNE(levelModifiers), TUNE(loopLastXModifiers),
        // fever
        TUNE(FeverEnabled), TUNE(feverTimer), TUNE(maxEnergyCounter), TUNE(feverNeedBallsPercent),
        TUNE(ballsForFeverOverride), TUNE(feverSkyColor), TUNE(skyBackgroundMaterialOnFever),
        TUNE(maxSpeedUpOnFeverBeforeFullBar), TUNE(energySpeedModifier),
        // levels and environments
        TUNE(environmentsOrder), TUNE(levelTypeChangeEveryXLevel), TUNE(newEnemiesEnabled),
        TUNE(dragonLevelsEnabled), TUNE(dragonLevelOfferLooped), TUNE(dragonLevelEveryXGames),
        TUNE(dragonLevelOfferTimeMS), TUNE(needBallsToPass),
        // difficulty
        TUNE(easyLevelCap), TUNE(easyLevelCap2Stages), TUNE(rateModifierOnEasyLevels),
        TUNE(speedModifierOnEasyLevels), TUNE(rateModifierOnRIEasyLevels), TUNE(speedModifierOnRIEasyLevels),
        TUNE(rateCap1), TUNE(rateCap1Level), TUNE(rateCap2), TUNE(rateCap2Level), TUNE(speedCap),
        TUNE(speedCapLevel), TUNE(rateCapRI), TUNE(rateCapRILevel), TUNE(speedCapRI), TUNE(speedCapRILevel),
        TUNE(enemiesHpModifier), TUNE(enemiesHpRIModifier), TUNE(baseEnemiesHP), TUNE(numberOfEnemies),
        TUNE(scaleModifier), TUNE(speedModifier), TUNE(shorterLevelsPercent),
        // shots and balls
        TUNE(sequentialShotsStartLevel), TUNE(sequentialShotChance), TUNE(sequentialShotMinAmount),
        TUNE(sequentialShotMaxAmount), TUNE(sequentialShotSpawnTimer), TUNE(bombLevelStartSpawn),
        TUNE(bombSpawnChance), TUNE(ballVelocityToBeHittedFromBack), TUNE(ballSpawnMinWidth),
        TUNE(ballSpawnMaxWidth), TUNE(ballSpawnMissWidth), TUNE(ballSpawnMissWidthChance),
        TUNE(ballSpawnPushVerticalOffset), TUNE(ballMoveDirectionCorrectionPercent), TUNE(ballSpawnTimerMin),
        TUNE(ballSpawnTimerMax), TUNE(ballStartPushForceMin), TUNE(ballStartPushForceMax),
        TUNE(ballNearBoySpeedMin), TUNE(ballNearBoySpeedMax), TUNE(ballBounceForceMin), TUNE(ballBounceForceMax),
        TUNE(ballBounceWeakForceMin), TUNE(ballBounceWeakForceMax), TUNE(randomVectorMin), TUNE(randomVectorMax),
        TUNE(slowBallChance), TUNE(slowBallSpeedPercent), TUNE(fastBallChance), TUNE(fastBallSpeedPercent),
        TUNE(coinsBallChance), TUNE(curvedBallChance), TUNE(curvedBallStartDistancePercentMin),
        TUNE(curvedBallStartDistancePercentMax), TUNE(curvedBallChangeDirectionPowerMin),
        TUNE(curvedBallChangeDirectionPowerMax),
        // batter
        TUNE(batSizeModifier), TUNE(boyMoveSpeed), TUNE(boyMoveSpeedPerfectMax), TUNE(boyMoveSpeedModifier),
        TUNE(boyRotationSpeed), TUNE(boyRotationSpeedPerfectMax), TUNE(boySuperSwingRotationSpeed),
        TUNE(boyBasicLifes), TUNE(boyDistanceToFall), TUNE(boyDeathFallBackPower), TUNE(boyStaggerTimer),
        TUNE(boyStaggerColorTimer), TUNE(boyStaggerColorLerpPercent), TUNE(boyStaggerColor),
        TUNE(boyMoveToNextZoneTimer), TUNE(boyMoveToNextZoneTimerNoRunner), TUNE(boyMoveToNextZoneTimerCurved),
        TUNE(inputMinFingerDistanceToMove), TUNE(bridgeSideSpeedModifier), TUNE(control180Enabled),
        TUNE(burnEnabled),
        // counter hits
        TUNE(CounterHitIsEnabled), TUNE(distanceForCounterHit), TUNE(distanceXMinForCounterHit),
        TUNE(distanceSuperBitMultForCounterHit), TUNE(distanceXMaxForCounterHit), TUNE(distanceYMaxForCounterHit),
        TUNE(boyCounterHitRotationSpeed),
        // power-ups
        TUNE(powerUpEveryXBridge), TUNE(freePowerUpsOnZones), TUNE(powerUpTimer),
        TUNE(boySuperSpinPowerUpRotationSpeed), TUNE(boySuperSpinPowerUpMoveSpeed), TUNE(clonesSpawnDistance),
        TUNE(clonesScale), TUNE(powerUpQueue), TUNE(powerUpRVenabled), TUNE(powerUpForRVDelay),
        TUNE(powerUpRVForceWatch),
        // bridge and coins
        TUNE(nextStageSpawnTimer), TUNE(bridgeSpawnCoins), TUNE(bridgeNewControl), TUNE(bridgeWidthModifier),
        TUNE(bridgeSpawnTimer), TUNE(bridgePartOneTuneTimer), TUNE(bridgePartTuneTunePause),
        TUNE(bridgePartTwoTuneTimer), TUNE(spawnCoinsStraightTillLevel), TUNE(coinSpawnNewPattern),
        TUNE(coinSpawnNewPatternSectionsAmount), TUNE(coinSpawnNewPatternXPosSectionsAmount),
        TUNE(coinSpawnNewPatternSectionCoinsAmount), TUNE(spawnAmountOnPartOfBridgeMin),
        TUNE(spawnAmountOnPartOfBridgeMax),
        // targets and world
        TUNE(downLength), TUNE(sideRotation), TUNE(deathTimer), TUNE(carDeathExplosionTimer), TUNE(arrivalTimer),
        TUNE(balloonHeightMin), TUNE(balloonHeightMax), TUNE(cageBreakPower), TUNE(animalMoveUpDistance),
        TUNE(animalIdleMoveDistance),
        // bonus levels
        TUNE(bonusLevelSpawnPointFromPlayer), TUNE(bonusLevelTimer), TUNE(bonusLevelRateModifier),
        TUNE(bonusLvlEachXLvl),
        // boss fights
        TUNE(bossesEnabled), TUNE(bossShipSpawnPoint), TUNE(bossCarSpawnPoint), TUNE(bossBalloonSpawnPoint),
        TUNE(bossCastleSpawnPoint), TUNE(bossRageTimerMin), TUNE(bossRageTimerMax), TUNE(bossRagePauseTimerMin),
        TUNE(bossRagePauseTimerMax), TUNE(bossRageRateModifier), TUNE(bossRageSpeedModifier),
        TUNE(bossBallSpeedModifier), TUNE(bossBallRateModifier), TUNE(bossStartHealthMin),
        TUNE(bossStartHealthMax), TUNE(dragonHealthModifier), TUNE(castleHealthModifier),
        TUNE(firstBossFightLevel), TUNE(bossFightEveryXLevel),
        // golden chest
        TUNE(hitCounterMax), TUNE(boyChestRotationSpeed),
        // characters
        TUNE(finalLevelPeriod), TUNE(skinUnlockOnLevel), TUNE(whichSkinUnlockOnLevel), TUNE(girlsSkinIndexes),
        TUNE(skinsForAdsEnabled), TUNE(unlockableCharactersIDs), TUNE(unlockSkinForAdProgressPerLevel),
        TUNE(unlockSkinProgressOverride),
        // rewards and continues
        TUNE(ContinueEnabled), TUNE(coinBonusModifier), TUNE(x2moneyRVenabled), TUNE(lastChanceRVenabled),
        TUNE(lastChanceUnlimited), TUNE(quadAfterXGames), TUNE(lastChanceTimer), TUNE(adIconAndroid),
        // debug console switches (shipped content keeps them at their defaults)
        TUNE(DEBUG_menuEnabled),
    };
    return table;
}

#undef TUNE

// With "tuning.json", "speedCap" and "must be a number" the message is: tuning.json: field
// "speedCap" must be a number. Being marked as never returning, it serves as a guard: the code
// after a failed check can rely on the value having the right type.
[[noreturn]] void Fail(const std::string& fileName, const std::string& field, const std::string& why) {
    throw ContentError(fileName + ": field \"" + field + "\" " + why);
}

// Whole numbers pass as well as fractions, so 3 in the file gives 3.0f, while the text "3" is
// refused. The value is narrowed to float precision.
float ReadNumber(const engine::json& value, const std::string& fileName, const std::string& field) {
    if (!value.is_number()) Fail(fileName, field, "must be a number");
    return value.get<float>();
}

// Leaves the conversion and the range check to engine::ReadField, so integers are judged by the
// platform layer's rule and not by a second one here.
int ReadInt(const engine::json& value, const std::string& fileName, const std::string& field) {
    int out = 0;
    std::string error;
    // ReadField looks a value up by member name, but an array element has none, so the value is
    // wrapped in a small object under the key "v".
    engine::json holder = {{"v", value}};
    // The text in error would speak of "v", which means nothing to whoever edits the file; it is
    // dropped in favour of a message with the real path.
    if (!engine::ReadField(holder, "v", out, &error)) Fail(fileName, field, "must be a 32-bit integer");
    return out;
}

// The read callback gets the element and its path, so a bad third entry of environmentsOrder is
// reported as environmentsOrder[2]. Elements gather in a local vector, and the caller's field is
// assigned only once all of them have been read. An empty array is valid here and gives an empty
// vector; rules about length belong to the callers and to Validate.
template <class T, class Read>
std::vector<T> ReadArray(const engine::json& value, const std::string& fileName, const std::string& field, Read read) {
    if (!value.is_array()) Fail(fileName, field, "must be an array");
    std::vector<T> out;
    for (std::size_t i = 0; i < value.size(); ++i) out.push_back(read(value[i], field + "[" + std::to_string(i) + "]"));
    return out;
}

// Reads a fixed number of floats for the Vector3 and Vector4 fields, whose callers index the
// result without a further check.
std::vector<float> ReadVector(const engine::json& value, const std::string& fileName, const std::string& field,
                              std::size_t size) {
    auto out = ReadArray<float>(value, fileName, field,
                                [&](const engine::json& v, const std::string& f) { return ReadNumber(v, fileName, f); });
    // The length is tested after the elements, so in [1, "a"] for a Vector3 the text at index 1 is
    // reported first, not the missing third number.
    if (out.size() != size) Fail(fileName, field, "must hold " + std::to_string(size) + " numbers");
    return out;
}

// Builds one entry of levelModifiers from its object. Members the object leaves out keep the
// defaults of LevelModifier, so an entry need only list what it changes.
LevelModifier ReadModifier(const engine::json& value, const std::string& fileName, const std::string& field) {
    if (!value.is_object()) Fail(fileName, field, "must be an object");
    LevelModifier m;
    // The plain float members share one lookup; levelCap and enemiesPerZoneOverriden have other
    // types and get their own branches below. A new float member needs a row here before content
    // can set it.
    const std::map<std::string, float LevelModifier::*> floats = {
        {"enemiesHPMod", &LevelModifier::enemiesHPMod},     {"seqShotMinMod", &LevelModifier::seqShotMinMod},
        {"seqShotMaxMod", &LevelModifier::seqShotMaxMod},   {"seqShotSpawnTimerMod", &LevelModifier::seqShotSpawnTimerMod},
        {"bridgeWidthMod", &LevelModifier::bridgeWidthMod}, {"bridgeLengthMod", &LevelModifier::bridgeLengthMod},
        {"enemiesCountMod", &LevelModifier::enemiesCountMod}};
    for (const auto& [key, member] : value.items()) {
        // For the key levelCap in the second entry this gives levelModifiers[1].levelCap, the path
        // that an error then shows.
        const std::string name = field + "." + key;
        if (key == "levelCap") {
            m.levelCap = ReadInt(member, fileName, name);
        } else if (key == "enemiesPerZoneOverriden") {
            m.enemiesPerZoneOverriden = ReadArray<int>(
                member, fileName, name, [&](const engine::json& v, const std::string& f) { return ReadInt(v, fileName, f); });
        } else if (const auto it = floats.find(key); it != floats.end()) {
            m.*(it->second) = ReadNumber(member, fileName, name);
        } else {
            // Unknown keys stop the load here as they do at the top level. The "//" comment keys
            // that Apply skips are not skipped inside a modifier, so one placed here ends up in
            // this branch too.
            Fail(fileName, name, "is not a level modifier field");
        }
    }
    return m;
}

// Writes one JSON value into the field that binding points to. std::visit calls the lambda with
// the member pointer held in the variant, and the lambda is compiled once for each alternative,
// with T as the field's type. A type added to Binding needs a branch in this chain as well:
// without one the code still compiles, but the value is passed over and the field stays as it was.
void ApplyOne(GameData& data, const Binding& binding, const engine::json& value, const std::string& fileName,
              const std::string& field) {
    std::visit(
        [&](auto member) {
            using T = std::remove_reference_t<decltype(data.*member)>;
            // A reference to the field inside the caller's object, so assigning to out changes
            // GameData directly. In each branch the checks and readers run before the assignment,
            // which means a value that throws leaves its own field untouched.
            T& out = data.*member;
            // if constexpr is needed here, not a plain if: the branches for other types are
            // discarded, and assigning a string to a bool& or a Vector3 to an int& would not
            // compile.
            if constexpr (std::is_same_v<T, bool>) {
                // Only JSON true and false count; 0 and 1 are refused.
                if (!value.is_boolean()) Fail(fileName, field, "must be true or false");
                out = value.get<bool>();
            } else if constexpr (std::is_same_v<T, int>) {
                out = ReadInt(value, fileName, field);
            } else if constexpr (std::is_same_v<T, float>) {
                out = ReadNumber(value, fileName, field);
            } else if constexpr (std::is_same_v<T, std::string>) {
                if (!value.is_string()) Fail(fileName, field, "must be a string");
                out = value.get<std::string>();
            } else if constexpr (std::is_same_v<T, std::vector<float>>) {
                out = ReadArray<float>(value, fileName, field,
                                       [&](const engine::json& v, const std::string& f) { return ReadNumber(v, fileName, f); });
            } else if constexpr (std::is_same_v<T, std::vector<int>>) {
                out = ReadArray<int>(value, fileName, field,
                                     [&](const engine::json& v, const std::string& f) { return ReadInt(v, fileName, f); });
            } else if constexpr (std::is_same_v<T, std::vector<std::string>>) {
                out = ReadArray<std::string>(value, fileName, field, [&](const engine::json& v, const std::string& f) {
                    if (!v.is_string()) Fail(fileName, f, "must be a string");
                    return v.get<std::string>();
                });
            } else if constexpr (std::is_same_v<T, engine::Vector3>) {
                // ReadVector has made sure of exactly three numbers, so the indexes on the next
                // line are within bounds.
                const auto v = ReadVector(value, fileName, field, 3);
                out = engine::Vector3(v[0], v[1], v[2]);
            } else if constexpr (std::is_same_v<T, engine::Vector4>) {
                const auto v = ReadVector(value, fileName, field, 4);
                out = engine::Vector4(v[0], v[1], v[2], v[3]);
            } else if constexpr (std::is_same_v<T, std::vector<LevelModifier>>) {
                out = ReadArray<LevelModifier>(value, fileName, field, [&](const engine::json& v, const std::string& f) {
                    return ReadModifier(v, fileName, f);
                });
            }
        },
        binding);
}

}  // namespace

// Reads the file, then lets Apply do the work. The log line is written only after parsing,
// assignment and Validate have all succeeded, so its presence means the tuning was accepted.
void TuningLoader::Load(GameData& data, const std::string& fileName) {
    const auto text = engine::Resources::LoadText(fileName);
    if (!text) throw ContentError(fileName + ": the shipped content file is missing or unreadable");
    Apply(data, *text, fileName);
    engine::Log::Info("Tuning loaded from " + fileName);
}

// Works on text alone, without touching the file system. Fields that the text does not name keep
// the value they had in data, so a file can be partial and a second call adds to the first.
void TuningLoader::Apply(GameData& data, std::string_view text, const std::string& fileName) {
    std::string error;
    const auto parsed = engine::ParseJson(text, &error);
    if (!parsed) throw ContentError(fileName + ": " + error);
    // A file holding just an array or a number is well-formed JSON and gets past the parser, but
    // it has no keys to match with fields.
    if (!parsed->is_object()) throw ContentError(fileName + ": the file must hold one JSON object");
    const auto& bindings = Bindings();
    for (const auto& [key, value] : parsed->items()) {
        // Members starting with "//" are comments for the people who tune.
        if (key.rfind("//", 0) == 0) continue;
        const auto it = bindings.find(key);
        // A misspelt key is an error because skipping it would leave the field at its old value
        // without any sign that the setting had no effect.
        if (it == bindings.end()) Fail(fileName, key, "is not a tuning field");
        ApplyOne(data, it->second, value, fileName, key);
    }
    // Has to wait until the loop is done: raising easyLevelCap also calls for longer easy-level
    // arrays, and checking after each key would fail on whichever of the two came first.
    Validate(data, fileName);
}

// Checks the whole object, including fields the file never set, so changing one field can make an
// untouched one fail. It stops at the first broken rule, so a file with several mistakes shows
// them one run at a time.
void TuningLoader::Validate(const GameData& data, const std::string& fileName) {
    const std::pair<const char*, int> steps[] = {
        {"bossFightEveryXLevel", data.bossFightEveryXLevel},
        {"levelTypeChangeEveryXLevel", data.levelTypeChangeEveryXLevel},
        {"dragonLevelEveryXGames", data.dragonLevelEveryXGames},
        {"quadAfterXGames", data.quadAfterXGames},
        {"bonusLvlEachXLvl", data.bonusLvlEachXLvl},
    };
    // These are intervals of the kind "every X levels" or "every X games". Zero would be a
    // division by zero wherever one is used as a divisor, and a negative interval has no meaning.
    for (const auto& [name, value] : steps)
        if (value < 1) Fail(fileName, name, "must be at least 1");

    const std::pair<const char*, const std::vector<float>*> easyArrays[] = {
        {"rateModifierOnEasyLevels", &data.rateModifierOnEasyLevels},
        {"speedModifierOnEasyLevels", &data.speedModifierOnEasyLevels},
        {"rateModifierOnRIEasyLevels", &data.rateModifierOnRIEasyLevels},
        {"speedModifierOnRIEasyLevels", &data.speedModifierOnRIEasyLevels},
    };
    // With easyLevelCap at 5 each array must hold exactly 6 factors; 5 or 7 are refused. Changing
    // easyLevelCap in content therefore means editing all four arrays along with it.
    for (const auto& [name, array] : easyArrays)
        if (static_cast<int>(array->size()) != data.easyLevelCap + 1)
            Fail(fileName, name, "must hold one factor per easy level and one for the onboarding level (easyLevelCap + 1)");

    // The curves interpolate from easyLevelCap up to their caps, so each cap must lie above it.
    const std::pair<const char*, int> capLevels[] = {
        {"rateCap1Level", data.rateCap1Level},
        {"speedCapLevel", data.speedCapLevel},
        {"rateCapRILevel", data.rateCapRILevel},
        {"speedCapRILevel", data.speedCapRILevel},
    };
    // Equality is refused too, since a curve from level 5 to level 5 has no length to interpolate
    // over. With easyLevelCap at 5 the lowest cap level accepted is 6.
    for (const auto& [name, value] : capLevels)
        if (value <= data.easyLevelCap) Fail(fileName, name, "must be above easyLevelCap");
    // The second rate cap continues from the first. As rateCap1Level has already been found above
    // easyLevelCap, this one comparison places rateCap2Level above it as well.
    if (data.rateCap2Level <= data.rateCap1Level) Fail(fileName, "rateCap2Level", "must be above rateCap1Level");

    // The starting 0 is never compared with anything: the i > 0 test lets the first entry have any
    // cap.
    int previousCap = 0;
    for (std::size_t i = 0; i < data.levelModifiers.size(); ++i) {
        // Caps must rise strictly. For 5, 10, 10 the third entry is compared with 10 and fails as
        // levelModifiers[2].levelCap. An empty list passes.
        if (i > 0 && data.levelModifiers[i].levelCap <= previousCap)
            Fail(fileName, "levelModifiers[" + std::to_string(i) + "].levelCap", "must rise from entry to entry");
        previousCap = data.levelModifiers[i].levelCap;
    }
    // Integer limits are cast to float so that they fit in one table with the ball timer. The name
    // in each row is that of the minimum, and that is the field an error points to.
    const std::pair<const char*, std::pair<float, float>> ranges[] = {
        {"ballSpawnTimerMin", {data.ballSpawnTimerMin, data.ballSpawnTimerMax}},
        {"bossStartHealthMin", {static_cast<float>(data.bossStartHealthMin), static_cast<float>(data.bossStartHealthMax)}},
        {"spawnAmountOnPartOfBridgeMin",
         {static_cast<float>(data.spawnAmountOnPartOfBridgeMin), static_cast<float>(data.spawnAmountOnPartOfBridgeMax)}},
    };
    // Equal limits are allowed and fix the value: a minimum and maximum of 2 leave just 2.
    for (const auto& [name, range] : ranges)
        if (range.first > range.second) Fail(fileName, name, "must not exceed its maximum");
    // Names must match one of the three constants exactly, including upper and lower case. Repeats
    // are fine, and so is an empty queue.
    for (const auto& name : data.powerUpQueue)
        if (name != GameData::PowerUpNameBigBat && name != GameData::PowerUpNameSuperSpin &&
            name != GameData::PowerUpNameClons)
            Fail(fileName, "powerUpQueue", "holds \"" + name + "\", which is not a power-up name");
}

// Reads the names from the same table Apply uses, so the list cannot drift from what a file may
// really set.
std::vector<std::string> TuningLoader::TunableFields() {
    std::vector<std::string> names;
    for (const auto& [name, binding] : Bindings()) names.push_back(name);
    return names;
}
