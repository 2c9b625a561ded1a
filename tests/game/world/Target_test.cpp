// Targets: arrival, drift and following, firing and aiming points (lost cannons included), hits,
// burning, bombs and bosses, the death motions by kind, the fader of blown-off pieces and the bonus
// ship. Real physics, fixed frame time, a seeded generator.
#include <set>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/balls/Ball.h"
#include "game/effects/ObjectFader.h"
#include "game/world/Cage.h"
#include "tests/game/world/WorldFixture.h"

using world_test::LevelPlan;
using world_test::MakeCountingTemplate;
using world_test::MakeTargetTemplate;
using world_test::SpawnCounter;
using world_test::TargetPlan;
using world_test::WorldTest;

// Fixture shared by the target tests. OneTarget builds a level from a TargetPlan, waits for the
// arrival and hands back the target, and the tests then call its methods directly and read the
// fake core, audio and haptics call lists. Tests that need several zones, a festive level or a
// dragon level call BuildLevel themselves.
class TargetTest : public WorldTest {
protected:
    // A one-zone level with one target, arrived.
    Target& OneTarget(TargetPlan plan = {}) {
        LevelPlan level{{1}, 1};
        level.target = plan;
        zone = BuildLevel(level).playZones[0].Get();
        // EXPECT rather than ASSERT, because GoogleTest's fatal assertions only compile in
        // functions returning void and this one returns a reference. A failed arrival is therefore
        // reported, but the test carries on.
        EXPECT_TRUE(ArriveAll());
        return *zone->targets[0];
    }
    // A ball object the hit bookkeeping can point at (inactive: it never flies).
    Ball& MakeBall(const std::string& name) {
        engine::Object& o = engine::CreateObject(name);
        o.SetActive(false);
        return o.AddComponent<Ball>();
    }
    // Reads each fire's own active flag, in stage order, so a result such as {true, true, false}
    // means the target burns at stage two.
    static std::vector<bool> Stages(const Target& t) {
        return {t.burnFire1->ActiveSelf(), t.burnFire2->ActiveSelf(), t.burnFire3->ActiveSelf()};
    }
    // Set by OneTarget only. It stays null in tests that call BuildLevel directly, and those reach
    // the zone through the level.
    PlayZone* zone = nullptr;
};

// --- arrival, drift and following ---

TEST_F(TargetTest, ArrivesFromItsDriftDirectionThenDriftsAndIsInPlace) {
    Level& level = BuildLevel(LevelPlan{{1}, 1});
    Target& t = *level.playZones[0]->targets[0];
    const engine::Vector3 rest(0.0f, 0.0f, 20.0f);
    // Right after the zone brought it in: 100 x the drift direction back (5 units left).
    EXPECT_NEAR(t.GetTransform().Position().x, rest.x - 5.0f, 0.1f);
    EXPECT_EQ(t.rigidbody->mass, 1000.0f);
    RunSeconds(1.5f);
    // The 5 units take 3 s, so 1.5 s leaves 2.5 units to go. The wider tolerance allows for a
    // frame more or less.
    EXPECT_NEAR(t.GetTransform().Position().x, rest.x - 2.5f, 0.15f);  // half way after half the 3 s
    EXPECT_FALSE(data->targetsReadyToShot);
    ASSERT_TRUE(ArriveAll());
    EXPECT_NEAR(t.GetTransform().Position().x, rest.x, 0.05f);
    // The drift: the direction times a power in [5, 10].
    const engine::Vector3 v = t.rigidbody->Velocity();
    // The drift direction is 0.05 along x, so the speed must lie between 0.25 and 0.5 units a
    // second. The 1e-4 only absorbs float rounding.
    EXPECT_GE(v.x, 0.05f * 5.0f - 1e-4f);
    EXPECT_LE(v.x, 0.05f * 10.0f + 1e-4f);
    EXPECT_NEAR(v.z, 0.0f, 1e-4f);
    EXPECT_NEAR(t.positionAccordingToBoy.z, 20.0f, 0.05f);
}

