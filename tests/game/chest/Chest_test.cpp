// The golden chest: when the flow brings one, what it pays, its show in game time (it pays once,
// ends the level once, and its coins go with the level), and the two ends of a level that waited
// on a chest which never came or came twice.
#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "game/world/PlayZone.h"
#include "tests/game/chest/ChestScene.h"

namespace {

class ChestTest : public ChestScene {};

TEST_F(ChestTest, ChestUnlockingByCohortAndLevelKind) {
    struct Kind {
        const char* name;
        int enemies;
        const char* levelType;
        bool dragon;
    };
    const Kind kinds[] = {{"ship level", GameData::IsShips, GameData::LevelTypeShips, false},
                          {"balloon level", GameData::IsFlying, GameData::LevelTypeBalloons, false},
                          {"car level", GameData::IsCars, GameData::LevelTypeCars, false},
                          {"spaceship level", GameData::IsFlying, GameData::LevelTypeSpaceships, false},
                          {"boss level", GameData::IsCastle, GameData::LevelTypeShips, false},
                          {"dragon level", GameData::IsCastle, GameData::LevelTypeBalloons, true}};
    for (const char* cohort : {"Control_1", "Chest"}) {
        for (const Kind& k : kinds) {
            SCOPED_TRACE(std::string(cohort) + ", " + k.name);
            engine.reset();
            engine = std::make_unique<engine::Engine>();
            GameData::SetCohortOverride(cohort);
            WriteReturningPlayer(6);
            Build();
            Core().PlayButton();
            Data().currentEnemies = k.enemies;
            Data().levelType = k.levelType;
            CurrentLevel().isDragonLevel = k.dragon;
            Core().ChestUnlocking();
            const bool expected = std::string(cohort) == "Chest" || k.enemies == GameData::IsCastle ||
                                  std::string(k.levelType) == GameData::LevelTypeSpaceships;
            ASSERT_EQ(Chest() != nullptr, expected);
            if (!expected) continue;
            // At the level's boss point, under the level, 5 x the zone's size, no rotation.
            engine::Object& chest = Chest()->GetObject();
            EXPECT_EQ(chest.transform.Parent(), &CurrentLevel().GetObject());
            const engine::Vector3 boss = CurrentLevel().GetObject().transform.TransformPoint(CurrentLevel().bossSpawnPoint);
            EXPECT_LT(engine::Distance(chest.transform.Position(), boss), 1e-4f);
            const float size = 5.0f * CurrentLevel().CurrentPlayZone()->ChestSizeModifier();
            EXPECT_FLOAT_EQ(chest.transform.LocalScale().x, size);
            EXPECT_FLOAT_EQ(chest.transform.LocalScale().y, size);
            // A second call brings no second chest.
            GoldenChestAnimator* first = Chest();
            Core().ChestUnlocking();
            EXPECT_EQ(Chest(), first);
        }
    }
}

TEST_F(ChestTest, ThePayGrowsWithTheLevelAndNeverReachesTheExcludedBound) {
    WriteReturningPlayer(12);
    Build();
    Core().PlayButton();
    Data().levelType = GameData::LevelTypeSpaceships;
    Core().ChestUnlocking();
    ASSERT_NE(Chest(), nullptr);
    GoldenChestAnimator& chest = *Chest();
    struct Case {
        float bonus;
        int base, level, expected;
    };
    const Case cases[] = {
        {2.0f, 10, 0, 20},    // level 0: the base alone, doubled
        {2.0f, 19, 0, 38},    // the highest base draw (maxMoney 20 is excluded)
        {2.0f, 10, 12, 140},  // 2 x (10 + 12 x 5)
        {2.0f, 19, 12, 158},  // 2 x (19 + 60)
        {1.5f, 10, 0, 15},    // ceil(1.5 x 10)
        {1.5f, 19, 0, 29},    // ceil(28.5)
        {1.5f, 19, 12, 119},  // ceil(1.5 x 79) = ceil(118.5)
    };
    for (const Case& c : cases) {
        Data().coinBonusModifier = c.bonus;
        EXPECT_EQ(chest.RewardFor(c.base, c.level), c.expected) << "bonus " << c.bonus << ", base " << c.base
                                                                << ", level " << c.level;
    }
    Data().coinBonusModifier = 2.0f;
    // Real shows at saved level 12 pay within 140..158, whatever the draw.
    for (unsigned seed = 1; seed <= 12; ++seed) {
        engine.reset();
        engine = std::make_unique<engine::Engine>();
        engine::Random::Seed(seed);
        WriteSave("\"level\": 12, \"money\": 0, \"onBoardingPassed\": true");
        Build();
        Core().PlayButton();
        Data().levelType = GameData::LevelTypeSpaceships;
        Core().ChestUnlocking();
        ASSERT_NE(Chest(), nullptr);
        engine::Ref<GoldenChestAnimator> shown = Chest();
        ASSERT_TRUE(engine->RunUntil([&] { return shown && shown->paidAmount >= 0; }, 60 * 10));
        EXPECT_GE(shown->paidAmount, 140) << "seed " << seed;
        EXPECT_LE(shown->paidAmount, 158) << "seed " << seed;
        EXPECT_EQ(Data().Money(), shown->paidAmount);
        EXPECT_EQ(Data().CollectedCoinsOnCurrentLevel, shown->paidAmount);
    }
}

TEST_F(ChestTest, TheShowPaysOnceEndsTheLevelOnceAndItsCoinsGoWithTheScene) {
    WriteSave("\"level\": 4, \"money\": 50, \"onBoardingPassed\": true, \"gamesPlayed\": 3");
    Build();
    engine->RunFrames(1);
    PlayToTheChest();
    ASSERT_NE(Chest(), nullptr) << "the boss level's end brings the chest";
    engine::Ref<GoldenChestAnimator> chest = Chest();
    const double start = engine::Time::TimeSinceStart();
    const engine::Vector3 arrived = chest->GetTransform().Position();
    EXPECT_EQ(SoundsPlayed("PlayChestIntro"), 1);
    // Nothing in the game starts the woosh loop; one left running (as a spin to the chest would
    // start it) must stop when the chest closes.
    Data().audioManager->StartPlayWoosh();
    ASSERT_TRUE(Data().audioManager->IsWooshPlaying());

    // Open 1 s after it arrives, the burst 1 s later, 20 coins over the burst.
    RunSeconds(1.5f);
    EXPECT_EQ(chest->phase, "open");
    RunSeconds(1.0f);
    EXPECT_EQ(SoundsPlayed("PlayCoinsDrop"), 1);
    ASSERT_TRUE(engine->RunUntil([&] { return chest->paidAmount >= 0; }, 60 * 5));
    const int paid = chest->paidAmount;
    EXPECT_EQ(chest->thrownCoins.size(), 20u);
    EXPECT_EQ(Data().Money(), 50 + paid);
    EXPECT_EQ(FloatingTexts("+" + std::to_string(paid)), 1);
    EXPECT_EQ(PulsesFelt("VibrateCoin"), 1);
    for (const auto& coin : chest->thrownCoins) {
        ASSERT_TRUE(coin);
        EXPECT_EQ(coin->transform.Parent(), &CurrentLevel().GetObject()) << "made under the chest's parent";
    }
    std::vector<engine::Ref<engine::Object>> coins = chest->thrownCoins;

    // It rises, ends the level and goes, about 6 s after it came (the shipped chests' timings).
    ASSERT_TRUE(engine->RunUntil([&] { return !chest; }, 60 * 10));
    const double show = engine::Time::TimeSinceStart() - start;
    EXPECT_GT(show, 5.5);
    EXPECT_LT(show, 6.6);
    EXPECT_EQ(SoundsPlayed("PlayChestIntro"), 2) << "the rise sound plays once";
    EXPECT_EQ(SoundsPlayed("StopPlayWoosh"), 1);
    EXPECT_FALSE(Data().audioManager->IsWooshPlaying());
    EXPECT_EQ(UI().UIState, GameUI::LevelPassedUIState);
    EXPECT_EQ(UI().levelPassedShown, 1);
    EXPECT_EQ(Reports("LevelComplete 4"), 1);
    EXPECT_EQ(Data().GamesPlayed(), 4);
    EXPECT_EQ(Data().Level(), 5);
    EXPECT_EQ(Core().levelPassedDelayedRuns, 0) << "the chest ended the level, not the delay";
    EXPECT_GT(arrived.z, CurrentLevel().playerPos.back()->transform.Position().z) << "beyond the last zone";

    // Nothing more is paid or ended however long the screen stays up.
    RunSeconds(5.0f);
    EXPECT_EQ(Data().Money(), 50 + paid);
    EXPECT_EQ(UI().levelPassedShown, 1);
    for (const auto& coin : coins) EXPECT_TRUE(coin) << "the coins lie where they fell until the scene is cleared";
    Core().NextLevelButton();
    engine->RunFrames(1);
    for (const auto& coin : coins) EXPECT_FALSE(coin) << "gone with the level";
}

TEST_F(ChestTest, ASpaceshipBonusOrOnboardingLevelEndsOnceThroughItsChest) {
    // The bonus timer and the onboarding goal call LevelPassedCheck, then ChestUnlocking: on a
    // spaceship level the check takes the 1.5 s road and the chest ends the level too.
    for (const char* kind : {"bonus", "onboarding"}) {
        SCOPED_TRACE(kind);
        engine.reset();
        engine = std::make_unique<engine::Engine>();
        FlowKit::ClearReports();
        WriteSave("\"level\": 16, \"money\": 0, \"onBoardingPassed\": true, \"gamesPlayed\": 9");
        Build();
        Core().PlayButton();
        Data().levelType = GameData::LevelTypeSpaceships;
        Data().currentEnemies = GameData::IsFlying;
        if (std::string(kind) == "bonus") Data().isBonusLevel = true;
        else Data().isOnBoardingLevel = true;
        Core().LevelPassedCheck();
        Core().ChestUnlocking();
        ASSERT_NE(Chest(), nullptr);
        RunSeconds(12.0f);
        EXPECT_EQ(Data().GamesPlayed(), 10) << "one game played";
        EXPECT_EQ(Reports("LevelComplete 16"), 1);
        EXPECT_EQ(UI().levelPassedShown, 1);
        EXPECT_EQ(Core().levelPassedDelayedRuns, 0) << "the delayed road stood down";
    }
}

TEST_F(ChestTest, InTheChestCohortEveryLevelEndsWithAChestAndNoneWaitsForGood) {
    for (bool dragon : {false, true}) {
        SCOPED_TRACE(dragon ? "dragon level" : "ordinary level");
        engine.reset();
        engine = std::make_unique<engine::Engine>();
        FlowKit::ClearReports();
        GameData::SetCohortOverride("Chest");
        WriteReturningPlayer(3);
        Build();
        Core().PlayButton();
        CurrentLevel().isDragonLevel = dragon;
        const int zones = CurrentLevel().finalZone;
        for (int z = 0; z < zones; ++z) {
            ClearCurrentZone();
            if (z + 1 < zones) {
                ASSERT_TRUE(CrossBridge());
            }
        }
        ASSERT_NE(Chest(), nullptr) << "nothing else brings the chest on this level";
        ASSERT_TRUE(engine->RunUntil([&] { return UI().UIState == GameUI::LevelPassedUIState; }, 60 * 10))
            << "the level ends";
        RunSeconds(3.0f);
        EXPECT_EQ(Reports("LevelComplete 3"), 1);
        EXPECT_EQ(UI().levelPassedShown, 1);
    }
}

}  // namespace

namespace {

TEST_F(ChestTest, TheDelayedUnlockBringsTheChestHalfASecondOfGameTimeLater) {
    WriteReturningPlayer(6);
    Build();
    Core().PlayButton();
    Data().levelType = GameData::LevelTypeSpaceships;
    engine::Time::SetTimeScale(0.5f);  // slow motion stretches it in real time
    Core().ChestUnlockingDelayed();
    RunSeconds(0.9f);  // 0.45 s of game time
    EXPECT_EQ(Chest(), nullptr);
    RunSeconds(0.2f);
    EXPECT_NE(Chest(), nullptr);
    engine::Time::SetTimeScale(1.0f);
}

}  // namespace
