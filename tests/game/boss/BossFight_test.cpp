// Boss fights: which levels hold one, the boss's health, the rage phases, the hints of the first
// boss level, the defeat and its bounty, and what a death, a revive and a second fight do.
#include <set>

#include "engine/math/Random.h"
#include "engine/render/AnimationController.h"
#include "engine/render/Camera.h"
#include "game/balls/Ball.h"
#include "game/world/GoldenChestAnimator.h"
#include "game/world/Target.h"
#include "tests/game/boss/BossTestScene.h"

namespace {

struct Phase {
    float pause = 0.0f;
    float rage = 0.0f;
};

}  // namespace

TEST_F(BossTest, BossLevelsComeAtTheFirstBossLevelAndEveryFifthAfterButNeverWithOneZone) {
    struct Case {
        const char* name;
        int level;
        bool bossesEnabled;
        bool dragonOffer;  // the scene is built for the dragon offer, which the ad allows
        int firstBossLevel;
        bool boss;
    };
    const Case cases[] = {
        {"level 5", 5, true, false, 6, false},
        {"level 6, the first boss level", 6, true, false, 6, true},
        {"level 7", 7, true, false, 6, false},
        {"level 11", 11, true, false, 6, true},
        {"level 16", 16, true, false, 6, true},
        {"level 11 with bosses off", 11, false, false, 6, false},
        {"level 1 has a single zone", 1, true, false, 1, false},
        {"level 9 as the dragon offer", 9, true, true, 6, true},
        {"level 9 without the offer", 9, true, false, 6, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        WriteReturningPlayer(c.level);
        Build([&](GameManager& g) {
            g.gameData->bossesEnabled = c.bossesEnabled;
            g.gameData->firstBossFightLevel = c.firstBossLevel;
            g.gameData->dragonLevelEveryXGames = 3;
            g.gameData->dragonLevelsEnabled = true;
            // The dragon level is only offered while its ad can be shown.
            if (g.adManager) g.adManager->bossFightLoaded = c.dragonOffer;
        });
        if (c.dragonOffer) {
            ASSERT_TRUE(Data().IsDragonLevelAvailable());
            Core().ResetGame(true, false, false);
        }
        EXPECT_EQ(Data().isBossLevel, c.boss);
    }
}

TEST_F(BossTest, BossHealthIsTheDrawnBaseTimesTheRateFactorAtLeastOneTimesTwo) {
    struct Case {
        int level;
        int base;
        int health;
    };
    // Level 6: rate factor x 0.85 stays below 1. From level 50: 2.5 x 0.85 = 2.125.
    const Case cases[] = {{6, 5, 10}, {6, 10, 20}, {50, 8, 34}, {60, 5, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", base " + std::to_string(c.base));
        TearDown();
        SetUp();
        WriteReturningPlayer(c.level);
        Build();
        EXPECT_EQ(Core().BossStartHealthFor(c.base), c.health);
    }
    // The base is drawn in 5..10, both ends included (level 60: trunc(base x 2.125) x 2).
    std::set<int> seen;
    for (int i = 0; i < 600; ++i) seen.insert(Core().DrawBossStartHealth());
    EXPECT_EQ(seen, (std::set<int>{20, 24, 28, 34, 38, 42}));
}

TEST_F(BossTest, TheBountyIsTwiceFiftyToNinetyEightOrOneFiftyToTwoNinetyEight) {
    WriteReturningPlayer(6);
    Build();
    struct Case {
        bool dragon;
        int low, high;
    };
    for (const Case c : {Case{false, 100, 196}, Case{true, 300, 596}}) {
        int lo = 1 << 30, hi = 0;
        for (int i = 0; i < 3000; ++i) {
            const int amount = Core().DrawBossBounty(c.dragon);
            EXPECT_EQ(amount % 2, 0);
            lo = std::min(lo, amount);
            hi = std::max(hi, amount);
        }
        EXPECT_EQ(lo, c.low);
        EXPECT_EQ(hi, c.high);  // 99 and 299 are never drawn
    }
}

TEST_F(BossTest, TheRageRoutineDrawsCalmAndRageLengthsInTheirRangesAndAlternates) {
    WriteReturningPlayer(6);
    Build();
    Core().PlayButton();
    ReachLastZone();
    ASSERT_TRUE(Data().isBossFight);
    ASSERT_TRUE(Core().bossRageRoutine.Running());
    EXPECT_FALSE(Data().isBossRage);
    std::vector<Phase> phases;
    int switches = 0;
    bool rage = false;
    for (int frame = 0; frame < 60 * 60; ++frame) {
        engine->RunFrames(1);
        if (Data().isBossRage != rage) {
            rage = Data().isBossRage;
            ++switches;
            phases.push_back({Core().bossRagePause, Core().bossRageLength});
        }
    }
    EXPECT_GE(switches, 8);
    for (const Phase& p : phases) {
        EXPECT_GE(p.pause, 3.0f);
        EXPECT_LE(p.pause, 5.0f);
        EXPECT_GE(p.rage, 2.0f);
        EXPECT_LE(p.rage, 5.0f);
    }
}

TEST_F(BossTest, TheFirstBossLevelShowsAtMostFiveHideAndThreeAttackHintsAndLaterBossLevelsNone) {
    for (const int level : {6, 11}) {
        SCOPED_TRACE("level " + std::to_string(level));
        TearDown();
        SetUp();
        WriteReturningPlayer(level);
        Build([](GameManager& g) {
            // Short phases: many switches in a short run.
            g.gameData->bossRagePauseTimerMin = g.gameData->bossRagePauseTimerMax = 0.3f;
            g.gameData->bossRageTimerMin = g.gameData->bossRageTimerMax = 0.2f;
        });
        Core().PlayButton();
        ReachLastZone();
        ASSERT_TRUE(Data().isBossFight);
        EXPECT_EQ(Hints().IsShown(), level == 6);
        EXPECT_FALSE(Hints().IsHideTextShown());
        EXPECT_FALSE(Hints().IsAttackTextShown());
        Data().BoyCanMove = true;
        int hideShown = 0, attackShown = 0, rageStarts = 0, calmStarts = 0;
        bool hide = false, attack = false, rage = false;
        for (int frame = 0; frame < 60 * 12; ++frame) {
            engine->RunFrames(1);
            if (Data().isBossRage != rage) {
                rage = Data().isBossRage;
                ++(rage ? rageStarts : calmStarts);
            }
            if (Hints().IsHideTextShown() && !hide) ++hideShown;
            if (Hints().IsAttackTextShown() && !attack) ++attackShown;
            hide = Hints().IsHideTextShown();
            attack = Hints().IsAttackTextShown();
            EXPECT_FALSE(hide && attack);
        }
        EXPECT_GT(rageStarts, 6);
        EXPECT_GT(calmStarts, 4);
        // Five hide hints and three attack hints were given; a hide hint given while the last one
        // still shows (the attack hints used up) adds no new appearance.
        EXPECT_EQ(Hints().hideCounter, level == 6 ? 5 : 0);
        EXPECT_EQ(Hints().attackCounter, level == 6 ? 3 : 0);
        EXPECT_LE(hideShown, 5);
        EXPECT_GE(hideShown, level == 6 ? 4 : 0);
        EXPECT_EQ(attackShown, level == 6 ? 3 : 0);
        if (level != 6) {
            EXPECT_EQ(hideShown, 0);
        }
    }
}

TEST_F(BossTest, HitsEmptyTheHealthBarAndTheDefeatPaysOnceEvenWhenTheFinalHitFollows) {
    WriteReturningPlayer(6);
    Build();
    Core().PlayButton();
    ReachLastZone();
    ASSERT_TRUE(Data().isBossFight);
    ASSERT_TRUE(HealthBar().IsShown());
    EXPECT_FLOAT_EQ(HealthBar().Fill(), 1.0f);
    ASSERT_TRUE(BossOnPosition());
    const int start = Data().CurrentBossStartHealth;
    EXPECT_EQ(start, Data().currentBossHealth);
    EXPECT_EQ(Data().CurrentBossShip->NeedHitsToDie(), start);
    const int money = Data().Money();
    for (int i = 1; i < start; ++i) {
        Core().BossHit();
        EXPECT_NEAR(HealthBar().Fill(), static_cast<float>(start - i) / static_cast<float>(start), 1e-5f);
    }
    EXPECT_EQ(Core().bossBountiesPaid, 0);
    Core().BossHit();
    EXPECT_EQ(Data().currentBossHealth, 0);
    EXPECT_EQ(Core().bossBountiesPaid, 1);
    EXPECT_TRUE(HealthBar().IsBossFightPassed());
    EXPECT_FLOAT_EQ(HealthBar().Fill(), 0.0f);
    EXPECT_FALSE(Data().isBossRage);
    EXPECT_FALSE(Core().bossRageRoutine.Running());
    EXPECT_FALSE(Hints().IsShown()) << "the first boss level's hints go with the win";
    const int bounty = Core().lastBossBounty;
    EXPECT_GE(bounty, 100);
    EXPECT_LE(bounty, 196);
    EXPECT_EQ(Data().Money(), money + bounty);
    ASSERT_FALSE(FloatingTexts().empty());
    EXPECT_EQ(FloatingTexts().back(), "+" + std::to_string(bounty));

    // The final hit then arrives: the win is already counted.
    Data().BoyChangingStage = true;
    Core().LastBallHitted();
    Core().BossHit();
    EXPECT_EQ(Core().bossBountiesPaid, 1);
    EXPECT_EQ(Data().Money(), money + bounty);
}

TEST_F(BossTest, TheFinalHitOnAStillStandingBossDefeatsItOnce) {
    WriteReturningPlayer(6);
    Build();
    Core().PlayButton();
    ReachLastZone();
    ASSERT_TRUE(BossOnPosition());
    Core().BossHit();  // damaged, not down
    Data().BoyChangingStage = true;
    Core().LastBallHitted();
    EXPECT_EQ(Data().currentBossHealth, 0);
    EXPECT_EQ(Core().bossBountiesPaid, 1);
    EXPECT_TRUE(HealthBar().IsBossFightPassed());
    Core().FinishBoss();
    EXPECT_EQ(Core().bossBountiesPaid, 1);
}

TEST_F(BossTest, AnUntouchedBossBeforeItsArrivalEndsTheLastHitAtOnce) {
    WriteReturningPlayer(6);
    Build();
    Core().PlayButton();
    ReachLastZone();
    ASSERT_TRUE(Data().isBossFight);
    ASSERT_FALSE(Data().targetsReadyToShot);
    const int stops = TheBoy().Count("StopSuperSwing");
    Data().BoyChangingStage = true;
    Core().LastBallHitted();
    EXPECT_EQ(TheBoy().Count("StopSuperSwing"), stops) << "no zone change";
    EXPECT_EQ(Data().currentBossHealth, Data().CurrentBossStartHealth);
    EXPECT_EQ(Core().bossBountiesPaid, 0);
    // A damaged boss keeps its health, and the zone change goes on.
    Core().BossHit();
    Core().LastBallHitted();
    EXPECT_EQ(Data().currentBossHealth, Data().CurrentBossStartHealth - 1);
    EXPECT_GT(TheBoy().Count("StopSuperSwing"), stops) << "the zone change ran";
    EXPECT_EQ(Core().bossBountiesPaid, 0);
}

TEST_F(BossTest, ADeathKeepsTheFightForTheReviveAndClearingTheSceneTakesBarAndHintsAway) {
    WriteReturningPlayer(6);
    Build([](GameManager& g) { g.gameData->ContinueEnabled = true; });
    Core().PlayButton();
    ReachLastZone();
    ASSERT_TRUE(BossOnPosition());
    Data().BoyCanMove = true;
    ASSERT_TRUE(engine->RunUntil([&] { return Data().isBossRage; }, 60 * 6));
    Core().BombBoyHit();
    ASSERT_FALSE(Data().boyIsAlive);
    RunSeconds(1.0f);
    EXPECT_TRUE(Data().isBossFight);
    EXPECT_TRUE(Core().bossRageRoutine.Running());
    Revive();
    EXPECT_TRUE(Data().isBossFight);
    EXPECT_TRUE(Core().bossRageRoutine.Running());
    EXPECT_TRUE(Data().CurrentBossShip);
    EXPECT_TRUE(HealthBar().IsShown());
    RunSeconds(6.0f);  // the phases go on
    EXPECT_TRUE(Core().bossRageRoutine.Running());

    // A death that is not revived: the next attempt shows neither the bar nor a hint.
    Hints().ShowHideText();
    ASSERT_TRUE(Hints().IsHideTextShown());
    Core().BombBoyHit();
    RunSeconds(2.1f);
    Core().ShowGameOverTabAfterContinue();
    Core().RestartButton();
    EXPECT_FALSE(HealthBar().IsShown());
    EXPECT_FALSE(Hints().IsShown());
    EXPECT_FALSE(Hints().IsHideTextShown());
    EXPECT_FALSE(Hints().IsAttackTextShown());
    EXPECT_FALSE(Core().bossRageRoutine.Running());
    EXPECT_FALSE(Data().isBossFight || Data().isBossRage);
}

TEST_F(BossTest, ASecondBossFightInTheSameGamePaysAgain) {
    WriteReturningPlayer(6);
    Build();
    const int money = Data().Money();
    for (int fight = 1; fight <= 2; ++fight) {
        SCOPED_TRACE("fight " + std::to_string(fight));
        Core().PlayButton();
        ReachLastZone();
        ASSERT_TRUE(Data().isBossFight);
        EXPECT_FALSE(HealthBar().IsBossFightPassed()) << "every fight starts unwon";
        while (Data().currentBossHealth > 0) Core().BossHit();
        EXPECT_EQ(Core().bossBountiesPaid, fight);
        Core().RestartButton();  // the same level again, in the same process
    }
    EXPECT_GE(Data().Money(), money + 200);
}

TEST_F(BossTest, ADefeatedBossEndsTheLevelWithTheBarHiddenAndTheNextLevelSaved) {
    WriteReturningPlayer(6);
    Build();
    Core().PlayButton();
    ReachLastZone();
    ASSERT_TRUE(BossOnPosition());
    const int money = Data().Money();
    Target& boss = *Data().CurrentBossShip;
    Core().LastBallPushed();
    while (Data().currentBossHealth > 0) boss.ProcessHit(nullptr);
    // The golden chest closes a boss level: it pays its own reward and then ends the level.
    int chestPaid = -1;
    ASSERT_TRUE(engine->RunUntil(
        [&] {
            if (const GoldenChestAnimator* chest = Data().CurrentGoldenChest.Get(); chest && chest->paidAmount >= 0)
                chestPaid = chest->paidAmount;
            return UI().UIState == GameUI::LevelPassedUIState;
        },
        60 * 12));
    EXPECT_EQ(Core().bossBountiesPaid, 1);
    EXPECT_FALSE(HealthBar().IsShown());
    EXPECT_EQ(Data().Level(), 7);
    ASSERT_GT(chestPaid, 0) << "the chest paid before the level ended";
    EXPECT_EQ(Data().Money(), money + Core().lastBossBounty + chestPaid);
    EXPECT_TRUE(Reported("LevelComplete 6"));
}

TEST_F(BossTest, ADragonLevelFightsADragonFacingTheCameraAndPaysTheDragonBounty) {
    WriteReturningPlayer(9);
    Build([](GameManager& g) {
        g.gameData->dragonLevelEveryXGames = 3;
        g.gameData->dragonLevelsEnabled = true;
    });
    Ads().bossFightLoaded = true;
    Core().ResetGame(true, false, false);
    ASSERT_TRUE(CurrentLevel().isDragonLevel);
    ASSERT_TRUE(Data().isBossLevel);
    Core().PlayButton();
    ReachLastZone();
    ASSERT_TRUE(Data().isBossFight);
    Target* dragon = Data().CurrentBossShip.Get();
    ASSERT_NE(dragon, nullptr);
    EXPECT_EQ(Data().CurrentBossStartHealth % 2, 0) << "twice the drawn health";
    // It turns its front (the models' -z side) to the camera.
    const engine::Vector3 toCamera = engine::Camera::Main()->GetTransform().Position() - dragon->GetTransform().Position();
    const engine::Vector3 facing = -dragon->GetTransform().Forward();
    EXPECT_GT(engine::Dot(engine::Normalized(engine::Vector3(toCamera.x, 0.0f, toCamera.z)), facing), 0.99f);
    while (Data().currentBossHealth > 0) Core().BossHit();
    EXPECT_EQ(Core().bossBountiesPaid, 1);
    EXPECT_GE(Core().lastBossBounty, 300);
    EXPECT_LE(Core().lastBossBounty, 596);
}

// A castle's defeat is followed by the golden chest's show (seconds long) before the level-passed
// screen: the won fight's empty bar and the first boss level's hint leave the screen with the win,
// and the level bar takes the bar's place again. Whichever way the castle falls: by its hits, or
// by the final hit with health left.
TEST_F(BossTest, AWonCastleFightTakesItsBarAndHintAwayBeforeTheChestsBurst) {
    struct Case {
        const char* name;
        bool byHits;  // false: the final hit (the last returned ball) ends a damaged castle
    };
    for (const Case c : {Case{"felled by its hits", true}, Case{"felled by the final hit", false}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        WriteReturningPlayer(6);
        Build();
        Core().PlayButton();
        ReachLastZone();
        ASSERT_TRUE(BossOnPosition());
        ASSERT_TRUE(Hints().IsShown());
        Hints().ShowAttackText();
        ASSERT_TRUE(Hints().IsAttackTextShown());
        ASSERT_TRUE(HealthBar().IsShown());
        Target& castle = *Data().CurrentBossShip;
        Core().LastBallPushed();
        if (c.byHits) {
            while (Data().currentBossHealth > 0) castle.ProcessHit(nullptr);
        } else {
            castle.ProcessHit(nullptr);
            Core().FinishBoss();
        }
        ASSERT_EQ(Core().bossBountiesPaid, 1);
        EXPECT_FALSE(HealthBar().IsShown()) << "the won fight's bar stays up";
        EXPECT_TRUE(HealthBar().IsBossFightPassed()) << "the win still counts once";
        EXPECT_FALSE(Hints().IsShown());
        EXPECT_FALSE(Hints().IsAttackTextShown());
        EXPECT_TRUE(UI().IsTopBarShown()) << "the level bar is back where the boss bar stood";
        // The castle's remaining charged hits sink it; the level ends through its chest.
        while (!castle.IsDying() && castle.NeedHitsToDie() > 0) castle.ProcessHit(nullptr);
        // Through the chest's burst to the level-passed screen, nothing of the fight comes back.
        bool burstSeen = false;
        ASSERT_TRUE(engine->RunUntil(
            [&] {
                if (const GoldenChestAnimator* chest = Data().CurrentGoldenChest.Get(); chest && chest->phase == "burst") {
                    burstSeen = true;
                    EXPECT_FALSE(HealthBar().IsShown() || Hints().IsShown() || Hints().IsAttackTextShown() ||
                                 Hints().IsHideTextShown());
                }
                return UI().UIState == GameUI::LevelPassedUIState;
            },
            60 * 12));
        EXPECT_TRUE(burstSeen) << "the chest show ran";
        EXPECT_EQ(Core().bossBountiesPaid, 1);
    }
}

// The dragon's death (its "Fly Die" motion has run, Ball::DisableDragonAnimator): its idle flight
// ends and, when its hits have not already won the fight, the death wins it: the dragon bounty is
// paid once, the rage stops, the bar empties and goes, and the first boss level's hints go. A
// dragon already felled by its hits is not paid twice.
TEST_F(BossTest, TheDragonsDeathWinsTheFightUnlessItsHitsAlreadyDid) {
    struct Case {
        const char* name;
        int hitsBefore;  // BossHit calls before the death; -1: until its health is gone
    };
    for (const Case c : {Case{"with health left", 2}, Case{"untouched", 0}, Case{"already felled by its hits", -1}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        WriteReturningPlayer(9);
        Build([](GameManager& g) {
            g.gameData->dragonLevelEveryXGames = 3;
            g.gameData->dragonLevelsEnabled = true;
            g.gameData->firstBossFightLevel = 9;  // the hints show on this dragon level
        });
        Ads().bossFightLoaded = true;
        Core().ResetGame(true, false, false);
        ASSERT_TRUE(CurrentLevel().isDragonLevel);
        Core().PlayButton();
        ReachLastZone();
        ASSERT_TRUE(BossOnPosition());
        Data().BoyCanMove = true;
        ASSERT_TRUE(engine->RunUntil([&] { return Data().isBossRage; }, 60 * 6));
        Hints().ShowHideText();
        ASSERT_TRUE(Hints().IsHideTextShown());
        Target* dragon = Data().CurrentBossShip.Get();
        ASSERT_NE(dragon, nullptr);
        // The shipped dragons are built without an animation controller: one with the flight flag
        // stands for a model's own.
        auto* flight = &dragon->GetObject().AddComponent<engine::AnimationController>();
        flight->AddParameter("Fly Idle", engine::AnimatorParameterType::Bool);
        flight->SetBool("Fly Idle", true);
        if (c.hitsBefore < 0) {
            while (Data().currentBossHealth > 0) Core().BossHit();
            ASSERT_EQ(Core().bossBountiesPaid, 1);
        } else {
            for (int i = 0; i < c.hitsBefore; ++i) Core().BossHit();
            ASSERT_EQ(Core().bossBountiesPaid, 0);
        }
        const int money = Data().Money();
        const int paidBefore = Core().bossBountiesPaid;
        Ball* ball = nullptr;
        ASSERT_TRUE(engine->RunUntil(
            [&] {
                for (const auto& o : Spawner().balls)
                    if (engine::Object* b = o.Get(); b && b->ActiveInHierarchy()) ball = b->GetComponent<Ball>();
                return ball != nullptr;
            },
            60 * 4))
            << "the dragon fires";

        ball->DisableDragonAnimator();

        EXPECT_FALSE(flight->GetBool("Fly Idle"));
        EXPECT_EQ(Core().bossBountiesPaid, 1) << "paid once";
        if (paidBefore == 0) {
            EXPECT_GE(Core().lastBossBounty, 300);
            EXPECT_LE(Core().lastBossBounty, 596);
            EXPECT_EQ(Data().Money(), money + Core().lastBossBounty);
            ASSERT_FALSE(FloatingTexts().empty());
            EXPECT_EQ(FloatingTexts().back(), "+" + std::to_string(Core().lastBossBounty));
        } else {
            EXPECT_EQ(Data().Money(), money);
        }
        EXPECT_FALSE(Data().isBossRage);
        EXPECT_FALSE(Core().bossRageRoutine.Running());
        EXPECT_TRUE(HealthBar().IsBossFightPassed());
        EXPECT_FLOAT_EQ(HealthBar().Fill(), 0.0f);
        EXPECT_FALSE(HealthBar().IsShown());
        EXPECT_FALSE(Hints().IsShown() || Hints().IsHideTextShown() || Hints().IsAttackTextShown());
        // A second death report (another returned ball's delay) changes nothing.
        ball->DisableDragonAnimator();
        EXPECT_EQ(Core().bossBountiesPaid, 1);
    }
}
