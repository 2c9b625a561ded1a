#pragma once
// Multipliers tuned per range of levels: enemy health and count, bursts and bridge width.
#include <vector>

struct LevelModifier {
    int levelCap = 0;                  // last level this modifier applies to
    float enemiesHPMod = 1.0f;         // multiplies GameData::baseEnemiesHP
    float seqShotMinMod = 1.0f;        // multiplies GameData::sequentialShotMinAmount
    float seqShotMaxMod = 1.0f;        // multiplies GameData::sequentialShotMaxAmount
    float seqShotSpawnTimerMod = 1.0f; // multiplies GameData::sequentialShotSpawnTimer
    float bridgeWidthMod = 1.0f;       // multiplies GameData::bridgeWidthModifier
    float bridgeLengthMod = 1.0f;      // kept for the tuning files; never applied
    float enemiesCountMod = 1.0f;      // multiplies GameData::numberOfEnemies
    std::vector<int> enemiesPerZoneOverriden;  // explicit enemy counts for zones 0, 1, 2
};
