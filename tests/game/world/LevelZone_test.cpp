// Levels and play zones: creation, the hits each target needs, the zone flow from the last target
// sinking to the next zone, the flying-enemy swap and the clamped per-zone reads.
#include <cmath>

#include "engine/platform/Log.h"
#include "tests/game/world/WorldFixture.h"

using world_test::LevelPlan;
using world_test::MakeTargetTemplate;
using world_test::WorldTest;

namespace {

// Collects the info lines logged while it lives.
class LogCapture {
public:
    LogCapture() {
        id_ = engine::Log::Subscribe([this](engine::LogLevel level, const std::string& line) {
            if (level == engine::LogLevel::Info) lines.push_back(line);
        });
    }
    ~LogCapture() { engine::Log::Unsubscribe(id_); }
    std::string Find(const std::string& start) const {
        for (const auto& l : lines)
            if (l.rfind(start, 0) == 0) return l;
        return {};
    }
    std::vector<std::string> lines;

private:
    int id_ = 0;
};

std::vector<int> Needs(const PlayZone& zone) {
    std::vector<int> out;
    for (const auto& t : zone.targets) out.push_back(t ? t->NeedHitsToDie() : -999);
    return out;
}

}  // namespace

// --- creation ---

TEST_F(WorldTest, CreationMakesTheLevelCurrentCreatesTheBatterAndSizesTheZones) {
    Level& level = BuildLevel(LevelPlan{{3, 2}, 2});
    EXPECT_EQ(data->CurrentLevel.Get(), &level);
    Boy* boy = data->boy.Get();
    ASSERT_NE(boy, nullptr);
    EXPECT_TRUE(boy->GetTransform().IsChildOf(level.GetObject()));
    EXPECT_EQ(boy->GetObject().Tag(), "Boy");
    EXPECT_EQ(boy->GetTransform().Position(), level.playerPos[0]->transform.Position());
    EXPECT_EQ(data->BallTemplate(), myBall);  // the batter's own ball
    EXPECT_EQ(level.playZones[0]->zoneIndex, 0);
    EXPECT_EQ(level.playZones[1]->zoneIndex, 1);
    // Zone 0 plays, zone 1 and the bridge wait.
    EXPECT_TRUE(level.playZones[0]->GetObject().ActiveSelf());
    EXPECT_FALSE(level.playZones[1]->GetObject().ActiveSelf());
    EXPECT_FALSE(level.bridges[0]->GetObject().ActiveSelf());
    // Base need 2 per target: 3 x 2 and 2 x 2; the fever bar is sized from the sum.
    ASSERT_EQ(level.zoneNeedBallsToHit.size(), 2u);
    EXPECT_EQ(level.zoneNeedBallsToHit[0], 6.0f);
    EXPECT_EQ(level.zoneNeedBallsToHit[1], 4.0f);
    EXPECT_EQ(level.allBallsNeedToHitOnLevel, 10);
    EXPECT_EQ(data->maxEnergyCounter, 3);  // 0.3 x 10
}

TEST_F(WorldTest, ADragonLevelFliesAndFiresDragonBalls) {
    data->dragonBallTemplate = engine::MakeTemplate("DragonBall", [](engine::Object&) {});
    LevelPlan plan;
    plan.dragon = true;
    BuildLevel(plan);
    EXPECT_EQ(data->currentEnemies, GameData::IsFlying);
    EXPECT_EQ(data->BallTemplate(), data->dragonBallTemplate);
}

struct LengthCase {
    const char* name;
    int savedLevel;
    bool bossLevel;
    int zones;
    int templateFinalZone;
    int expected;
};

class LevelLengthTest : public WorldTest, public ::testing::WithParamInterface<LengthCase> {};