TEST_F(TargetTest, ArrivalEndsBesideTheBatterAndSpaceshipsArriveFourTimesFaster) {
    Target& t = OneTarget();
    // Moved after the first arrival, when the target rests near x = 0, so the batter's 3 units
    // show up as the whole shift of the second arrival.
    data->boy->GetTransform().SetPosition(engine::Vector3(3.0f, 0.0f, 0.0f));
    const float x = t.GetTransform().Position().x;
    data->levelType = GameData::LevelTypeSpaceships;
    t.ArriveAnimation();
    // Four times faster turns 3 s into 0.75 s. The extra hundredth lets the last frame of the
    // motion run.
    RunSeconds(0.76f);  // a quarter of the 3 s
    EXPECT_FALSE(t.IsArriving());
    EXPECT_NEAR(t.GetTransform().Position().x, x + 3.0f, 0.05f);
}

TEST_F(TargetTest, SevenSecondsAfterArrivingItStopsAndFollowsTheBatterAtMostTwoUnitsASecond) {
    Target& t = OneTarget();
    RunSeconds(3.3f);  // 7 s from the zone bringing it in
    // The drift was at least 0.25 units a second, so a speed below 0.1 shows that it has really
    // ended and is not just a slow drift.
    EXPECT_LT(engine::Magnitude(t.rigidbody->Velocity()), 0.1f + 1e-3f);
    const float x = t.GetTransform().Position().x;
    // Twelve units is further than the target can travel in the next 3 s at 2 units a second, so
    // it is still following when its speed is checked.
    data->boy->GetTransform().SetPosition(engine::Vector3(12.0f, 0.0f, 0.0f));
    RunSeconds(3.0f);
    EXPECT_GT(t.rigidbody->Velocity().x, 0.0f);
    EXPECT_LE(engine::Magnitude(t.rigidbody->Velocity()), 2.0f + 1e-3f);
    EXPECT_GT(t.GetTransform().Position().x, x + 1.0f);
}

// --- firing and aiming points ---

TEST_F(TargetTest, FiresOnlyFromWorkingCannonsAndFromItselfWhenNoneIsLeft) {
    Target& t = OneTarget(TargetPlan{.shotPoints = 0});
    engine::Object* cannon0 = t.ballSpawnPositions[0].Get();
    engine::Object* cannon1 = t.ballSpawnPositions[1].Get();
    std::set<engine::Object*> seen;
    // With two cannons to pick from, 40 draws make it very unlikely that one never comes up, and
    // the seeded generator keeps the outcome repeatable.
    for (int i = 0; i < 40; ++i) seen.insert(t.RandomSpawnPoint());
    EXPECT_EQ(seen, (std::set<engine::Object*>{cannon0, cannon1}));
    // The blast tears piece 0 off and its cannon with it.
    t.TryDestroyCannon(cannon0->transform.Parent());
    for (int i = 0; i < 20; ++i) EXPECT_EQ(t.RandomSpawnPoint(), cannon1);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(t.RandomShotPoint(), cannon1);
    // This time the cannon itself is passed, while the first call passed the piece carrying it.
    // Both forms must take the cannon out of the choice.
    t.TryDestroyCannon(cannon1);
    // No working cannon and no shot point: the target's own place instead of an empty list.
    EXPECT_EQ(t.RandomSpawnPoint(), &t.GetObject());
    // Aiming falls back like firing does, so callers of either method get an object to work with
    // even from a stripped target.
    EXPECT_EQ(t.RandomShotPoint(), &t.GetObject());
}

TEST_F(TargetTest, ACastleHandsOutItsShotPointsOneByOneThenItsCannonsThenItself) {
    Target& t = OneTarget(TargetPlan{.castle = true, .cannons = 1, .shotPoints = 3});
    std::set<engine::Object*> points;
    for (int i = 0; i < 3; ++i) {
        engine::Object* p = t.RandomShotPoint();
        // rfind with position 0 matches only at the start of the name, so this is a "starts with"
        // test that ignores the point's number.
        EXPECT_EQ(p->Name().rfind("ShotPoint", 0), 0u) << p->Name();
        points.insert(p);
    }
    // Three draws giving three different objects prove that a shot point is used up once handed
    // out. A repeat would shrink the set.
    EXPECT_EQ(points.size(), 3u);  // each shot point once
    EXPECT_EQ(t.RandomShotPoint(), t.ballSpawnPositions[0].Get());
    t.TryDestroyCannon(t.ballSpawnPositions[0].Get());
    EXPECT_EQ(t.RandomShotPoint(), &t.GetObject());
}

