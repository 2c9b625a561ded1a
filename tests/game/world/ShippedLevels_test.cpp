// Every shipped level plays through in the real game scene: each zone's targets arrive and offer
// working cannons, and sinking them ends the zone, brings in the next one with its bridge, walks
// the batter over and finally ends the level. Shipped content meets the world's rules here.
#include <set>

#include "tests/game/flow/FlowTestScene.h"

namespace {

std::vector<engine::TemplateRef> ShippedLevels(const GameData& data) {
    std::vector<engine::TemplateRef> out;
    std::set<const engine::Template*> seen;
    for (const auto* list : {&data.levels, &data.easyLevels, &data.balloonLevels, &data.carLevels, &data.spaceLevels,
                             &data.castleLevels, &data.dragonLevels, &data.seaLevels, &data.cityLevels,
                             &data.desertLevels, &data.forestLevels, &data.allUsedLevels})
        for (const auto& t : *list)
            if (t && seen.insert(t.get()).second) out.push_back(t);
    if (data.onboardingLevel && seen.insert(data.onboardingLevel.get()).second) out.push_back(data.onboardingLevel);
    return out;
}

}  // namespace

TEST_F(FlowTest, EveryShippedLevelPlaysFromItsFirstZoneToItsEnd) {
    WriteReturningPlayer(12);  // past the short easy levels: every level plays its template's zones
    Build();
    Data().DEBUG_showAds = false;
    const std::vector<engine::TemplateRef> levels = ShippedLevels(Data());
    ASSERT_GE(levels.size(), 5u);
    for (const engine::TemplateRef& levelTemplate : levels) {
        SCOPED_TRACE(levelTemplate->name);
        Core().ClearScene();
        engine->RunFrames(1);
        Data().isOnBoardingLevel = levelTemplate == Data().onboardingLevel;
        Core().BuildLevel(levelTemplate);
        ASSERT_NE(Data().CurrentLevel.Get(), nullptr);
        Level& level = CurrentLevel();
        const int levelEnds = Core().levelPassedDelayedRuns;
        Core().StartGame();
        Spawner().StopBallSpawning();  // the batter cannot strike yet: no balls in the way
        const int zones = level.GetZonesCount();
        ASSERT_GE(zones, 1);
        for (int z = 0; z < zones; ++z) {
            SCOPED_TRACE("zone " + std::to_string(z));
            PlayZone& zone = *level.CurrentPlayZone();
            ASSERT_GT(zone.AliveTargetsCount(), 0);
            ASSERT_TRUE(engine->RunUntil([&] { return zone.notSpawnedTargets.empty(); }, 60 * 8));
            for (const auto& t : zone.AliveTargets()) {
                ASSERT_TRUE(t);
                EXPECT_TRUE(t->GetObject().ActiveInHierarchy());
                // A target fires from a cannon of its own, never from its bare position.
                EXPECT_NE(t->RandomSpawnPoint(), &t->GetObject()) << t->GetObject().Name();
                EXPECT_GT(t->NeedHitsToDie(), 0);
            }
            ClearCurrentZone();
            if (z + 1 < zones) {
                ASSERT_TRUE(CrossBridge());
                EXPECT_EQ(level.realCurrentZone, z + 1);
            }
        }
        EXPECT_EQ(level.realCurrentZone, level.finalZone);  // FinalStage ran
        EXPECT_FALSE(Data().boyIsPlaying);
        ASSERT_TRUE(engine->RunUntil([&] { return Core().levelPassedDelayedRuns == levelEnds + 1; }, 60 * 3));
        EXPECT_EQ(UI().UIState, GameUI::LevelPassedUIState);
    }
}
