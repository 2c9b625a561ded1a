// Boss and bonus cadence, character unlock levels, first shots, power-up queue, level selection.
#include <gtest/gtest.h>

#include "engine/core/Template.h"
#include "engine/math/Random.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "game/data/GameData.h"
#include "tests/support/TempDir.h"

namespace {

// Saves go to a temporary data folder.
class GameDataCadence : public ::testing::Test {
protected:
    // Log, Paths and Random settings are process-wide, so each test sets them afresh. The fixed
    // seed makes the random draws of a test repeat from run to run.
    void SetUp() override {
        engine::Log::SetStderrEnabled(false);
        engine::Paths::SetDataFolder(dir.Path());
        engine::Random::Seed(1234);
    }
    // Undoes the folder and log settings, which would otherwise outlive the fixture and reach
    // later tests in the same process.
    void TearDown() override {
        engine::Paths::SetDataFolder({});
        engine::Log::SetStderrEnabled(true);
    }
    // Declared before data, so it is destroyed after it. gtest builds a new fixture for each test,
    // so data starts from its defaults every time.
    testing_support::TempDir dir;
    GameData data;
};

TEST_F(GameDataCadence, BossFightsComeOnTheFirstBossLevelAndEveryFifthAfter) {
    struct Case {
        int level;
        bool ready;
    };
    // With the default first boss level 6 and step 5, a level is ready when level - 6 is a
    // non-negative multiple of 5: 16 - 6 = 10 is, 10 - 6 = 4 is not. Levels 5 and 10 rule out a
    // plain level % 5 check.
    const Case cases[] = {{1, false}, {5, false}, {6, true}, {7, false}, {10, false},
                          {11, true}, {16, true}, {21, true}, {22, false}};
    for (const auto& c : cases) {
        data.userData.level = c.level;
        EXPECT_EQ(data.IsReadyForBossFight(), c.ready) << "level " << c.level;
    }
    data.bossFightEveryXLevel = 0;  // a broken step never loops: only the first boss level
    data.userData.level = 6;
    EXPECT_TRUE(data.IsReadyForBossFight());
    data.userData.level = 11;
    EXPECT_FALSE(data.IsReadyForBossFight());
}

// Steps of 4 are added to the last bonus level until the result lies past it and not below the
// current level. For {4, 9}, 4 + 4 = 8 is too low, so 12. For {6, 7}, the answer is 10, so the
// steps count from the last bonus level and not from multiples of 4.
TEST_F(GameDataCadence, NextBonusLevelStepsFromTheLastBonusLevel) {
    struct Case {
        int lastBonus;
        int level;
        int next;
    };
    const Case cases[] = {
        {0, 1, 4}, {0, 3, 4}, {0, 4, 4},  // no bonus played: 4, 8, 12, ...
        {0, 5, 8}, {4, 4, 8},             // the bonus level at 4 was just played
        {4, 9, 12}, {6, 7, 10},
        {9, 7, 9},                        // ahead of the level: kept as it is
    };
    for (const auto& c : cases) {
        data.userData.lastBonusLevelWasAt = c.lastBonus;
        data.userData.level = c.level;
        EXPECT_EQ(data.NextBonusLevelOn(), c.next) << c.lastBonus << " / " << c.level;
        // The call also leaves its result in the field of nearly the same name, as
        // LevelsTillBonusLevel does below, so a reader of the field sees the value of the last
        // call.
        EXPECT_EQ(data.nextBonusLevelOn, c.next);
        EXPECT_EQ(data.LevelsTillBonusLevel(), c.next - c.level);
        EXPECT_EQ(data.levelsTillBonusLevel, c.next - c.level);
    }
}

TEST_F(GameDataCadence, CharacterUnlockLevels) {
    struct Case {
        int level;
        int previous;
        int next;
        bool unlockScreen;
    };
    // Default unlock levels {0, 10, 20, ..., 70}.
    const Case cases[] = {{1, 0, 10, false},  {5, 0, 10, false},  {10, 10, 20, true}, {15, 10, 20, false},
                          {20, 20, 30, true}, {69, 60, 70, false}, {70, 0, 0, true},  {90, 0, 0, false}};
    // Previous is the highest unlock level not above the current one, next is the lowest one above
    // it, and from the last entry (70) on both are 0. The unlock screen needs an exact match, so
    // 70 shows it and 90 does not.
    for (const auto& c : cases) {
        data.userData.level = c.level;
        EXPECT_EQ(data.PreviousSkinWasAt(), c.previous) << "level " << c.level;
        EXPECT_EQ(data.NextSkinOn(), c.next) << "level " << c.level;
        EXPECT_EQ(data.PassThisLevelUnlockScreen(), c.unlockScreen) << "level " << c.level;
    }
}

TEST_F(GameDataCadence, FirstBombAndFirstBurstComeOnceAtTheirStartLevel) {
    // With both chances at 0, a true result can come only from the first-time rule.
    data.bombSpawnChance = 0.0f;
    data.sequentialShotChance = 0.0f;
    data.userData.level = 4;
    EXPECT_FALSE(data.isBombShot());
    data.userData.level = 5;
    // Asking changes state: this call uses up the first bomb, while the refused call at level 4
    // did not. The order of these calls therefore matters.
    EXPECT_TRUE(data.isBombShot());
    EXPECT_FALSE(data.isBombShot());  // the first-time flag is spent; chance 0 does the rest
    data.userData.level = 14;
    EXPECT_FALSE(data.isSequentialShot());
    data.userData.level = 15;
    EXPECT_TRUE(data.isSequentialShot());
    EXPECT_FALSE(data.isSequentialShot());
    data.sequentialShotChance = 1.0f;  // every draw in 0..1 is <= 1
    EXPECT_TRUE(data.isSequentialShot());

    // The modifiers scale a base range of 3 to 5. 1.2f is slightly above 1.2, so 5 x 1.2f is
    // exactly 6 only once rounded to float; computed in double, ceil would give 7.
    data.currentLevelModifier.seqShotMinMod = 1.5f;  // ceil(4.5) = 5
    data.currentLevelModifier.seqShotMaxMod = 1.2f;  // ceil(6.0) = 6
    for (int i = 0; i < 50; ++i) {
        const int amount = data.SequentialShotRandomAmount();
        EXPECT_GE(amount, 5);
        EXPECT_LE(amount, 6);
    }
}

TEST_F(GameDataCadence, PowerUpQueueAdvancesAndIsSaved) {
    // An empty queue gives the text "null" and leaves the index alone, which is why the index
    // below is 3 after four calls.
    EXPECT_EQ(data.NextPowerUp(), "null");
    data.powerUpQueue = {"bigbat", "clons"};
    EXPECT_EQ(data.NextPowerUp(), "bigbat");
    EXPECT_EQ(data.NextPowerUp(), "clons");
    EXPECT_EQ(data.NextPowerUp(), "bigbat");
    // The stored index keeps counting and is wrapped only for the lookup: the third call used 2 %
    // 2 = 0, hence "bigbat" again.
    EXPECT_EQ(data.userData.nextPowerUpIndex, 3);
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "data" / "USER_DATA.json"));
}