TEST_P(LevelLengthTest, TheEasiestLevelsAreShorter) {
    const LengthCase& c = GetParam();
    data->userData.level = c.savedLevel;
    data->isBossLevel = c.bossLevel;
    LevelPlan plan;
    plan.targetsPerZone.assign(static_cast<size_t>(c.zones), 1);
    plan.finalZone = c.templateFinalZone;
    EXPECT_EQ(BuildLevel(plan).finalZone, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Length, LevelLengthTest,
    ::testing::Values(LengthCase{"SuperEasyFirstLevelPlaysOneZone", 1, false, 3, 3, 1},
                      LengthCase{"EasyLevelPlaysTwo", 3, false, 3, 3, 2},
                      LengthCase{"EasyBossLevelKeepsItsZones", 3, true, 3, 3, 3},
                      LengthCase{"EasyLevelWithOneZoneKeepsIt", 3, false, 1, 1, 1},
                      LengthCase{"LaterLevelKeepsItsZones", 4, false, 3, 3, 3}),
    [](const auto& info) { return std::string(info.param.name); });

// --- the hits each target needs ---

struct NeedCase {
    const char* name;
    int targets;
    int baseHp;
    const char* cohort;
    bool bossFight;
    int bossHealth;
    std::vector<int> needs;
    int zoneNeed;
};

class HitsToDieTest : public WorldTest, public ::testing::WithParamInterface<NeedCase> {};

TEST_P(HitsToDieTest, EachTargetGetsItsShareAndTheZoneItsTotal) {
    const NeedCase& c = GetParam();
    data->baseEnemiesHP = c.baseHp;
    data->myCohort = c.cohort;
    data->isBossFight = c.bossFight;
    data->CurrentBossStartHealth = c.bossHealth;
    LogCapture log;
    Level& level = BuildLevel(LevelPlan{{c.targets}, 1});
    PlayZone& zone = *level.playZones[0];
    RunSeconds(0.5f * static_cast<float>(c.targets) + 0.1f);  // one arrival every 0.5 s, then the shares
    EXPECT_EQ(Needs(zone), c.needs);
    for (const auto& t : zone.targets) EXPECT_EQ(t->PredictedNeedHits(), t->NeedHitsToDie());
    EXPECT_EQ(level.CurrentZoneNeedBalls(), c.zoneNeed);
    // The zone-start line shows every need, and the shorter-levels rule where it applies.
    const std::string line = log.Find("Zone 0 start:");
    ASSERT_FALSE(line.empty());
    std::string list = "[";
    for (size_t i = 0; i < c.needs.size(); ++i) list += (i ? ", " : "") + std::to_string(c.needs[i]);
    EXPECT_NE(line.find(list + "]"), std::string::npos) << line;
    const bool shortened = std::string(c.cohort) == "ShortLevels" && !c.bossFight;
    EXPECT_EQ(line.find("ShortLevels") != std::string::npos, shortened) << line;
}

INSTANTIATE_TEST_SUITE_P(
    Needs, HitsToDieTest,
    ::testing::Values(
        // One target without the cohort needs exactly the base health.
        NeedCase{"OneTargetNeedsTheBase", 1, 2, "Control_1", false, 0, {2}, 2},
        NeedCase{"ThreeTargetsOfFour", 3, 4, "Control_1", false, 0, {4, 4, 4}, 12},
        // total = ceil(0.5 x 3 x 4) = 6; the last gets 6 - 4 x 2 = -2, stored as it is.
        NeedCase{"ShortLevelsExample", 3, 4, "ShortLevels", false, 0, {4, 4, -2}, 6},
        // total = ceil(0.5 x 9) = 5; the last gets 5 - 6 = -1.
        NeedCase{"ShortLevelsRoundsUp", 3, 3, "ShortLevels", false, 0, {3, 3, -1}, 5},
        // One target: it gets the shortened total, ceil(0.5 x 3) = 2.
        NeedCase{"ShortLevelsSingleTarget", 1, 3, "ShortLevels", false, 0, {2}, 2},
        // In a boss fight the last target is the boss's health and the cohort changes nothing;
        // the zone needs the boss's start health.
        NeedCase{"BossFightLastGetsBossHealth", 3, 2, "Control_1", true, 9, {2, 2, 9}, 9},
        NeedCase{"ShortLevelsIgnoredInBossFight", 2, 4, "ShortLevels", true, 7, {4, 7}, 7}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WorldTest, AZoneWithMoreEnemiesThanTargetsPlaysThemAllAndFewerLeavesTheRestOut) {
    data->currentLevelModifier.enemiesPerZoneOverriden = {5, 2};
    Level& level = BuildLevel(LevelPlan{{3, 3}, 2});
    PlayZone& zone = *level.playZones[0];
    EXPECT_EQ(zone.TargetsCount(), 3);
    ASSERT_TRUE(ArriveAll());
    EXPECT_EQ(zone.AliveTargetsCount(), 3);
    for (const auto& t : zone.targets) EXPECT_TRUE(t->GetObject().ActiveSelf());
    EXPECT_EQ(level.playZones[1]->TargetsCount(), 2);
    EXPECT_EQ(level.zoneNeedBallsToHit[1], 4.0f);  // two targets of 2
}

// --- the zone flow ---

TEST_F(WorldTest, TheLastTargetSinkingEndsTheZoneAndTheBatterCrossesToTheNext) {
    Level& level = BuildLevel(LevelPlan{{2, 2}, 2});
    data->boyIsPlaying = true;
    PlayZone& first = *level.playZones[0];
    PlayZone& second = *level.playZones[1];
    ASSERT_TRUE(ArriveAll());
    EXPECT_EQ(core->zoneFlowCalls, std::vector<std::string>{"TargetsOnPosition"});
    core->zoneFlowCalls.clear();

    // The first target sinks: the zone goes on.
    Target* a = first.targets[0].Get();
    a->SetNeedHitsToDie(0);
    a->ProcessHit(nullptr);
    RunSeconds(1.1f);  // the ship's death motion, then the hand-back
    EXPECT_EQ(first.AliveTargetsCount(), 1);
    EXPECT_TRUE(core->zoneFlowCalls.empty());
    // The last one: LastBallHitted, the level's NextStageBar, then LastBallPushed.
    SinkZone(first);
    RunSeconds(1.1f);
    EXPECT_EQ(core->zoneFlowCalls, (std::vector<std::string>{"LastBallHitted", "NextStageBar", "LastBallPushed"}));
    EXPECT_EQ(level.currentZone, 1);
    EXPECT_EQ(level.realCurrentZone, 0);
    EXPECT_TRUE(data->BoyChangingStage);
    EXPECT_EQ(Count(haptics->calls, "VibrateShipBroke"), 2);

    // Zone 1 rises from under the water, then its bridge comes and the batter walks over it.
    EXPECT_TRUE(second.GetObject().ActiveSelf());
    EXPECT_LT(second.GetTransform().Position().y, -15.0f);  // rising from 24 units below
    EXPECT_EQ(Count(powerUps->calls, "CheckForNextStagePowerUp"), 1);
    RunSeconds(1.05f);
    EXPECT_NEAR(second.GetTransform().Position().y, 0.0f, 1e-4f);
    EXPECT_TRUE(level.bridges[0]->GetObject().ActiveSelf());
    EXPECT_EQ(level.currentBridge, 1);
    EXPECT_EQ(Count(audio->calls, "PlayStageRaise"), 2);  // when the zone is brought in and with its bridge
    ASSERT_TRUE(engine->RunUntil([&] { return data->boy->IsMovingToNextZone(); }, 120));
    EXPECT_EQ(Count(core->zoneFlowCalls, "MovePlayerToNextZone"), 1);
    ASSERT_TRUE(engine->RunUntil([&] { return data->boyIsPlaying; }, 120));
    EXPECT_EQ(level.realCurrentZone, 1);
    EXPECT_FALSE(data->BoyChangingStage);
    EXPECT_EQ(data->boy->GetTransform().Position(), level.playerPos[1]->transform.Position());
    // The bridge slides away; then the zone left and the bridge go out.
    EXPECT_TRUE(first.GetObject().ActiveSelf());
    RunSeconds(1.05f);
    EXPECT_FALSE(first.GetObject().ActiveSelf());
    EXPECT_FALSE(level.bridges[0]->GetObject().ActiveSelf());
    EXPECT_EQ(level.bridges[0]->calls,
              (std::vector<std::string>{"Build", "PartOneDown", "BridgeSpawned", "PartTwoDown", "RemoveBridge",
                                        "BridgeRemoved"}));

    // Zone 1's targets came in with the bridge; the last zone ends the level.
    ASSERT_TRUE(engine->RunUntil([&] { return second.notSpawnedTargets.empty(); }, 60 * 5));
    core->zoneFlowCalls.clear();
    SinkZone(second);
    RunSeconds(1.1f);
    EXPECT_EQ(core->zoneFlowCalls, (std::vector<std::string>{"LastBallHitted", "LevelPassedCheck", "LastBallPushed"}));
    EXPECT_EQ(level.currentZone, 2);
    EXPECT_EQ(level.realCurrentZone, level.finalZone);  // FinalStage
    EXPECT_FALSE(data->boyIsPlaying);
    // Sunk targets go 2 s after their hand-back.
    RunSeconds(2.1f);
    EXPECT_EQ(second.targets.size(), 0u);
    EXPECT_EQ(engine->ActiveScene().FindObjectsOfType<Target>(true).size(), 0u);
}

TEST_F(WorldTest, BreakAllTargetsLeavesOneHitAndNothingPredicted) {
    Level& level = BuildLevel(LevelPlan{{3}, 1});
    ASSERT_TRUE(ArriveAll());
    data->boyIsPlaying = true;
    for (const auto& t : level.playZones[0]->targets) t->SetNeedHitsToDie(5);
    core->LastBallPushed();
    core->LastBallPushed();  // a second report for the same zone breaks the remaining targets
    for (const auto& t : level.playZones[0]->targets) {
        EXPECT_EQ(t->NeedHitsToDie(), 1);
        EXPECT_EQ(t->PredictedNeedHits(), 0);
    }
    EXPECT_EQ(level.CurrentZoneNeedPredictedBalls(), 0);
    // They do not sink by themselves: each still takes its ball.
    RunSeconds(1.0f);
    EXPECT_EQ(level.playZones[0]->AliveTargetsCount(), 3);
    // The ball that reaches one takes it down, though it still needed a hit: no more balls will be
    // sent (nothing is predicted) and the zone must end.
    const std::vector<engine::Ref<Target>> broken = level.playZones[0]->targets;  // a sinking one leaves the list
    for (const auto& t : broken) {
        t->ProcessHit(nullptr);
        EXPECT_TRUE(t->IsDying());
    }
    RunSeconds(2.0f);
    EXPECT_EQ(level.playZones[0]->AliveTargetsCount(), 0);
}

// --- the flying-enemy swap ---

class FlyingSwapTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        data->currentEnemies = GameData::IsFlying;
        data->levelType = GameData::LevelTypeBalloons;
        for (int i = 0; i < 2; ++i) data->airShips.push_back(MakeTargetTemplate("Airship" + std::to_string(i)));
        for (int i = 0; i < 3; ++i) data->balloons.push_back(MakeTargetTemplate("Balloon" + std::to_string(i)));
        for (int i = 0; i < 2; ++i) data->spaceShips.push_back(MakeTargetTemplate("Spaceship" + std::to_string(i)));
    }
    static int IndexOf(const std::string& name) { return name.back() - '0'; }
};

