// Set-up by cohort and kind (smoke, the cage, mirrored and painted cars and balloons), the zone
// sound and rise by enemy kind, and the boss decoration of a boss level's final zone.
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/world/Animal.h"
#include "game/world/Cage.h"
#include "tests/game/world/WorldFixture.h"

using world_test::LevelPlan;
using world_test::MakeCountingTemplate;
using world_test::SpawnCounter;
using world_test::TargetPlan;
using world_test::WorldTest;

namespace {

// Instances carry nothing but the template's name, so a test can tell by name which template an
// object came from.
engine::TemplateRef Marker(const std::string& name) {
    return engine::MakeTemplate(name, [](engine::Object&) {});
}

}  // namespace

// The cohort and the three smoke templates replace the fixture's control cohort before the level
// is built. No tap or ball is involved: the target is hit directly through PerfectHit.
TEST_F(WorldTest, TheSmokeCohortReplacesTheFireStagesByHiddenSmoke) {
    data->myCohort = "Smoke";
    data->smokeOnShipSt1 = Marker("Smoke1");
    data->smokeOnShipSt2 = Marker("Smoke2");
    data->smokeOnShipSt3 = Marker("Smoke3");
    Level& level = BuildLevel(LevelPlan{{1}, 1});
    ASSERT_TRUE(ArriveAll());
    Target& t = *level.playZones[0]->targets[0];
    const engine::Ref<engine::Object>* stages[] = {&t.burnFire1, &t.burnFire2, &t.burnFire3};
    // Stage i must hold the smoke numbered i + 1, inactive and parented under the target, so that
    // it moves with the ship.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(*stages[i]);
        EXPECT_EQ((*stages[i])->Name(), "Smoke" + std::to_string(i + 1));
        EXPECT_FALSE((*stages[i])->ActiveSelf());
        EXPECT_TRUE((*stages[i])->transform.IsChildOf(t.GetObject()));
    }
    // The fixture's own Fire1 child must be gone, not left beside the smoke.
    EXPECT_EQ(t.GetObject().transform.Find("Fire1"), nullptr);
    t.SetNeedHitsToDie(9);
    t.PerfectHit(nullptr);
    EXPECT_TRUE(t.burnFire1->ActiveSelf());  // the smoke shows where the fire would
}

// finalZone counts from 1 while currentZone and playZones count from 0, so with finalZone 2 the
// caged ship is in playZones[1].
TEST_F(WorldTest, TheSmallStoryCohortCagesShipsOfTheFinalZoneAndFreesTheAnimalWhenTheyGoDown) {
    data->myCohort = "SmallStory";
    data->cage = engine::MakeTemplate("Cage", [](engine::Object& o) { o.AddComponent<Cage>(); });
    data->animals = {engine::MakeTemplate("Animal", [](engine::Object& o) { o.AddComponent<Animal>(); })};
    Level& level = BuildLevel(LevelPlan{{1, 1}, 2});
    ASSERT_TRUE(ArriveAll());
    Target& first = *level.playZones[0]->targets[0];
    EXPECT_FALSE(first.myCage);  // not the final zone
    // The final zone's ship, brought in after the crossing, drifts right: its cage sits at the
    // right-hand place.
    data->boyIsPlaying = true;
    SinkZone(*level.playZones[0]);
    Target& last = *level.playZones[1]->targets[0];
    // Waits at most 360 frames, six seconds at 60 frames a second, for the second zone to come in
    // and its ship to get a cage.
    ASSERT_TRUE(engine->RunUntil([&] { return static_cast<bool>(last.myCage); }, 60 * 6));
    EXPECT_EQ(level.currentZone, 1);
    EXPECT_EQ(last.myCage->GetTransform().LocalPosition(), last.cageSpawnPositionRight);
    last.SetNeedHitsToDie(9);
    // Three perfect hits against a need of 9 must leave the third fire stage unlit.
    for (int i = 0; i < 3; ++i) last.PerfectHit(nullptr);
    EXPECT_FALSE(last.burnFire3->ActiveSelf());
    ASSERT_TRUE(last.myCage->myAnimal);
    // No frame runs between the kill and the checks, so the cage must break and the animal be
    // released within this call.
    last.KillTarget();
    EXPECT_TRUE(last.myCage->IsBroken());
    EXPECT_TRUE(last.myCage->myAnimal->IsReleased());
}