TEST_F(GameDataCadence, UnlockForAdProgressNeverExceedsOne) {
    data.userData.level = 2;
    // The list is indexed by level - 1. Each call adds its step to the stored progress, so the
    // second one reaches 0.7 + 0.7 = 1.4 and is cut to 1.
    data.unlockSkinProgressOverride = {0.5f, 0.7f};  // level 2 -> 0.7
    EXPECT_FLOAT_EQ(data.IncreasedSkinForAdProgress(), 0.7f);
    EXPECT_FLOAT_EQ(data.IncreasedSkinForAdProgress(), 1.0f);
    data.userData.currentSkinForAdProgress = 0.0f;
    data.unlockSkinProgressOverride = {0.5f, 1.5f};  // out of range -> 0.2 per level
    EXPECT_FLOAT_EQ(data.IncreasedSkinForAdProgress(), 0.2f);
    // Index 2 is past the two entries, so the 0.2 step applies on top of the stored 0.2.
    data.userData.level = 3;  // no entry for level 3
    EXPECT_FLOAT_EQ(data.IncreasedSkinForAdProgress(), 0.4f);
}

TEST_F(GameDataCadence, CharactersForAdsAreTheStillLockedOnes) {
    // Id 2 is unlocked below, and 20000 lies outside the lock table of 10000 entries, so both drop
    // out; the others keep their order.
    data.unlockableCharactersIDs = {4, 2, 9, 20000};
    data.userData.skinsLockState[2] = true;
    EXPECT_EQ(data.CharactersAvailableToUnlockForADS(), (std::vector<int>{4, 9}));
    EXPECT_TRUE(data.isAllSkinsUnlocked());
    // The result is a character id from freeSkinsForAd, not a position in it; an empty list gives
    // 0.
    EXPECT_EQ(data.CurrentUnlockedCharacterIndex(), 0);
    data.userData.freeSkinsForAd = {3, 5};
    EXPECT_EQ(data.CurrentUnlockedCharacterIndex(), 3);
}