TEST_F(FlyingSwapTest, TheFarthestBecomesAnAirshipTheOthersBalloonsInPlace) {
    data->currentLevelModifier.enemiesPerZoneOverriden = {3};
    for (int seed = 1; seed <= 6; ++seed) {
        engine::Random::Seed(static_cast<std::uint32_t>(seed));
        // The placeholders before the swap: place and drift of each.
        const engine::TemplateRef levelTemplate = world_test::MakeLevelTemplate("Swap", LevelPlan{{4}, 1});
        core->BuildLevel(levelTemplate);
        Level& level = *data->CurrentLevel;
        PlayZone& zone = *level.playZones[0];
        ASSERT_EQ(zone.targets.size(), 4u);
        // Target i stands at x = (i - 1.5) x 4, z = 20 + i: of the three playing, index 2 is farthest.
        const std::string farthest = zone.targets[2]->GetObject().Name();
        EXPECT_TRUE(farthest.rfind("Airship", 0) == 0 || farthest.rfind("Balloon", 0) == 0) << farthest;
        // Chain of reported indices: farthest, then targets 0 and 1; balloons differ from the last.
        int reported = IndexOf(farthest);
        for (int i : {0, 1}) {
            const std::string name = zone.targets[static_cast<size_t>(i)]->GetObject().Name();
            ASSERT_EQ(name.rfind("Balloon", 0), 0u) << name;
            EXPECT_NE(IndexOf(name), reported) << "seed " << seed;
            reported = IndexOf(name);
        }
        // The fourth does not play and keeps its place holder.
        EXPECT_EQ(zone.targets[3]->GetObject().Name(), "Target0_3");
        for (int i = 0; i < 3; ++i) {
            const Target& t = *zone.targets[static_cast<size_t>(i)];
            EXPECT_FLOAT_EQ(t.GetTransform().Position().z, 20.0f + static_cast<float>(i));
            EXPECT_GE(t.GetTransform().Position().y, data->balloonHeightMin);
            EXPECT_LE(t.GetTransform().Position().y, data->balloonHeightMax);
            // One drift power drawn from the place holder's range, the same drift direction.
            EXPECT_EQ(t.pushPowerMin, t.pushPowerMax);
            EXPECT_GE(t.pushPowerMin, 5.0f);
            EXPECT_LE(t.pushPowerMin, 10.0f);
            EXPECT_EQ(t.pushVector, engine::Vector3(0.05f, 0.0f, 0.0f));
            EXPECT_TRUE(t.GetTransform().IsChildOf(zone.GetObject()));
        }
        RunFrames(1);
        int placeHolders = 0;
        for (Target* t : engine->ActiveScene().FindObjectsOfType<Target>(true))
            placeHolders += t->GetObject().Name().rfind("Target", 0) == 0 ? 1 : 0;
        EXPECT_EQ(placeHolders, 1);  // the three replaced ones are gone
        // The swapped enemies are the zone's alive targets and arrive at their place holder's x.
        ASSERT_TRUE(ArriveAll());
        EXPECT_EQ(zone.AliveTargetsCount(), 3);
        for (int i = 0; i < 3; ++i)  // the first ones have drifted a little (at most 0.5 units a second)
            EXPECT_NEAR(zone.targets[static_cast<size_t>(i)]->GetTransform().Position().x,
                        (static_cast<float>(i) - 1.5f) * 4.0f, 0.6f);
        EXPECT_EQ(zone.aliveTargets[2].Get(), zone.targets[2].Get());
        core->ClearScene();
        RunFrames(1);
        data->targetsReadyToShot = false;
    }
}

