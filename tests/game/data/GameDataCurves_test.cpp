// Difficulty curves, level modifiers, enemy counts and fever tuning of the tuning record.
#include <gtest/gtest.h>

#include "game/data/GameData.h"

namespace {

struct CurveCase {
    int level;
    float rate;
    float speed;
};

// Standard cohort with the record's defaults: easy factors end at 0.1 (level 5), the rate reaches
// 2 at level 25 and 2.5 at level 50; the speed reaches 1.5 at level 15.
const CurveCase kStandard[] = {
    {1, 0.1f, 0.1f},     // below the easy cap: t clamps to 0
    {5, 0.1f, 0.1f},     // t = 0
    {6, 0.195f, 0.24f},  // rate 0.1 + 1.9 * 1/20; speed 0.1 + 1.4 * 1/10
    {15, 1.05f, 1.5f},   // rate 0.1 + 1.9 * 10/20; speed at its cap
    {25, 2.0f, 1.5f},    // rate at cap 1: lerp(2, 2.5, 0/25)
    {40, 2.3f, 1.5f},    // rate 2 + 0.5 * 15/25
    {50, 2.5f, 1.5f},    // rate at cap 2
    {80, 2.5f, 1.5f},
};

// "RateIncrease": rate from 1.1 (last RI easy factor) to 3 at level 41, t = (level - 5) / 36;
// speed from 0.1 to 1.5 at level 15, as the standard curve.
const CurveCase kRateIncrease[] = {
    {1, 1.1f, 0.1f},
    {5, 1.1f, 0.1f},
    {6, 1.1527778f, 0.24f},  // 1.1 + 1.9 * 1/36
    {15, 1.6277778f, 1.5f},  // 1.1 + 1.9 * 10/36
    {25, 2.1555556f, 1.5f},  // 1.1 + 1.9 * 20/36
    {40, 2.9472222f, 1.5f},  // 1.1 + 1.9 * 35/36
    {50, 3.0f, 1.5f},        // at the RI cap (level >= 41)
    {80, 3.0f, 1.5f},
};

TEST(GameDataCurves, StandardCohortFollowsTheGamesCurves) {
    GameData data;
    for (const auto& c : kStandard) {
        data.userData.level = c.level;
        EXPECT_NEAR(data.RateModifierCalculated(), c.rate, 1e-5f) << "level " << c.level;
        EXPECT_NEAR(data.SpeedModifierCalculated(), c.speed, 1e-5f) << "level " << c.level;
    }
}

TEST(GameDataCurves, RateIncreaseCohortHasItsOwnCurves) {
    GameData data;
    data.myCohort = "RateIncrease";
    for (const auto& c : kRateIncrease) {
        data.userData.level = c.level;
        EXPECT_NEAR(data.RateModifierCalculated(), c.rate, 1e-5f) << "level " << c.level;
        EXPECT_NEAR(data.SpeedModifierCalculated(), c.speed, 1e-5f) << "level " << c.level;
    }
    EXPECT_FLOAT_EQ(data.EnemiesHpModifie(), 0.7f);
    data.myCohort = "Control_1";
    EXPECT_FLOAT_EQ(data.EnemiesHpModifie(), 0.85f);
}

TEST(GameDataCurves, DebugFreezeOverridesBothCurves) {
    GameData data;
    data.userData.level = 30;
    data.DEBUG_freezeBallRate = true;
    data.DEBUG_ballRate = 0.25f;
    data.DEBUG_freezeBallSpeed = true;
    data.DEBUG_ballSpeed = 3.0f;
    EXPECT_FLOAT_EQ(data.RateModifierCalculated(), 0.25f);
    EXPECT_FLOAT_EQ(data.SpeedModifierCalculated(), 3.0f);
}

LevelModifier Capped(int cap, float hpMod) {
    LevelModifier m;
    m.levelCap = cap;
    m.enemiesHPMod = hpMod;
    return m;
}

TEST(GameDataModifiers, EmptyTableUsesTheDefaultModifier) {
    GameData data;
    data.userData.level = 12;
    data.loopLastXModifiers = 3;
    data.ApplyCurrentLevelModifier();
    EXPECT_EQ(data.currentLevelModifier.levelCap, 0);
    EXPECT_FLOAT_EQ(data.currentLevelModifier.enemiesHPMod, 1.0f);
    EXPECT_FLOAT_EQ(data.currentLevelModifier.enemiesCountMod, 1.0f);
    EXPECT_FLOAT_EQ(data.BridgeWidthModifier(), 1.0f);
}

TEST(GameDataModifiers, FirstCapAtOrAboveTheLevelWinsAndTheTailLoops) {
    GameData data;
    // hpMod tells the entries apart: entry i has hpMod i + 1.
    data.levelModifiers = {Capped(10, 1.0f), Capped(20, 2.0f), Capped(30, 3.0f), Capped(40, 4.0f)};
    data.loopLastXModifiers = 0;
    struct Case {
        int level;
        float hpMod;
    };
    const Case inTable[] = {{1, 1.0f}, {10, 1.0f}, {11, 2.0f}, {30, 3.0f}, {40, 4.0f}};
    for (const auto& c : inTable) {
        data.userData.level = c.level;
        data.ApplyCurrentLevelModifier();
        EXPECT_FLOAT_EQ(data.currentLevelModifier.enemiesHPMod, c.hpMod) << "level " << c.level;
    }
    data.userData.level = 41;  // past the table without looping: the default modifier
    data.ApplyCurrentLevelModifier();
    EXPECT_EQ(data.currentLevelModifier.levelCap, 0);

    // A worked example: caps 10, 20, 30 and the last 2 looping.
    data.levelModifiers = {Capped(10, 1.0f), Capped(20, 2.0f), Capped(30, 3.0f)};
    data.loopLastXModifiers = 2;
    data.userData.level = 31;  // index 3 - 2 + (31 mod 2) = 2
    data.ApplyCurrentLevelModifier();
    EXPECT_FLOAT_EQ(data.currentLevelModifier.enemiesHPMod, 3.0f);
    data.userData.level = 32;  // index 3 - 2 + (32 mod 2) = 1
    data.ApplyCurrentLevelModifier();
    EXPECT_FLOAT_EQ(data.currentLevelModifier.enemiesHPMod, 2.0f);
    data.loopLastXModifiers = 7;  // more than the table: X = 3, level 32 -> 0 + 32 mod 3 = 2
    data.ApplyCurrentLevelModifier();
    EXPECT_FLOAT_EQ(data.currentLevelModifier.enemiesHPMod, 3.0f);
}

TEST(GameDataModifiers, EnemyCountsAndHealthHaveFloorsAndOverrides) {
    GameData data;
    EXPECT_EQ(data.BaseEnemiesHP(), 2);    // ceil(1 x 2)
    EXPECT_EQ(data.NumberOfEnemies(), 6);  // ceil(1 x 6)
    EXPECT_EQ(data.EnemiesPerZone(0), 2);  // 6 / 3

    data.currentLevelModifier.enemiesHPMod = 0.1f;    // ceil(0.2) = 1
    data.currentLevelModifier.enemiesCountMod = 0.1f; // ceil(0.6) = 1, floored to 3
    EXPECT_EQ(data.BaseEnemiesHP(), 1);
    EXPECT_EQ(data.NumberOfEnemies(), 3);
    data.currentLevelModifier.enemiesHPMod = 0.0f;    // never below 1
    EXPECT_EQ(data.BaseEnemiesHP(), 1);
    data.currentLevelModifier.enemiesCountMod = 1.75f;  // ceil(10.5) = 11; 11 / 3 = 3
    EXPECT_EQ(data.NumberOfEnemies(), 11);
    EXPECT_EQ(data.EnemiesPerZone(1), 3);

    data.currentLevelModifier.enemiesPerZoneOverriden = {4, 5, 7};
    EXPECT_EQ(data.EnemiesPerZone(0), 4);
    EXPECT_EQ(data.EnemiesPerZone(5), 7);   // clamped to zone 2
    EXPECT_EQ(data.EnemiesPerZone(-3), 4);  // clamped to zone 0
    data.currentLevelModifier.enemiesPerZoneOverriden = {4};
    EXPECT_EQ(data.EnemiesPerZone(2), 3);   // no override for zone 2
}

TEST(GameDataFever, TuneMaxEnergyRoundsHalvesToEven) {
    GameData data;
    struct Case {
        int balls;
        int expected;
    };
    // 0.3f x 5 = 1.5 -> 2; 0.3f x 15 = 4.5 -> 4 (even); 0.3f x 25 = 7.5 -> 8 (even).
    const Case cases[] = {{5, 2}, {15, 4}, {25, 8}};
    for (const auto& c : cases) {
        data.TuneMaxEnergy(c.balls);
        EXPECT_EQ(data.maxEnergyCounter, c.expected) << c.balls << " balls";
    }
    data.ballsForFeverOverride = 9;
    data.TuneMaxEnergy(25);
    EXPECT_EQ(data.maxEnergyCounter, 9);
    data.TuneFeverTimer();
    EXPECT_FLOAT_EQ(data.feverTimer, 9.0f);
}

TEST(GameDataFever, BatterSpeedsRiseWithEnergy) {
    GameData data;
    data.boyMoveSpeed = 6.0f;
    data.boyMoveSpeedPerfectMax = 10.0f;
    data.boyRotationSpeed = 200.0f;
    data.boyRotationSpeedPerfectMax = 400.0f;
    data.maxEnergyCounter = 4;
    data.energyCounter = 0;
    EXPECT_FLOAT_EQ(data.BoyMoveSpeed(), 6.0f);
    EXPECT_FLOAT_EQ(data.BoyRotationSpeed(), 200.0f);
    data.energyCounter = 2;  // move: lerp(6, 10, 0.7 x 0.5) = 7.4; turn: lerp(200, 400, 0.25) = 250
    EXPECT_FLOAT_EQ(data.BoyMoveSpeed(), 7.4f);
    EXPECT_FLOAT_EQ(data.BoyRotationSpeed(), 250.0f);
    data.energyCounter = 99;  // limited to the bar: 6 + 4 x 0.7 = 8.8; 200 + 200 x 0.5 = 300
    EXPECT_FLOAT_EQ(data.BoyMoveSpeed(), 8.8f);
    EXPECT_FLOAT_EQ(data.BoyRotationSpeed(), 300.0f);
    data.FeverMode = true;
    data.boyMoveSpeedModifier = 1.5f;
    EXPECT_FLOAT_EQ(data.BoyMoveSpeed(), 15.0f);
    EXPECT_FLOAT_EQ(data.BoyRotationSpeed(), 400.0f);
}

TEST(GameDataDefaults, RecordStartsWithItsStartingValues) {
    GameData data;
    EXPECT_FLOAT_EQ(data.boyRotationSpeed, 1.0f);
    EXPECT_FLOAT_EQ(data.boyMoveSpeed, 0.1f);
    EXPECT_FLOAT_EQ(data.inputMinFingerDistanceToMove, 0.1f);
    EXPECT_EQ(data.lastChanceTimer, 4000);
    EXPECT_EQ(data.rateModifierOnEasyLevels, (std::vector<float>{0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 0.1f}));
    EXPECT_EQ(data.skinUnlockOnLevel, (std::vector<int>{0, 10, 20, 30, 40, 50, 60, 70}));
    EXPECT_EQ(data.levelType, "null");
    EXPECT_EQ(data.reasonPlayerDied, "null");
    EXPECT_EQ(data.myCohortKey, "myCohortKey");
    EXPECT_TRUE(data.isBonusLevel);
    EXPECT_TRUE(data.boyIsAlive);
    EXPECT_TRUE(data.DEBUG_showAds);
    EXPECT_TRUE(data.DEBUG_curvedCoinsSpawn);
    EXPECT_FALSE(data.DEBUG_godMode);
    EXPECT_FLOAT_EQ(data.CoinBonusModifier(), 2.0f);
    EXPECT_FLOAT_EQ(data.BridgeLengthModifier(), 1.0f);
    EXPECT_TRUE(data.IsTimePassToShowRV());
    EXPECT_EQ(data.userData.level, 1);
    EXPECT_EQ(data.userData.skinsLockState.size(), 10000u);
    // With the debug defaults the walk over a bridge takes the curved-coins time.
    EXPECT_FLOAT_EQ(data.BoyMoveToNextZoneTimer(), 3.5f);
}

}  // namespace