TEST_F(TargetTest, OtherKindsOfferTheirCannonsPlusTheNextShotPoint) {
    Target& t = OneTarget(TargetPlan{.cannons = 1, .shotPoints = 1});
    std::set<std::string> names;
    // The cannon stays on offer while the shot point can go only once, so the set needs just one
    // of the 30 draws to return the shot point.
    for (int i = 0; i < 30; ++i) names.insert(t.RandomShotPoint()->Name());
    EXPECT_EQ(names, (std::set<std::string>{"Cannon0", "ShotPoint0"}));
    EXPECT_TRUE(t.activeShotPoints.empty());  // the shot point was taken once
}

// --- hits ---

struct HitCase {
    const char* name;
    // Put on the target before its single hit. Zero or less counts as used up, but that brings the
    // target down only when no other ball is assigned as its last.
    int need;
    // Makes a ball the target's myLastBall. From then on that ball decides, not the need: it sinks
    // a target with need 5, while another ball leaves one with need 0 afloat.
    bool assignLastBall;
    bool hitWithLastBall;
    // Also the expected number of ship-broke vibrations: one if the target goes down, none if it
    // survives the hit.
    bool goesDown;
};

// Adds the table rows to the target fixture, so each row runs as a test of its own with a freshly
// built level.
class TargetHitTest : public TargetTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(TargetHitTest, GoesDownWhenItsNeedIsUsedUpOrItsLastBallArrives) {
    const HitCase& c = GetParam();
    Target& t = OneTarget();
    Ball& last = MakeBall("LastBall");
    Ball& other = MakeBall("OtherBall");
    t.SetNeedHitsToDie(c.need);
    if (c.assignLastBall) t.myLastBall = &last;
    t.ProcessHit(c.hitWithLastBall ? &last : &other);
    EXPECT_EQ(t.IsDying(), c.goesDown);
    EXPECT_EQ(Count(haptics->calls, "VibrateShipBroke"), c.goesDown ? 1 : 0);
}