TEST_F(FlyingSwapTest, SpaceshipLevelsTakeSpaceshipsAndBossFightsKeepTheirTargets) {
    data->levelType = GameData::LevelTypeSpaceships;
    Level& space = BuildLevel(LevelPlan{{3}, 1});
    for (const auto& t : space.playZones[0]->targets) EXPECT_EQ(t->GetObject().Name().rfind("Spaceship", 0), 0u);
    core->ClearScene();
    RunFrames(1);
    data->isBossFight = true;
    Level& boss = BuildLevel(LevelPlan{{3}, 1});
    for (const auto& t : boss.playZones[0]->targets) EXPECT_EQ(t->GetObject().Name().rfind("Target", 0), 0u);
}

// --- per-zone reads hold at the last zone ---

TEST_F(WorldTest, ZoneProgressAfterTheFinalStageOfAThreeZoneLevelReadsTheLastZone) {
    Level& level = BuildLevel(LevelPlan{{1, 1, 1}, 3});
    ASSERT_EQ(level.finalZone, 3);
    level.zoneBallsHitted = {6.0f, 4.0f, 3.0f};
    level.zoneNeedBallsToHit = {6.0f, 4.0f, 4.0f};
    level.currentZone = 3;
    level.realCurrentZone = 2;
    EXPECT_FLOAT_EQ(level.ZoneProgress(), 0.75f);
    // After FinalStage the batter's zone index is finalZone, one past the arrays: it holds at 2.
    level.FinalStage();
    EXPECT_EQ(level.realCurrentZone, 3);
    EXPECT_FLOAT_EQ(level.ZoneProgress(), 0.75f);
    EXPECT_EQ(level.CurrentPlayZone(), level.playZones[2].Get());
    EXPECT_EQ(level.CurrentPlayZoneForSpawn(), level.playZones[2].Get());
    EXPECT_EQ(level.CurrentZoneNeedBalls(), 1);  // 4 - 3 of the last zone
    // Hits after the last zone count nowhere.
    level.BallHitted();
    EXPECT_EQ(level.zoneBallsHitted[2], 3.0f);
}