TEST_F(WorldTest, CarsAndBalloonsDriftingLeftAreMirroredAndPaintedInOneRandomPaint) {
    LevelPlan plan{{1}, 1};
    plan.target = TargetPlan{.balloon = true, .pushVector = {-0.05f, 0.0f, 0.0f}};
    core->BuildLevel(world_test::MakeLevelTemplate("Balloons", plan));
    Target& t = *data->CurrentLevel->playZones[0]->targets[0];
    EXPECT_EQ(t.GetTransform().LocalScale().x, -1.0f);
    core->ClearScene();
    RunFrames(1);

    // Paints and the envelope come from the template: build one by hand, held until released.
    auto red = std::make_shared<engine::Material>(engine::Vector4(1, 0, 0, 1), "Red");
    auto blue = std::make_shared<engine::Material>(engine::Vector4(0, 0, 1, 1), "Blue");
    engine::Object& root = engine::CreateObject("Balloon");
    // The root stays inactive while the target's fields are filled in; added to an active root,
    // the target could be set up before its parts and paints exist.
    root.SetActive(false);
    Target& b = root.AddComponent<Target>();
    b.isBalloon = true;
    b.pushVector = engine::Vector3(0.05f, 0.0f, 0.0f);
    for (int i = 0; i < 3; ++i) {
        engine::Object& part = engine::CreateObject("Part", &root);
        b.balloonPartsToPaint.emplace_back(
            &part.AddComponent<engine::MeshRenderer>(engine::Mesh::Sphere(), std::make_shared<engine::Material>()));
    }
    b.balloonPaints = {red, blue};
    engine::Object& sphere = engine::CreateObject("Envelope", &root);
    b.balloonSphere = &sphere;
    // Activation sets the target up, and the checks below follow without running a frame.
    root.SetActive(true);
    // Either paint passes, so the test does not depend on what the seed draws. The comparison is
    // by pointer: the parts must share one material, not merely have equal colours.
    const auto& chosen = b.balloonPartsToPaint[0]->SharedMaterial();
    EXPECT_TRUE(chosen == red || chosen == blue);
    for (const auto& part : b.balloonPartsToPaint) EXPECT_EQ(part->SharedMaterial(), chosen);
    EXPECT_EQ(root.transform.LocalScale().x, 1.0f);  // drifting right: not mirrored
    const float scale = sphere.transform.LocalScale().x;
    EXPECT_GE(scale, 0.9f);
    EXPECT_LE(scale, 1.2f);
}

// One row for each enemy kind, with the sounds and the rise it should produce. The name becomes
// the gtest case name, so it must be unique and made of letters and digits.
struct ZoneKindCase {
    const char* name;
    int enemies;
    const char* levelType;
    int stageRaises;
    int earthQuakes;
    bool rises;
};

class ZoneKindTest : public WorldTest, public ::testing::WithParamInterface<ZoneKindCase> {};

TEST_P(ZoneKindTest, TheNextZoneSoundsAndRisesByEnemyKind) {
    const ZoneKindCase& c = GetParam();
    // Overrides the ship settings from BuildRoot, and must come before the level is built so that
    // the first zone is already of this kind.
    data->currentEnemies = c.enemies;
    data->levelType = c.levelType;
    Level& level = BuildLevel(LevelPlan{{1, 1}, 2});
    ASSERT_TRUE(ArriveAll());
    data->boyIsPlaying = true;
    SinkZone(*level.playZones[0]);
    // RunSeconds adds a frame to the truncated product: 1.1 seconds gives 66 + 1 = 67 frames.
    RunSeconds(1.1f);  // the death motion, then the next zone comes in
    ASSERT_EQ(level.currentZone, 1);
    RunSeconds(1.1f);
    // The recorded calls are not cleared after the first zone, so these counts cover the run from
    // the building of the level.
    EXPECT_EQ(Count(audio->calls, "PlayStageRaise"), c.stageRaises);
    EXPECT_EQ(Count(audio->calls, "PlayEarthQuake"), c.earthQuakes);
    // The power-up manager's next-stage check is tied to the rise: one for a zone that rises, none
    // for cars.
    EXPECT_EQ(powerUps->nextStageChecks, c.rises ? 1 : 0);
    EXPECT_TRUE(level.bridges[0]->GetObject().ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ZoneKindTest,
    ::testing::Values(ZoneKindCase{"ShipsRiseWithTheStageSoundTwice", GameData::IsShips, GameData::LevelTypeShips, 2, 0, true},
                      ZoneKindCase{"FlyingRiseWithTheEarthquakeTwice", GameData::IsFlying, GameData::LevelTypeBalloons, 0, 2, true},
                      ZoneKindCase{"CarsDoNotRiseAndPlayNothing", GameData::IsCars, GameData::LevelTypeCars, 0, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Reaches the final zone by setting currentZone and activating the zone by hand, so no target has
// to be sunk and no crossing walked.
TEST_F(WorldTest, TheFinalZoneOfABossLevelGetsADecorationThatRisesOnCarLevels) {
    data->isBossLevel = true;
    auto built = std::make_shared<SpawnCounter>();
    data->bossFightDecorations = {MakeCountingTemplate("Decoration", built)};
    Level& level = BuildLevel(LevelPlan{{1, 1}, 2});
    EXPECT_EQ(built->built, 0);  // zone 0 is not the final zone
    level.currentZone = 1;
    // The level was built with ships; switching to cars here means only the final zone's set-up
    // sees the car kind.
    data->currentEnemies = GameData::IsCars;
    data->levelType = GameData::LevelTypeCars;
    PlayZone& last = *level.playZones[1];
    // The zone index and enemy kind must be set before this call, because activation builds the
    // decoration at once: the counter goes from 0 to 1 with no frame in between.
    last.GetObject().SetActive(true);
    EXPECT_EQ(built->built, 1);
    ASSERT_TRUE(last.myDecoration);
    EXPECT_TRUE(last.myDecoration->transform.IsChildOf(last.GetObject()));
    EXPECT_NEAR(last.myDecoration->transform.Position().y, 0.0f, 0.5f);
    // This runs 63 frames, just past one second, by which time the decoration must have climbed
    // from about 0 to 24. The start is checked loosely and the end to a thousandth.
    RunSeconds(1.05f);
    EXPECT_NEAR(last.myDecoration->transform.Position().y, 24.0f, 1e-3f);
}