// The last argument names each test after its row. GoogleTest requires these names to be unique
// and made of letters and digits, hence the run-together words.
INSTANTIATE_TEST_SUITE_P(Hits, TargetHitTest,
                         ::testing::Values(HitCase{"NeedLeft", 2, false, false, false},
                                           HitCase{"NeedUsedUp", 0, false, false, true},
                                           HitCase{"NeedBelowZero", -2, false, false, true},
                                           HitCase{"ItsLastBallDespiteNeed", 5, true, true, true},
                                           HitCase{"AnotherBallWhileALastBallIsOnItsWay", 0, true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct BurnCase {
    const char* name;
    int perfectHits;
    bool castle;
    bool caged;
    bool burnEnabled;
    // Expected active flags of burnFire1 to burnFire3 after all the perfect hits, in the order
    // Stages returns them.
    std::vector<bool> stages;
};

class TargetBurnTest : public TargetTest, public ::testing::WithParamInterface<BurnCase> {};

TEST_P(TargetBurnTest, PerfectHitsShowTheFireStages) {
    const BurnCase& c = GetParam();
    // Set before the target is built, so the setting is in place from the target's first moment.
    data->burnEnabled = c.burnEnabled;
    Target& t = OneTarget(TargetPlan{.castle = c.castle});
    // Links the cage straight into myCage, because the plan has no cage here. The case then shows
    // that a caged target stops at stage two even after a third perfect hit.
    if (c.caged) t.myCage = &engine::CreateObject("Cage", &t.GetObject()).AddComponent<Cage>();
    // A need of 100 is far above the four hits of the longest row, so the target stays up and only
    // the fires change.
    t.SetNeedHitsToDie(100);
    for (int i = 0; i < c.perfectHits; ++i) t.PerfectHit(nullptr);
    // The counter rises even when no fire is shown: castles and targets with burning switched off
    // still reach 3.
    EXPECT_EQ(t.fireHits, c.perfectHits);
    EXPECT_EQ(Stages(t), c.stages);
    EXPECT_FALSE(t.IsDying());
}

INSTANTIATE_TEST_SUITE_P(
    Burn, TargetBurnTest,
    ::testing::Values(BurnCase{"One", 1, false, false, true, {true, false, false}},
                      BurnCase{"Two", 2, false, false, true, {true, true, false}},
                      BurnCase{"Three", 3, false, false, true, {true, true, true}},
                      BurnCase{"FourChangesNothing", 4, false, false, true, {true, true, true}},
                      BurnCase{"ACagedTargetNeverShowsStageThree", 3, false, true, true, {true, true, false}},
                      BurnCase{"CastlesDoNotBurn", 3, true, false, true, {false, false, false}},
                      BurnCase{"BurningSwitchedOff", 3, false, false, false, {false, false, false}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TargetTest, ABombDestroysAnOrdinaryTargetWhateverItsNeed) {
    Target& t = OneTarget();
    t.SetNeedHitsToDie(7);
    t.BombHit(nullptr);
    EXPECT_EQ(t.NeedHitsToDie(), 0);
    // The bomb takes the counter from 0 straight to 3, which is why all three fires burn after one
    // call.
    EXPECT_EQ(t.fireHits, 3);
    EXPECT_EQ(Stages(t), (std::vector<bool>{true, true, true}));
    EXPECT_TRUE(t.IsDying());
}

TEST_F(TargetTest, ABossCountsABombAsOneHitAndIgnoresHitsDuringTheWalk) {
    Target& boss = OneTarget(TargetPlan{.boss = true});
    data->isBossFight = true;
    // Health 3 is spent in this test by one bomb and two plain hits: 3, then 2 after the bomb,
    // then 0. The hit during the walk must not count, or the boss would fall one hit early.
    data->CurrentBossStartHealth = data->currentBossHealth = 3;
    // The batter walks to the next zone: the boss takes nothing.
    data->BoyCanMove = true;
    data->boy->MoveToNextZone(engine::Vector3(0.0f));
    boss.ProcessHit(nullptr);
    EXPECT_EQ(core->bossHits, 0);
    // The walk has to be over before the bomb, since hits during it are ignored. The limit is 120
    // frames, or 2 s.
    ASSERT_TRUE(engine->RunUntil([&] { return !data->boy->IsMovingToNextZone(); }, 120));
    boss.BombHit(nullptr);
    EXPECT_EQ(core->bossHits, 1);
    EXPECT_EQ(data->currentBossHealth, 2);
    EXPECT_FALSE(boss.IsDying());
    // A boss does not go through the ordinary bomb path, which would have set this counter to 3.
    EXPECT_EQ(boss.fireHits, 0);
    boss.ProcessHit(nullptr);
    boss.ProcessHit(nullptr);
    EXPECT_EQ(data->currentBossHealth, 0);
    EXPECT_TRUE(boss.IsDying());  // health used up
}

TEST_F(TargetTest, InABonusLevelWithABossABombOnlyHurtsTheBoss) {
    Target& t = OneTarget();
    engine::Object& boss = engine::Instantiate(MakeTargetTemplate("Boss", TargetPlan{.boss = true}), engine::Vector3(0.0f, 0.0f, 40.0f));
    data->isBonusLevel = true;
    // The bomb below strikes t, not the boss. This reference, together with the bonus-level flag,
    // is how the damage reaches the boss while t keeps its need of 4.
    data->CurrentBossShip = boss.GetComponent<Target>();
    t.SetNeedHitsToDie(4);
    t.BombHit(nullptr);
    EXPECT_EQ(core->bossHits, 1);
    EXPECT_FALSE(t.IsDying());
    EXPECT_EQ(t.NeedHitsToDie(), 4);
}

TEST_F(TargetTest, InAFestiveLevelTargetsNeverGoDown) {
    LevelPlan plan{{1}, 1};
    plan.festive = true;
    Target& t = *BuildLevel(plan).playZones[0]->targets[0];
    ASSERT_TRUE(ArriveAll());
    t.SetNeedHitsToDie(0);
    // The hit, the bomb and the direct kill are tried in turn because each can bring an ordinary
    // target down by itself.
    t.ProcessHit(nullptr);
    t.BombHit(nullptr);
    t.KillTarget();
    EXPECT_FALSE(t.IsDying());
    EXPECT_EQ(Stages(t), (std::vector<bool>{false, false, false}));  // festive targets do not burn
    // An ordinary ship is handed back about 1 s after its kill, so 2 s would also reveal a delayed
    // hand-back.
    RunSeconds(2.0f);
    EXPECT_EQ(data->CurrentLevel->playZones[0]->AliveTargetsCount(), 1);
}

TEST_F(TargetTest, ATargetKilledBeforeItsZoneBroughtItInIsHandedBackAtOnceWithNoEffects) {
    // The list gives the targets per zone: two zones with one target each. Only the first zone is
    // brought in, so the second target is still inactive.
    Level& level = BuildLevel(LevelPlan{{1, 1}, 2});
    ASSERT_TRUE(ArriveAll());
    engine::Ref<Target> waiting = level.playZones[1]->targets[0];
    ASSERT_FALSE(waiting->GetObject().ActiveInHierarchy());
    // Looked up before the kill, so the check below can tell whether the piece is still attached.
    engine::Ref<engine::Object> piece = waiting->GetObject().transform.Find("Piece0");
    waiting->KillTarget();
    EXPECT_FALSE(waiting->IsDying());
    EXPECT_TRUE(piece->transform.IsChildOf(waiting->GetObject()));  // nothing blown off
    RunFrames(1);
    // A Ref turns false once its object is destroyed, so the target can be tested here without
    // touching a dead object.
    EXPECT_FALSE(waiting);
    EXPECT_EQ(level.currentZone, 0);  // the zone being fought is untouched
    // The only call is the first zone's arrival. A hand-back from a waiting zone must not report a
    // last ball or a passed level.
    EXPECT_TRUE(core->zoneFlowCalls.size() == 1 && core->zoneFlowCalls[0] == "TargetsOnPosition");
}

TEST_F(TargetTest, AimingBookkeepingTakesATargetOffTheListWhenNoBallIsLeftForIt) {
    Target& t = OneTarget();
    t.SetNeedHitsToDie(2);
    t.SetAsAGoal();
    // Aiming lowers only the predicted need, 2 to 1 and then 0. The real need stays at 2 until
    // balls actually land, and at a prediction of 0 the target leaves the aiming list.
    EXPECT_EQ(t.PredictedNeedHits(), 1);
    EXPECT_EQ(t.NeedHitsToDie(), 2);
    EXPECT_EQ(zone->targets.size(), 1u);
    t.SetAsAGoal();
    EXPECT_EQ(zone->targets.size(), 0u);
    // A bomb sent at a target counts the rest of its need on the level and takes it off.
    LevelPlan plan{{2}, 1};
    // From here on t and zone belong to a cleared level, so the rest of the test uses only the new
    // level and u.
    core->ClearScene();
    RunFrames(1);
    Level& level = BuildLevel(plan);
    ASSERT_TRUE(ArriveAll());
    Target& u = *level.playZones[0]->targets[0];
    u.SetNeedHitsToDie(4);
    u.SetAsAGoalForBomb();
    // The need was 4 and the tally gets 3, one less than the need, while the predicted need drops
    // all the way to 0.
    EXPECT_EQ(level.zoneBallsHitted[0], 3.0f);
    EXPECT_EQ(u.PredictedNeedHits(), 0);
    EXPECT_EQ(Count(core->hitCalls, "BallBombHit"), 1);
    // The zone started with two targets, and only the one the bomb was sent at has gone.
    EXPECT_EQ(level.playZones[0]->targets.size(), 1u);
}

// --- going down ---

TEST_F(TargetTest, AShipBlowsItsPiecesOffSinksTiltsAndIsHandedBack) {
    auto splashes = std::make_shared<SpawnCounter>();
    data->waterSplashes = MakeCountingTemplate("Splash", splashes);
    Target& t = OneTarget();
    // Held as a Ref because t itself dangles once the ship is destroyed. The last checks may only
    // ask the Ref.
    engine::Ref<Target> ref = &t;
    // Found before the kill, since the blast detaches the piece and it is then no longer a child
    // of the ship.
    engine::Ref<engine::Object> piece = t.GetObject().transform.Find("Piece0");
    engine::Ref<engine::Object> flag = t.liveEffects[0];
    const engine::Vector3 start = t.GetTransform().Position();
    t.SetNeedHitsToDie(0);
    t.ProcessHit(nullptr);
    ASSERT_TRUE(t.IsDying());
    EXPECT_EQ(splashes->built, 1);
    EXPECT_FALSE(flag->ActiveSelf());
    EXPECT_TRUE(zone->targets.empty());  // no more balls are sent at it
    EXPECT_EQ(piece->transform.Parent(), nullptr);  // blown off
    ASSERT_NE(piece->GetComponent<ObjectFader>(), nullptr);
    EXPECT_FALSE(piece->GetComponent<engine::Rigidbody>()->isKinematic);
    // With kinematic off and gravity on, physics carries the piece away, and its disabled collider
    // keeps it from bumping into anything as it falls.
    EXPECT_TRUE(piece->GetComponent<engine::Rigidbody>()->useGravity);
    EXPECT_FALSE(piece->GetComponent<engine::BoxCollider>()->Enabled());
    // A second kill starts no second death motion.
    t.KillTarget();
    RunSeconds(0.5f);
    // The sinking takes 1 s, so 0.5 s gives half the drop, and the tilt stands at 45 degrees at
    // the same moment.
    EXPECT_NEAR(t.GetTransform().Position().y, start.y - 2.5f, 0.2f);  // half of the 5 units down
    EXPECT_NEAR(t.GetTransform().EulerAnglesWorld().x, 45.0f, 4.0f);
    RunSeconds(0.6f);
    EXPECT_NEAR(t.GetTransform().Position().y, start.y - 5.0f, 1e-3f);
    EXPECT_EQ(zone->AliveTargetsCount(), 0);
    EXPECT_EQ(core->zoneFlowCalls.back(), "LastBallPushed");
    // Exactly one check although the target was killed twice: a repeated kill during the death
    // motion must not end the zone again.
    EXPECT_EQ(Count(core->zoneFlowCalls, "LevelPassedCheck"), 1);
    // Destroyed 2 s after the hand-back; the piece fades out 3 s after the blast.
    RunSeconds(1.0f);
    // About 2.1 s after the kill, roughly 1.1 s after the hand-back, so the ship must still exist.
    // The next 1.1 s pass both the 2 s removal and the end of the piece's fade.
    EXPECT_TRUE(ref);
    RunSeconds(1.1f);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(piece);
}

TEST_F(TargetTest, ABalloonBurstsWithItsEffectsAndASound) {
    auto bursts = std::make_shared<SpawnCounter>();
    data->targetDeathParticleBalloon = MakeCountingTemplate("Burst", bursts);
    data->waterSplashes = MakeCountingTemplate("Splash", std::make_shared<SpawnCounter>());
    Target& t = OneTarget(TargetPlan{.balloon = true});
    engine::Ref<engine::Object> piece = t.GetObject().transform.Find("Piece0");
    t.KillTarget();
    EXPECT_TRUE(piece->transform.IsChildOf(t.GetObject()));  // balloons keep their pieces on
    EXPECT_EQ(Stages(t), (std::vector<bool>{true, true, true}));
    RunSeconds(0.9f);
    // The burst comes at the end of a 1 s motion: nothing at 0.9 s, one effect at 1.1 s.
    EXPECT_EQ(bursts->built, 0);
    RunSeconds(0.2f);
    EXPECT_EQ(bursts->built, 1);  // one per burst point
    EXPECT_EQ(Count(audio->calls, "PlayBombExplosion"), 1);
    EXPECT_EQ(zone->AliveTargetsCount(), 0);
}

TEST_F(TargetTest, ACarExplodesOnceOnTheRoadWithoutASplash) {
    auto explosions = std::make_shared<SpawnCounter>();
    auto splashes = std::make_shared<SpawnCounter>();
    data->targetDeathParticleCar = MakeCountingTemplate("CarBoom", explosions);
    data->waterSplashes = MakeCountingTemplate("Splash", splashes);
    Target& t = OneTarget(TargetPlan{.car = true});
    t.KillTarget();
    RunSeconds(1.1f);
    EXPECT_EQ(explosions->built, 1);
    // The splash template is set just so that this zero means something. Without it no splash
    // could be counted.
    EXPECT_EQ(splashes->built, 0);
    EXPECT_EQ(Stages(t), (std::vector<bool>{true, true, true}));  // it burns as it goes, like a balloon
    EXPECT_EQ(zone->AliveTargetsCount(), 0);
}

TEST_F(TargetTest, ACastleFallsWithTheChestAndIsHandedBackAfterThreeSeconds) {
    Target& t = OneTarget(TargetPlan{.castle = true});
    engine::Ref<Target> ref = &t;
    t.KillTarget();
    EXPECT_EQ(t.fireHits, 3);
    // A castle's counter reaches 3 like any other target's, yet its fires stay off.
    EXPECT_EQ(Stages(t), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(Count(audio->calls, "PlayBombExplosion"), 1);
    EXPECT_EQ(core->chestUnlockingCalls, 1);
    RunSeconds(2.9f);
    EXPECT_EQ(zone->AliveTargetsCount(), 1);
    RunSeconds(0.2f);
    EXPECT_EQ(zone->AliveTargetsCount(), 0);
    // The hand-back comes 3 s after the kill and the removal 5 s later, at 8 s. This line reaches
    // 7.6 s and the next wait 8.3 s, on either side of it.
    RunSeconds(4.5f);
    EXPECT_TRUE(ref);  // 5 s after the hand-back
    RunSeconds(0.7f);
    EXPECT_FALSE(ref);
}

TEST_F(TargetTest, OnADragonLevelAShipIsHandedBackAtOnceWithoutAnExplosion) {
    LevelPlan plan{{1}, 1};
    plan.dragon = true;
    Target& t = *BuildLevel(plan).playZones[0]->targets[0];
    ASSERT_TRUE(ArriveAll());
    engine::Ref<engine::Object> piece = t.GetObject().transform.Find("Piece0");
    t.KillTarget();
    // Checked without running a frame, so the hand-back has to happen inside KillTarget and not at
    // the end of a motion.
    EXPECT_EQ(data->CurrentLevel->playZones[0]->AliveTargetsCount(), 0);
    EXPECT_TRUE(piece->transform.IsChildOf(t.GetObject()));
    // A second kill hands it back again, but the zone ended once.
    t.KillTarget();
    EXPECT_EQ(Count(core->zoneFlowCalls, "LastBallHitted"), 1);
}

// --- the fader ---

TEST_F(WorldTest, AFadedPieceKeepsItsSizeThenShrinksToHalfAndIsGoneAfterThreeSeconds) {
    engine::Object& piece = engine::CreateObject("Piece");
    piece.transform.SetLocalScale(engine::Vector3(2.0f));
    engine::Ref<engine::Object> ref = &piece;
    // The arguments are the wait and the fade time: 1.5 s at full size, then 1.5 s of shrinking, 3
    // s in all.
    piece.AddComponent<ObjectFader>().Fade(1.5f, 1.5f);
    RunSeconds(1.45f);
    EXPECT_FLOAT_EQ(piece.transform.LocalScale().x, 2.0f);
    // Counted in frames at 60 a second: 135 frames are 2.25 s, halfway through the shrinking, so
    // the scale of 2 is down to 1.
    engine->RunFrames(135 - 88);  // 2.25 s after the call
    EXPECT_NEAR(piece.transform.LocalScale().x, 1.0f, 0.03f);
    // Stops at frame 176, four short of 180, when only a few hundredths of the size remain.
    engine->RunFrames(180 - 135 - 4);
    EXPECT_TRUE(ref);  // nearly gone at 2.93 s
    EXPECT_LT(piece.transform.LocalScale().x, 0.15f);
    engine->RunFrames(7);  // the frames after the 3 s: the fade has run out and the piece is gone
    EXPECT_FALSE(ref);
}

// --- the bonus ship ---

TEST_F(WorldTest, TheBonusShipFallsDipsRisesSettlesAndLaterSailsAway) {
    engine::Object& ship = engine::Instantiate(MakeTargetTemplate("BonusShip", TargetPlan{.bonus = true}),
                                               engine::Vector3(0.0f, 0.0f, 30.0f));
    Target& t = *ship.GetComponent<Target>();
    EXPECT_NEAR(ship.transform.Position().y, 30.0f, 0.6f);  // raised, falling over 2 s
    // The stages last 2 s down to the water, 1 s to the dip at -2, 0.6 s up to 1 and 1 s back to
    // 0. Each wait continues from the previous one, so changing one stage shifts all the later
    // checks.
    RunSeconds(2.0f);
    EXPECT_NEAR(ship.transform.Position().y, 0.0f, 0.1f);
    RunSeconds(1.0f);
    EXPECT_NEAR(ship.transform.Position().y, -2.0f, 0.1f);
    RunSeconds(0.6f);
    EXPECT_NEAR(ship.transform.Position().y, 1.0f, 0.1f);
    EXPECT_EQ(core->bonusShipArrivals, 0);
    RunSeconds(1.05f);
    EXPECT_NEAR(ship.transform.Position().y, 0.0f, 1e-4f);
    // The arrival is reported once, after the ship has settled, and not when it first touches
    // height 0 at 2 s.
    EXPECT_EQ(core->bonusShipArrivals, 1);
    t.BonusLevelShipLeave();
    RunSeconds(2.9f);
    // IsArriving also covers the departure, so it tells that a motion is running, not which way
    // the ship sails.
    EXPECT_TRUE(t.IsArriving());  // still sailing off over the 3 s
    ASSERT_TRUE(engine->RunUntil([&] { return !t.IsArriving(); }, 10));
    EXPECT_NEAR(ship.transform.Position().x, 5.0f, 1e-3f);  // 100 x the drift direction
    EXPECT_NEAR(ship.transform.Position().z, 30.0f, 1e-3f);
}

// --- castle walls ---

TEST_F(TargetTest, CastleZonesPaintTheWallsExceptDoNotBranchesAndMakeLightPiecesHeavier) {
    auto walls = std::make_shared<engine::Material>(engine::Vector4(0.5f, 0.5f, 0.5f, 1.0f), "Walls");
    Target& t = OneTarget();
    t.wallsMaterial = walls;
    engine::Object& wing = engine::CreateObject("Wing", &t.GetObject());
    engine::Object& keep = engine::CreateObject("DoNotPaint", &t.GetObject());
    for (engine::Object* parent : {&wing, &keep})
        for (int i = 0; i < 2; ++i) {
            engine::Object& stone = engine::CreateObject("Stone", parent);
            // Each stone starts with a material of its own, so sharing the walls material
            // afterwards can only come from the painting.
            stone.AddComponent<engine::MeshRenderer>(engine::Mesh::Box(), std::make_shared<engine::Material>());
        }
    t.ProccessMeshColliders(t.GetObject(), true);
    for (engine::Object* stone : wing.transform.Children())
        EXPECT_EQ(stone->GetComponent<engine::MeshRenderer>()->SharedMaterial(), walls);
    // The stones have the same name in both branches. Only the parent's name differs, so the
    // exclusion has to reach down to the children.
    for (engine::Object* stone : keep.transform.Children())
        EXPECT_NE(stone->GetComponent<engine::MeshRenderer>()->SharedMaterial(), walls);
    EXPECT_EQ(t.GetObject().transform.Find("Piece0")->GetComponent<engine::Rigidbody>()->mass, 10.0f);
}

TEST_F(TargetTest, ABossHiddenAfterItsCreationStillStopsAndFollowsOnceTheZoneBringsItIn) {
    Level& level = BuildLevel(LevelPlan{{1}, 1});
    ASSERT_TRUE(ArriveAll());
    // Created at the spawn point (set up at once), hidden, then appended to the zone's targets.
    engine::Object& bossObject = engine::Instantiate(MakeTargetTemplate("Boss", TargetPlan{.boss = true}),
                                                     engine::Vector3(0.0f, 0.0f, 30.0f));
    Target& boss = *bossObject.GetComponent<Target>();
    // Hidden before the zone knows it, so whatever was set up at creation has to survive the pause
    // until the boss is shown again.
    bossObject.SetActive(false);
    data->CurrentBossShip = &boss;
    data->CurrentBossStartHealth = 5;
    level.ConnectBossShip();
    EXPECT_EQ(level.playZones[0]->targets.back().Get(), &boss);
    // Equal to the boss's start health of 5, set just before connecting it, so that value has to
    // be in place first.
    EXPECT_EQ(level.CurrentZoneNeedBalls(), 5);
    bossObject.SetActive(true);
    // The test shows the boss and starts its arrival by hand, in the place of the zone.
    boss.ArriveAnimation();
    RunSeconds(3.1f);
    EXPECT_NEAR(bossObject.transform.Position().x, 0.0f, 1e-3f);  // a boss keeps its place: no drift
    EXPECT_NEAR(engine::Magnitude(boss.rigidbody->Velocity()), 0.0f, 1e-4f);
    data->boy->GetTransform().SetPosition(engine::Vector3(8.0f, 0.0f, 0.0f));
    // Together with the 3.1 s above this makes 9.1 s since the arrival began. Following starts
    // after 7 s, which leaves about 2 s to move more than half a unit.
    RunSeconds(6.0f);
    EXPECT_GT(bossObject.transform.Position().x, 0.5f);  // following the batter
}