TEST_F(WorldTest, HitsCountInTheBatterZoneAndBombsCountTheRestOfTheNeed) {
    Level& level = BuildLevel(LevelPlan{{1, 1}, 2});
    level.BallHitted();
    level.BallHitted();
    EXPECT_EQ(level.zoneBallsHitted[0], 2.0f);
    level.BallBombHit(3);
    EXPECT_EQ(level.zoneBallsHitted[0], 5.0f);
    EXPECT_EQ(level.CurrentZoneNeedBalls(), 2 - 5);
}

TEST_F(WorldTest, FestiveLevelsPredictAThousandAndPickTheirFixedPoints) {
    LevelPlan plan;
    plan.festive = true;
    Level& level = BuildLevel(plan);
    EXPECT_EQ(level.CurrentZoneNeedPredictedBalls(), 1000);
    EXPECT_EQ(level.RandomXMasFlyToPoint(), nullptr);
    EXPECT_EQ(level.RandomChristmasBall(), nullptr);
    level.xMaxFlyToPoints.emplace_back(level.playZones[0]->targets[0].Get());
    level.christmasBalls.push_back(myBall);
    EXPECT_EQ(level.RandomXMasFlyToPoint(), level.playZones[0]->targets[0].Get());
    EXPECT_EQ(level.RandomChristmasBall(), myBall);
}

