// GameData: difficulty curves, level modifiers, enemy counts, shots, fever and batter speeds,
// counter-hit distances, boss and bonus cadence, characters, coins and power-ups.
#include <algorithm>
#include <cmath>

#include "engine/math/Math.h"
#include "engine/math/Random.h"
#include "engine/platform/Log.h"
#include "game/data/GameData.h"

namespace {

// t is not limited here, so a value outside 0..1 would run past a or b. The callers pass a t
// already held to 0..1 by Progress or Clamp01.
float LerpFloat(float a, float b, float t) { return a + (b - a) * t; }

// (level - from) / (to - from), in floating point, limited to 0..1; 1 when the span is empty.
float Progress(int level, int from, int to) {
    // Handled apart because the division below would be by zero. An empty span then acts as a
    // step: 0 before the level, 1 from it on.
    if (to == from) return level >= to ? 1.0f : 0.0f;
    return engine::Clamp01(static_cast<float>(level - from) / static_cast<float>(to - from));
}

// The fallback covers an empty table, where back() is undefined.
float LastOr(const std::vector<float>& array, float fallback) { return array.empty() ? fallback : array.back(); }

// C++ % keeps the sign of the left operand, so n is added and % applied again: -1 with size 3
// gives 2. Size 0 returns 0, which is not a valid index, so anyone indexing with the result must
// rule out an empty list first.
int WrapIndex(int value, std::size_t size) {
    if (size == 0) return 0;
    const int n = static_cast<int>(size);
    return ((value % n) + n) % n;
}

}  // namespace

// ----- Level modifiers and difficulty -----

void GameData::ApplyCurrentLevelModifier() {
    // The first entry whose levelCap reaches the level wins, so the table must be sorted by rising
    // levelCap: with caps 5 and 10, level 6 takes the second. The result is a copy kept in
    // currentLevelModifier, which the enemy, shot and bridge methods read, so this has to run
    // again after the level changes.
    const int level = Level();
    for (const auto& modifier : levelModifiers) {
        if (modifier.levelCap >= level) {
            currentLevelModifier = modifier;
            return;
        }
    }
    // Without entries to repeat, x below would be 0 or negative and the index could leave the
    // table.
    if (loopLastXModifiers <= 0 || levelModifiers.empty()) {
        currentLevelModifier = defaultLevelModifier;
        return;
    }
    // Past the table the last X entries repeat in a cycle keyed by the level number.
    const int size = static_cast<int>(levelModifiers.size());
    const int x = std::min(loopLastXModifiers, size);
    // With 10 entries, x = 3 and level 14 this is 10 - 3 + 14 % 3 = 9. The phase follows the level
    // number itself, not the distance past the table, so the cycle need not begin with its first
    // entry.
    const int index = size - x + WrapIndex(level, static_cast<std::size_t>(x));
    currentLevelModifier = levelModifiers[static_cast<std::size_t>(index)];
}

float GameData::RateModifierCalculated() const {
    // The debug value overrides cohort and level alike.
    if (DEBUG_freezeBallRate) return DEBUG_ballRate;
    const int level = Level();
    if (IsCohort(CohortRateIncrease)) {
        if (level >= rateCapRILevel) return rateCapRI;
        return LerpFloat(LastOr(rateModifierOnRIEasyLevels, 1.0f), rateCapRI,
                         Progress(level, easyLevelCap, rateCapRILevel));
    }
    // The curve starts from the last easy-table value at easyLevelCap. Levels at or below that cap
    // get progress 0 and so exactly this value.
    const float easyEnd = LastOr(rateModifierOnEasyLevels, 1.0f);
    // With easyLevelCap 10 and rateCap1Level 20, level 15 lies halfway between easyEnd and
    // rateCap1.
    if (level < rateCap1Level) return LerpFloat(easyEnd, rateCap1, Progress(level, easyLevelCap, rateCap1Level));
    if (level >= rateCap2Level) return rateCap2;
    // Progress is 0 at rateCap1Level, so this segment begins at rateCap1, where the previous one
    // ends, and the curve has no jump there.
    return LerpFloat(rateCap1, rateCap2, Progress(level, rateCap1Level, rateCap2Level));
}