TEST_F(GameDataCadence, CounterHitReachGrowsWithTheBigBat) {
    EXPECT_FLOAT_EQ(data.DistanceForCounterHit(), 1.0f);
    EXPECT_FLOAT_EQ(data.DistanceXMaxForCounterHit(), 0.5f);
    // The active power-up is recognised by name, and both reaches triple.
    data.powerUpName = GameData::PowerUpNameBigBat;
    EXPECT_FLOAT_EQ(data.DistanceForCounterHit(), 3.0f);
    EXPECT_FLOAT_EQ(data.DistanceXMaxForCounterHit(), 1.5f);
    EXPECT_FLOAT_EQ(data.DistanceXMinForCounterHit(), 0.5f);
    EXPECT_TRUE(data.CanShowCounterHitOnboarding());
    data.userData.counterHitOnBoardingStage = 4;
    EXPECT_FALSE(data.CanShowCounterHitOnboarding());
}

TEST_F(GameDataCadence, EnemyKindRotationWithoutEnvironments) {
    struct Case {
        int level;
        int enemies;
        const char* type;
        const char* next;
        int zoneIndex;
    };
    // Blocks of 5: 1-4 ships, 5-9 balloons, 10-14 cars, 15-19 ships.
    const Case cases[] = {{1, 1, "level_type_ships", "level_type_balloons", 1},
                          {5, 0, "level_type_balloons", "level_type_cars", 0},
                          {10, 2, "level_type_cars", "level_type_ships", 0},
                          {17, 1, "level_type_ships", "level_type_balloons", 2}};
    for (const auto& c : cases) {
        data.userData.level = c.level;
        // The fields checked below are results of this call and stay stale until it runs after a
        // level change. Block level / 5 picks the kind, modulo 3, and level % 5 is the zone index:
        // 17 gives block 3, ships again, index 2.
        data.CalculateCurrentEnemies(-1, -1);
        EXPECT_EQ(data.currentEnemies, c.enemies) << "level " << c.level;
        EXPECT_EQ(data.levelType, c.type) << "level " << c.level;
        EXPECT_EQ(data.nextZoneLevelType, c.next) << "level " << c.level;
        EXPECT_EQ(data.zoneLevelIndex, c.zoneIndex) << "level " << c.level;
    }
    // Level 10: the first car level; its next-zone picture is the ship template of the next block.
    data.levels = {engine::MakeTemplate("ship0", nullptr), engine::MakeTemplate("ship1", nullptr)};
    data.userData.level = 10;
    data.CalculateCurrentEnemies(-1, -1);
    // Level 10 is in block 2, so the next is block 3, the second ship block after block 0; hence
    // ship1 and not ship0.
    EXPECT_EQ(data.NextZoneLevelTemplate()->name, "ship1");
}