// --- zones that lose or lack their targets ---

TEST_F(WorldTest, AZoneWhoseTargetsWereTakenAwayForABonusShipWaitsInsteadOfEnding) {
    Level& level = BuildLevel(LevelPlan{{3}, 1});
    data->boyIsPlaying = true;
    level.playZones[0]->KillTargets();  // the bonus level replaces them by its ship
    EXPECT_TRUE(level.playZones[0]->targets.empty());
    RunSeconds(3.0f);
    EXPECT_EQ(level.currentZone, 0);
    EXPECT_EQ(Count(core->zoneFlowCalls, "LastBallHitted"), 0);
    EXPECT_EQ(engine->ActiveScene().FindObjectsOfType<Target>(true).size(), 0u);
    EXPECT_EQ(level.playZones[0]->RandomTarget(), nullptr);  // nothing left to fire from
}

TEST_F(WorldTest, AZoneThatPlaysNoTargetEndsWithAnErrorInsteadOfHanging) {
    data->currentLevelModifier.enemiesPerZoneOverriden = {0};
    std::vector<std::string> errors;
    const int id = engine::Log::Subscribe([&](engine::LogLevel level, const std::string& line) {
        if (level == engine::LogLevel::Error) errors.push_back(line);
    });
    Level& level = BuildLevel(LevelPlan{{2}, 1});
    data->boyIsPlaying = true;
    RunSeconds(0.2f);
    engine::Log::Unsubscribe(id);
    EXPECT_EQ(core->zoneFlowCalls,
              (std::vector<std::string>{"TargetsOnPosition", "LastBallHitted", "LevelPassedCheck", "LastBallPushed"}));
    EXPECT_EQ(level.currentZone, 1);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("has no target to play"), std::string::npos) << errors[0];
}

// --- sky in fever, a new batter ---

TEST_F(WorldTest, FeverHidesTheGradientSkyAndPaintsThePlainOneUntilItEnds) {
    data->feverSkyColor = engine::Vector4(0.9f, 0.1f, 0.5f, 1.0f);
    LevelPlan plan;
    plan.skies = true;
    Level& level = BuildLevel(plan);
    const auto gradientMaterial = level.backGradient->SharedMaterial();
    EXPECT_EQ(level.startSkyMaterial, gradientMaterial);
    EXPECT_EQ(level.startSkyColor, engine::Vector4(0.2f, 0.4f, 0.8f, 1.0f));
    level.SetSkyColorToFever();
    EXPECT_FALSE(level.backGradient->visible);
    EXPECT_EQ(level.backNotGradient->DrawnMaterial()->Color(), data->feverSkyColor);
    level.SetSkyColorToDefault();
    EXPECT_TRUE(level.backGradient->visible);
    EXPECT_EQ(level.backGradient->SharedMaterial(), gradientMaterial);
    EXPECT_EQ(level.backNotGradient->DrawnMaterial()->Color(), level.startSkyColor);
    // A level without skies skips both.
    core->ClearScene();
    RunFrames(1);
    Level& plain = BuildLevel();
    plain.SetSkyColorToFever();
    plain.SetSkyColorToDefault();
    EXPECT_FALSE(plain.backGradient);
}

TEST_F(WorldTest, SpawnNewBoyPlacesTheCharacterAtTheCurrentPlayPositionOnTheGivenSide) {
    Level& level = BuildLevel(LevelPlan{{1, 1}, 2});
    Boy* first = data->boy.Get();
    level.currentZone = 1;
    level.SpawnNewBoy(2.5f);
    Boy* second = data->boy.Get();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_TRUE(second->GetTransform().IsChildOf(level.GetObject()));
    EXPECT_EQ(second->GetTransform().Position(), engine::Vector3(2.5f, 0.0f, 40.0f));
    EXPECT_EQ(second->GetTransform().Rotation(), engine::kIdentity);
}