float GameData::SpeedModifierCalculated() const {
    if (DEBUG_freezeBallSpeed) return DEBUG_ballSpeed;
    const int level = Level();
    if (IsCohort(CohortRateIncrease)) {
        if (level >= speedCapRILevel) return speedCapRI;
        return LerpFloat(LastOr(speedModifierOnRIEasyLevels, 1.0f), speedCapRI,
                         Progress(level, easyLevelCap, speedCapRILevel));
    }
    // Unlike the rate, speed has one segment for both cohorts: a straight climb from the last easy
    // value to the cap, then flat.
    if (level >= speedCapLevel) return speedCap;
    return LerpFloat(LastOr(speedModifierOnEasyLevels, 1.0f), speedCap, Progress(level, easyLevelCap, speedCapLevel));
}

float GameData::EnemiesHpModifie() const {
    return IsCohort(CohortRateIncrease) ? enemiesHpRIModifier : enemiesHpModifier;
}

int GameData::BaseEnemiesHP() const {
    const float hp = currentLevelModifier.enemiesHPMod * static_cast<float>(baseEnemiesHP);
    // Rounded up, then held to at least 1: a modifier of 1.5 on a base of 3 gives 4.5 and so 5.
    return std::max(1, static_cast<int>(std::ceil(hp)));
}

int GameData::NumberOfEnemies() const {
    const float count = currentLevelModifier.enemiesCountMod * static_cast<float>(numberOfEnemies);
    // The minimum of 3 leaves at least one enemy for each of the three zones when EnemiesPerZone
    // divides the count.
    return std::max(3, static_cast<int>(std::ceil(count)));
}

int GameData::EnemiesPerZone(int zoneNumber) const {
    const int zone = std::clamp(zoneNumber, 0, 2);
    const auto& overrides = currentLevelModifier.enemiesPerZoneOverriden;
    // Overrides apply zone by zone and are returned unchanged, zero included. A list shorter than
    // three covers only the first zones; the others use the even split.
    if (zone < static_cast<int>(overrides.size())) return overrides[static_cast<std::size_t>(zone)];
    // Integer division drops the remainder: a count of 10 gives 3 per zone.
    return NumberOfEnemies() / 3;
}

bool GameData::isEasyLevel() const { return Level() <= easyLevelCap; }
bool GameData::isEasyLevel2Stages() const { return Level() <= easyLevelCap2Stages; }
bool GameData::isSuperEasyLevel1Stage() const { return Level() < 2; }

// ----- Shots and balls -----

bool GameData::isSequentialShot() {
    const int level = Level();
    if (level < sequentialShotsStartLevel) return false;
    // The first query on the start level returns true whatever the chance and clears the flag, so
    // asking changes state. Ask once per shot and keep the answer; later queries roll the chance.
    if (level == sequentialShotsStartLevel && firstSeqeantialShot) {
        firstSeqeantialShot = false;
        return true;
    }
    return engine::Random::Value() <= sequentialShotChance;
}

int GameData::SequentialShotRandomAmount() const {
    // Each end is scaled and rounded up on its own: a minimum of 2 with modifier 1.2 gives 2.4 and
    // so 3.
    const int low = static_cast<int>(
        std::ceil(currentLevelModifier.seqShotMinMod * static_cast<float>(sequentialShotMinAmount)));
    const int high = static_cast<int>(
        std::ceil(currentLevelModifier.seqShotMaxMod * static_cast<float>(sequentialShotMaxAmount)));
    return engine::Random::Range(low, high + 1);
}

float GameData::SequentialShotSpawnTimer() const {
    return sequentialShotSpawnTimer * currentLevelModifier.seqShotSpawnTimerMod;
}