TEST_F(GameDataCadence, EnvironmentRotationClassifiesEntries) {
    data.environmentsOrder = {"sea", "city_1", "desert", "space"};
    struct Case {
        int level;
        const char* type;
        int enemies;
    };
    // Entry level / 5, modulo the four names, is used: level 20 gives 4 % 4 = 0, "sea" again.
    // Balloons and spaceships share enemy value 0, so only levelType tells them apart.
    const Case cases[] = {{1, "level_type_ships", 1},   {5, "level_type_cars", 2},
                          {10, "level_type_balloons", 0}, {15, "level_type_spaceships", 0},
                          {20, "level_type_ships", 1}};
    for (const auto& c : cases) {
        data.userData.level = c.level;
        data.CalculateCurrentEnemies(-1, -1);
        EXPECT_EQ(data.levelType, c.type) << "level " << c.level;
        EXPECT_EQ(data.currentEnemies, c.enemies) << "level " << c.level;
    }
    // An entry naming a template directly builds exactly that template.
    data.allUsedLevels = {engine::MakeTemplate("Harbour", nullptr)};
    data.environmentsOrder = {"Harbour_evening"};
    EXPECT_EQ(data.GetLevelByZoneIdx(0)->name, "Harbour");
}

TEST_F(GameDataCadence, DragonOfferNeedsTheCadenceTheSwitchAndALoadedAd) {
    bool adLoaded = false;
    // Captured by reference, so changing adLoaded is enough to change the answer. data outlives
    // this local, so the callback must not be called after the test body.
    data.isBossFightRVLoaded = [&] { return adLoaded; };
    data.dragonLevelsEnabled = true;
    data.userData.level = 10;
    EXPECT_FALSE(data.IsDragonLevelAvailable());  // the ad is not loaded
    adLoaded = true;
    EXPECT_TRUE(data.IsDragonLevelAvailable());
    data.userData.level = 11;
    EXPECT_FALSE(data.IsDragonLevelAvailable());  // not a multiple of 5
    data.userData.level = 10;
    data.dragonLevelRejected = true;
    EXPECT_FALSE(data.IsDragonLevelAvailable());
    data.dragonLevelRejected = false;
    data.userData.lastCompletedDragonLevel = 10;  // passed here: never again without looping
    data.userData.level = 15;
    EXPECT_FALSE(data.IsDragonLevelAvailable());
    data.dragonLevelOfferLooped = true;
    EXPECT_TRUE(data.IsDragonLevelAvailable());
    // The query itself lowers the 40 to 15. Level 15 then counts as completed, so the offer is
    // refused even with looping on.
    data.userData.lastCompletedDragonLevel = 40;  // ahead of the level: clamped down and saved
    EXPECT_FALSE(data.IsDragonLevelAvailable());
    EXPECT_EQ(data.userData.lastCompletedDragonLevel, 15);
}

TEST_F(GameDataCadence, BallTemplateFollowsCohortAndDebugIndex) {
    auto plain = engine::MakeTemplate("plain", nullptr);
    auto spiky = engine::MakeTemplate("spiky", nullptr);
    data.DEBUG_ballTemplatesList = {spiky, plain};
    // Setting a template also moves the debug index to its place in the list, here 1.
    data.SetBallTemplate(plain);
    EXPECT_EQ(data.BallTemplate(), plain);
    EXPECT_EQ(data.DB_ballIndex, 1);
    // This cohort overrides the chosen template: spiky comes back although plain is still set. It
    // is cleared afterwards so that the index checks run without it.
    data.myCohort = "BallsOnly";
    EXPECT_EQ(data.BallTemplate(), spiky);
    data.myCohort.clear();
    data.SetDB_ballIndex(-1);  // wraps into the list
    EXPECT_EQ(data.DB_ballIndex, 1);
    data.DEBUG_freezeBallIndex = true;
    // Index 2 wraps to 0, spiky. While the freeze is on, setting plain does not replace it.
    data.SetDB_ballIndex(2);
    data.SetBallTemplate(plain);
    EXPECT_EQ(data.BallTemplate(), spiky);
}

}  // namespace