// --- which template the controller builds ---

struct ChoiceCase {
    const char* name;
    int savedLevel;
    bool dragonOffer;  // a dragon level asked for (available on every fifth level)
    bool forcedSpace;
    bool bonus;
    bool newEnemies;
    int enemies;
    const char* built;
};

class LevelChoiceTest : public WorldTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(LevelChoiceTest, CalculateEnemiesBuildsTheFirstMatchingTemplate) {
    const ChoiceCase& c = GetParam();
    for (const char* kind : {"ship", "easy", "balloon", "car", "space", "dragon"}) {
        engine::TemplateRef t = world_test::MakeLevelTemplate(kind, LevelPlan{{1}, 1});
        const std::string k = kind;
        (k == "ship" ? data->levels : k == "easy" ? data->easyLevels : k == "balloon" ? data->balloonLevels
         : k == "car" ? data->carLevels : k == "space" ? data->spaceLevels : data->dragonLevels).push_back(t);
    }
    data->userData.level = c.savedLevel;
    data->dragonLevelsEnabled = true;
    data->dragonLevelEveryXGames = 5;
    data->isBossFightRVLoaded = [] { return true; };
    data->isBonusLevel = c.bonus;
    data->newEnemiesEnabled = c.newEnemies;
    data->currentEnemies = c.enemies;
    ASSERT_EQ(data->IsDragonLevelAvailable(), c.savedLevel % 5 == 0);  // every fifth level offers a dragon
    core->CalculateEnemies(c.dragonOffer, c.forcedSpace);
    ASSERT_NE(data->CurrentLevel.Get(), nullptr);
    EXPECT_EQ(data->CurrentLevel->GetObject().Name(), c.built);
    if (c.forcedSpace) {
        EXPECT_EQ(data->currentEnemies, GameData::IsFlying);
        EXPECT_EQ(data->levelType, GameData::LevelTypeSpaceships);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Choice, LevelChoiceTest,
    ::testing::Values(ChoiceCase{"ForcedSpaceFirst", 10, true, true, true, true, GameData::IsShips, "space"},
                      ChoiceCase{"DragonWhenAvailable", 10, true, false, true, true, GameData::IsShips, "dragon"},
                      ChoiceCase{"DragonAskedButNotAvailable", 11, true, false, false, true, GameData::IsShips, "ship"},
                      ChoiceCase{"BonusEarlyIsEasy", 5, false, false, true, true, GameData::IsCars, "easy"},
                      ChoiceCase{"BonusLaterIsTheShipRotation", 6, false, false, true, true, GameData::IsCars, "ship"},
                      ChoiceCase{"FlyingEarlyIsEasy", 4, false, false, false, true, GameData::IsFlying, "easy"},
                      ChoiceCase{"FlyingLaterIsBalloons", 8, false, false, false, true, GameData::IsFlying, "balloon"},
                      ChoiceCase{"CarsAreCars", 3, false, false, false, true, GameData::IsCars, "car"},
                      ChoiceCase{"ShipsAreShips", 3, false, false, false, true, GameData::IsShips, "ship"},
                      ChoiceCase{"WithoutNewEnemiesEarlyIsEasy", 3, false, false, false, false, GameData::IsCars, "easy"},
                      ChoiceCase{"WithoutNewEnemiesLaterIsShips", 9, false, false, false, false, GameData::IsCars, "ship"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WorldTest, WithoutATemplateNoLevelIsBuiltAndTheFailureIsLogged) {
    std::vector<std::string> errors;
    const int id = engine::Log::Subscribe([&](engine::LogLevel level, const std::string& line) {
        if (level == engine::LogLevel::Error) errors.push_back(line);
    });
    data->isBonusLevel = false;
    core->CalculateEnemies(false, false);
    engine::Log::Unsubscribe(id);
    EXPECT_EQ(data->CurrentLevel.Get(), nullptr);
    EXPECT_TRUE(engine->ActiveScene().FindObjectsOfType<Level>(true).empty());
    bool named = false;
    for (const auto& e : errors) named = named || e.find("CalculateEnemies: no level template") != std::string::npos;
    EXPECT_TRUE(named);
}