bool GameData::isBombShot() {
    const int level = Level();
    if (level < bombLevelStartSpawn) return false;
    // Same guaranteed first hit as isSequentialShot, but with its own flag, so neither query uses
    // up the other's.
    if (level == bombLevelStartSpawn && firstBombSpawn) {
        firstBombSpawn = false;
        return true;
    }
    return engine::Random::Value() <= bombSpawnChance;
}

engine::TemplateRef GameData::BallTemplate() const {
    if (IsCohort("BallsOnly") && !DEBUG_ballTemplatesList.empty()) return DEBUG_ballTemplatesList.front();
    return ballTemplate;
}

void GameData::SetBallTemplate(engine::TemplateRef value) {
    // While frozen, the argument is ignored and the template comes from the debug list by
    // DB_ballIndex. An empty list leaves ballTemplate as it was.
    if (DEBUG_freezeBallIndex) {
        if (!DEBUG_ballTemplatesList.empty()) {
            ballTemplate = DEBUG_ballTemplatesList[static_cast<std::size_t>(
                WrapIndex(DB_ballIndex, DEBUG_ballTemplatesList.size()))];
        }
        return;
    }
    ballTemplate = std::move(value);
    // The search uses ballTemplate because value has been moved from. It keeps DB_ballIndex in
    // step with the choice; a template missing from the list resets it to 0.
    const auto it = std::find(DEBUG_ballTemplatesList.begin(), DEBUG_ballTemplatesList.end(), ballTemplate);
    DB_ballIndex = it == DEBUG_ballTemplatesList.end() ? 0 : static_cast<int>(it - DEBUG_ballTemplatesList.begin());
}

// ----- Fever and batter speeds -----

void GameData::TuneMaxEnergy(int amountOfBallsOnLevel) {
    if (ballsForFeverOverride > 0) {
        maxEnergyCounter = ballsForFeverOverride;
        return;
    }
    // Multiplied in 32-bit floating point, halves to the even neighbour: 0.3 x 15 gives 4.
    const float product = feverNeedBallsPercent * static_cast<float>(amountOfBallsOnLevel);
    maxEnergyCounter = engine::RoundToInt(product);
}

// The timer equals the ball count needed for fever, so TuneMaxEnergy must run first or this copies
// the old count.
void GameData::TuneFeverTimer() { feverTimer = static_cast<float>(maxEnergyCounter); }

namespace {
// Share e / max of the fever bar, 0 when the bar has no length.
float EnergyShare(int energy, int maxEnergy) {
    if (maxEnergy <= 0) return 0.0f;
    const int e = std::clamp(energy, 0, maxEnergy);
    return static_cast<float>(e) / static_cast<float>(maxEnergy);
}
}  // namespace

float GameData::BoyMoveSpeed() const {
    if (FeverMode) return boyMoveSpeedPerfectMax * boyMoveSpeedModifier;
    // The bar covers only part of the way to top speed: with a factor of 0.5 and 5 of 10 energy, t
    // is 0.25. The modifier scales the result in and out of fever.
    const float t = engine::Clamp01(maxSpeedUpOnFeverBeforeFullBar * EnergyShare(energyCounter, maxEnergyCounter));
    return boyMoveSpeedModifier * LerpFloat(boyMoveSpeed, boyMoveSpeedPerfectMax, t);
}

float GameData::BoyRotationSpeed() const {
    if (FeverMode) return boyRotationSpeedPerfectMax;
    // A full bar reaches only halfway to the top rotation speed; the rest comes with FeverMode.
    const float t = engine::Clamp01(0.5f * EnergyShare(energyCounter, maxEnergyCounter));
    return LerpFloat(boyRotationSpeed, boyRotationSpeedPerfectMax, t);
}

float GameData::BoyMoveToNextZoneTimer() const {
    // Checked first, so curved coins win over the cohort and bridge settings below.
    if (DEBUG_curvedCoinsSpawn) return boyMoveToNextZoneTimerCurved;
    if (IsCohort("NoRunner") || !DEBUG_coinsOnWideBridge || DEBUG_thinBridge) return boyMoveToNextZoneTimerNoRunner;
    return boyMoveToNextZoneTimer;
}

// ----- Counter hits -----
// The big bat is on while its power-up runs: powerUpName holds its name from pick-up until it ends.

float GameData::DistanceForCounterHit() const {
    return powerUpName == PowerUpNameBigBat ? distanceForCounterHit * distanceSuperBitMultForCounterHit
                                            : distanceForCounterHit;
}

float GameData::DistanceXMaxForCounterHit() const {
    return powerUpName == PowerUpNameBigBat ? distanceXMaxForCounterHit * distanceSuperBitMultForCounterHit
                                            : distanceXMaxForCounterHit;
}

bool GameData::CanShowCounterHitOnboarding() const { return userData.counterHitOnBoardingStage < 4; }

// ----- Bosses and bonus levels -----

bool GameData::IsReadyForBossFight() const {
    const int level = Level();
    if (level < firstBossFightLevel) return false;
    // An interval below 1 means a single boss level, and the return also keeps the remainder below
    // from dividing by zero.
    if (bossFightEveryXLevel < 1) return level == firstBossFightLevel;
    // With a first boss on 5 and an interval of 3, this holds on 5, 8, 11 and so on.
    return (level - firstBossFightLevel) % bossFightEveryXLevel == 0;
}

float GameData::BossFightProgress() {
    // A start health of 0 counts as finished, which avoids the division. Otherwise 30 health left
    // of 120 gives 0.75.
    bossFightProgress = CurrentBossStartHealth == 0
                            ? 1.0f
                            : 1.0f - static_cast<float>(currentBossHealth) / static_cast<float>(CurrentBossStartHealth);
    return bossFightProgress;
}

int GameData::NextBonusLevelOn() {
    const int level = Level();
    // At least 1, or the loop below would never reach the level.
    const int step = std::max(1, bonusLvlEachXLvl);
    // From a last bonus at 3 with step 5, level 14 walks 8, 13, 18 and returns 18, while level 13
    // stops at 13 itself. If the last bonus was on the current level, it moves one step on; a
    // value already ahead is kept.
    int w = userData.lastBonusLevelWasAt;
    if (w < level) {
        while (w < level) w += step;
    } else if (w == level) {
        w += step;
    }
    nextBonusLevelOn = w;
    return w;
}

int GameData::LevelsTillBonusLevel() {
    // Zero means the current level is itself the next bonus level.
    levelsTillBonusLevel = NextBonusLevelOn() - Level();
    return levelsTillBonusLevel;
}

// ----- Characters -----

int GameData::NextSkinOn() const {
    const int level = Level();
    // Takes the first entry above the level, so the list must be in rising order. 0 means no
    // unlock lies ahead.
    for (int entry : skinUnlockOnLevel)
        if (entry > level) return entry;
    return 0;
}

int GameData::PreviousSkinWasAt() const {
    const int level = Level();
    // Once no unlock lies ahead this returns 0, as NextSkinOn does. With entries 3, 7, 12, level 8
    // gives 7, while levels 2 and 12 both give 0.
    if (skinUnlockOnLevel.empty() || level >= skinUnlockOnLevel.back()) return 0;
    for (std::size_t i = 0; i < skinUnlockOnLevel.size(); ++i) {
        if (skinUnlockOnLevel[i] > level) return i == 0 ? 0 : skinUnlockOnLevel[i - 1];
    }
    return 0;
}

bool GameData::PassThisLevelUnlockScreen() const {
    return std::find(skinUnlockOnLevel.begin(), skinUnlockOnLevel.end(), Level()) != skinUnlockOnLevel.end();
}

engine::TemplateRef GameData::CurrentPlayer() const {
    const int index = DEBUG_freezeBoyIndex ? DB_boyIndex : userData.skinIndex;
    // A bad index is logged and yields null, so callers have to check the result before using it.
    if (index < 0 || index >= static_cast<int>(inGamePlayers.size())) {
        engine::Log::Error("CurrentPlayer: no character template " + std::to_string(index));
        return nullptr;
    }
    return inGamePlayers[static_cast<std::size_t>(index)];
}

int GameData::CurrentUnlockedCharacterIndex() const {
    // An empty list also gives 0, the same as a real index 0; isAllSkinsUnlocked tells the two
    // apart.
    return userData.freeSkinsForAd.empty() ? 0 : userData.freeSkinsForAd.front();
}

engine::TemplateRef GameData::CurrentUnlockedCharacter() const {
    const int index = CurrentUnlockedCharacterIndex();
    if (index < 0 || index >= static_cast<int>(skins.size())) {
        engine::Log::Error("CurrentUnlockedCharacter: no character template " + std::to_string(index));
        return nullptr;
    }
    return skins[static_cast<std::size_t>(index)];
}

bool GameData::isAllSkinsUnlocked() const { return userData.freeSkinsForAd.empty(); }

std::vector<int> GameData::CharactersAvailableToUnlockForADS() const {
    std::vector<int> available;
    for (int id : unlockableCharactersIDs) {
        // Ids with no entry in the lock table are skipped, since they cannot be looked up.
        if (id < 0 || id >= static_cast<int>(userData.skinsLockState.size())) continue;
        if (!userData.skinsLockState[static_cast<std::size_t>(id)]) available.push_back(id);
    }
    return available;
}

float GameData::IncreasedSkinForAdProgress() {
    const int level = Level();
    float step = unlockSkinForAdProgressPerLevel;
    // Levels count from 1 and the table from 0, so level 1 reads entry 0. Levels beyond the table
    // keep the default step.
    if (level >= 1 && static_cast<int>(unlockSkinProgressOverride.size()) >= level) {
        const float entry = unlockSkinProgressOverride[static_cast<std::size_t>(level - 1)];
        // An entry outside 0..1, such as -1, keeps the default step for that level, whereas 0 is a
        // valid override that adds nothing.
        if (entry >= 0.0f && entry <= 1.0f) step = entry;
    }
    // Progress stops at 1: 0.9 plus a step of 0.25 stores 1.
    SetCurrentSkinForAdProgress(std::min(1.0f, userData.currentSkinForAdProgress + step));
    return userData.currentSkinForAdProgress;
}

// ----- Coins and power-ups -----

bool GameData::ShowX4MultButton() const { return quadAfterXGames >= 1 && Level() % quadAfterXGames == 0; }

int GameData::CoinSpawnNewPatternSectionCoinsAmountOverall() const {
    return coinSpawnNewPatternSectionCoinsAmount * coinSpawnNewPatternSectionsAmount;
}

std::string GameData::NextPowerUp() {
    if (powerUpQueue.empty()) return PowerUpNameNull;
    const int index = userData.nextPowerUpIndex;
    // The stored index grows without wrapping and is wrapped only on reading: with 3 entries,
    // index 4 picks entry 1. Every call on a filled queue advances it, so call once per power-up
    // handed out.
    SetNextPowerUpIndex(index + 1);
    return powerUpQueue[static_cast<std::size_t>(WrapIndex(index, powerUpQueue.size()))];
}

float GameData::BridgeWidthModifier() const { return bridgeWidthModifier * currentLevelModifier.bridgeWidthMod; }

// ----- Debug indices -----

void GameData::SetDB_boyIndex(int value) { DB_boyIndex = WrapIndex(value, inGamePlayers.size()); }
void GameData::SetDB_ballIndex(int value) { DB_ballIndex = WrapIndex(value, DEBUG_ballTemplatesList.size()); }
void GameData::SetDB_envIndex(int value) { DB_envIndex = WrapIndex(value, levels.size()); }
