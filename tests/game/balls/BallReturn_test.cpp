// The return flight on a small fixture level: a ball struck by the bat (a static body tagged
// "Bit", real physics) is counted, charged to a target, homed onto it and damages it on arrival;
// the zone's last ball, perfect returns, the choice by the x the ball heads for, a target that
// goes away mid-flight (or only the point it homes on), pieces blown off, and the onboarding level's unsteered returns.
#include "tests/game/balls/BallsFixture.h"

#include <algorithm>
#include <set>

#include "engine/core/Engine.h"
#include "engine/math/Math.h"
#include "engine/physics/Collider.h"
#include "game/effects/ObjectFader.h"
#include "game/world/Level.h"
#include "game/world/PlayZone.h"
#include "game/world/Target.h"

namespace balls_test {
namespace {

using engine::Vector3;

constexpr float kTargetZ = 30.0f;

class BallReturnTest : public BallsTest {
protected:
    void SetUp() override {
        BallsTest::SetUp();
        FixDraws();
        SavedLevel(30);
        data->currentEnemies = GameData::IsShips;
        data->boyIsPlaying = true;
        data->targetsReadyToShot = true;
        bat = nullptr;
    }

    // A target at (x, 0, 30) with one cannon at (x, 1, 29).
    Target& MakeTarget(engine::Object* parent, const std::string& name, float x) {
        engine::Scene& scene = engine->ActiveScene();
        engine::Object& t = scene.CreateObject(name, parent);
        t.transform.SetPosition({x, 0.0f, kTargetZ});
        Target& target = t.AddComponent<Target>();
        engine::Object& cannon = scene.CreateObject(name + "Cannon", &t);
        cannon.transform.SetPosition({x, 1.0f, kTargetZ - 1.0f});
        target.ballSpawnPositions.emplace_back(&cannon);
        return target;
    }

    // A level of `zones` zones; zone 0 holds targets at the given x, each needing `need` hits.
    void BuildLevel(const std::vector<float>& xs, int need, int zones = 1, bool rise = true) {
        engine::Scene& scene = engine->ActiveScene();
        // Every target of the fixture zone plays.
        data->currentLevelModifier.enemiesPerZoneOverriden = {static_cast<int>(xs.size())};
        {
            engine::SceneBatch batch(scene);
            engine::Object& root = scene.CreateObject("FixtureLevel");
            level = &root.AddComponent<::Level>();
            level->finalZone = zones;
            for (int z = 0; z < zones; ++z) {
                engine::Object& zoneObject = scene.CreateObject("Zone" + std::to_string(z), &root);
                PlayZone& playZone = zoneObject.AddComponent<PlayZone>();
                // A zone that does not rise brings in no bridge: the batter stays put.
                playZone.riseFromWater = rise;
                level->playZones.emplace_back(&playZone);
                if (z == 0) zone = &playZone;
            }
            for (size_t i = 0; i < xs.size(); ++i)
                zone->targets.emplace_back(&MakeTarget(&zone->GetObject(), "Target" + std::to_string(i), xs[i]));
        }
        ASSERT_EQ(data->CurrentLevel.Get(), level);
        ASSERT_EQ(zone->AliveTargets().size(), xs.size());
        for (const auto& t : zone->AliveTargets()) t->SetNeedHitsToDie(need);
        level->zoneNeedBallsToHit[0] = static_cast<float>(need * static_cast<int>(xs.size()));
        // Far from fever (the level sizes the bar by its balls): returns are plain unless perfect.
        data->maxEnergyCounter = 10;
        data->energyCounter = 0;
        data->boyIsPlaying = true;
        RunSeconds(0.1f);
        // The batter stands aside: the fixture's bat is a static body in front of the ball.
        boyObject->transform.SetPosition({-20.0f, 0.0f, -10.0f});
        if (Boy* b = data->boy.Get()) b->GetTransform().SetPosition({20.0f, 0.0f, -10.0f});
    }

    // A ball at (x, 1, 3) flying into a static bat at z = 0; returns once the bat has struck it.
    Ball& Strike(float x = 0.0f, bool inSweetSpot = false, bool bomb = false) {
        if (!bat) bat = &Wall("Bit", {0.0f, 1.0f, 0.0f}, Vector3(20.0f, 4.0f, 0.4f));
        engine::Object& o = engine::Instantiate(bomb ? bombTemplate : ballTemplate, Vector3(x, 1.0f, 3.0f));
        Ball& ball = *o.GetComponent<Ball>();
        RunFrames(1);  // the launch (no push: the test gives the velocity)
        ball.RigidBody()->SetVelocity({0.0f, 0.0f, -12.0f});
        ball.wasHittedByPerfect = inSweetSpot;
        EXPECT_TRUE(engine->RunUntil([&] { return ball.wasHitted; }, 60));
        return ball;
    }

    int Calls(const std::vector<std::string>& list, const std::string& name) const {
        return static_cast<int>(std::count(list.begin(), list.end(), name));
    }
    int Later(const std::string& name) const { return Calls(core->laterCalls, name); }
    int HitCall(const std::string& name) const { return Calls(core->hitCalls, name); }
    int ZoneFlow(const std::string& name) const { return Calls(core->zoneFlowCalls, name); }
    int Sounds(const std::string& name) const { return Calls(audio->calls, name); }
    Target* TargetAt(size_t i) const { return zone->targets[i].Get(); }

    ::Level* level = nullptr;
    PlayZone* zone = nullptr;
    engine::Object* bat = nullptr;
};

TEST_F(BallReturnTest, StruckBallIsCountedChargedToItsTargetAndDamagesItOnceOnArrival) {
    BuildLevel({0.0f, 8.0f}, 3);
    Target* near = TargetAt(0);
    Ball& ball = Strike();
    engine::Ref<engine::Object> ref(&ball.GetObject());

    // Counted at the bounce, and the target is charged before the ball lands.
    EXPECT_EQ(HitCall("NotPerfectHit"), 1);
    EXPECT_EQ(data->HitCount, 1);
    EXPECT_EQ(level->zoneBallsHitted[0], 1.0f);
    EXPECT_EQ(data->BallsHitted(), 1);
    ASSERT_EQ(ball.myTarget.Get(), near);
    EXPECT_EQ(near->NeedHitsToDie(), 2);
    EXPECT_EQ(near->PredictedNeedHits(), 2);
    EXPECT_EQ(TargetAt(1)->NeedHitsToDie(), 3);
    EXPECT_FALSE(ball.isLastBall);
    EXPECT_FALSE(ball.BallCollider()->Enabled());
    EXPECT_TRUE(ball.magnetToTargetRoutine.Running());
    RunFrames(2);
    EXPECT_NEAR(engine::Magnitude(ball.RigidBody()->Velocity()), 60.0f, 0.5f);

    // 30 units at 60 per second: there in about half a second, once.
    ASSERT_TRUE(engine->RunUntil([&] { return !ref || !ref->ActiveSelf(); }, 60));
    EXPECT_EQ(Sounds("PlayTargetHit"), 1);
    EXPECT_FALSE(ref);  // out of its pool, a deactivated returned ball is destroyed
    EXPECT_FALSE(near->IsDying());
    RunSeconds(0.5f);
    EXPECT_EQ(Sounds("PlayTargetHit"), 1);
    EXPECT_EQ(near->NeedHitsToDie(), 2);
}

TEST_F(BallReturnTest, TheBallThatLeavesTheZoneNeedingAtMostOneHitIsTheLastBall) {
    struct Case {
        int need;         // hits the zone's single target needs
        int zones;        // zones of the level (the zone played is the first)
        bool last;        // the return is the zone's last ball
        bool finalHitCam;
        float speed;
    };
    const Case cases[] = {
        {1, 1, true, true, 96.0f},    // final zone: the closing shot
        {1, 2, true, false, 96.0f},   // a zone before the last: no closing shot
        {2, 1, false, false, 60.0f},  // two hits still needed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("need " + std::to_string(c.need) + ", zones " + std::to_string(c.zones));
        TearDown();
        SetUp();
        auto tokens = std::make_shared<SpawnCounter>();
        ballTemplate = engine::MakeTemplate("LastBallTest", [base = ballTemplate, tokens](engine::Object& root) {
            base->build(root);
            root.GetComponent<Ball>()->lastHitToken = MakeCountingTemplate("LastHitToken", tokens);
        });
        BuildLevel({0.0f}, c.need, c.zones);
        Ball& ball = Strike();
        engine::Ref<engine::Object> ref(&ball.GetObject());
        EXPECT_EQ(ball.isLastBall, c.last);
        EXPECT_EQ(ZoneFlow("LastBallPushed"), c.last ? 1 : 0);
        EXPECT_EQ(HitCall("FinalHitCam"), c.finalHitCam ? 1 : 0);
        EXPECT_EQ(tokens->built, c.finalHitCam ? 1 : 0);
        RunFrames(2);
        EXPECT_NEAR(engine::Magnitude(ball.RigidBody()->Velocity()), c.speed, 0.5f);
        ASSERT_TRUE(engine->RunUntil([&] { return !ref || !ref->ActiveSelf(); }, 60));
        EXPECT_EQ(ZoneFlow("LastBallHitted"), c.last ? 1 : 0);
        if (c.last) {
            // The zone's last ball takes its target down.
            EXPECT_TRUE(TargetAt(0)->IsDying());
        }
    }
}

TEST_F(BallReturnTest, ABombSentIntoAZoneWithAnEmptyTargetListIsTheLastBall) {
    BuildLevel({0.0f, 6.0f}, 3);
    zone->targets.clear();  // the zone's list is used up; its alive targets still float
    Ball& bomb = Strike(0.0f, false, true);
    ASSERT_TRUE(bomb.myTarget);
    EXPECT_TRUE(bomb.isLastBall);
    EXPECT_EQ(bomb.myTarget->myLastBall.Get(), &bomb);
    EXPECT_EQ(ZoneFlow("LastBallPushed"), 1);

    // Not in a boss fight.
    TearDown();
    SetUp();
    BuildLevel({0.0f, 6.0f}, 3);
    zone->targets.clear();
    data->isBossFight = true;
    Ball& fought = Strike(0.0f, false, true);
    EXPECT_FALSE(fought.isLastBall);
    EXPECT_EQ(ZoneFlow("LastBallPushed"), 0);
}

TEST_F(BallReturnTest, AReturnIsPerfectOnlyInTheSweetSpotUnlessTheEnergyIsOneShortOfFull) {
    struct Case {
        bool sweetSpot;
        int energy;  // of maxEnergyCounter 4
        bool perfect;
        bool slowMotion;  // the batter's perfect effects come only from the sweet spot
    };
    const Case cases[] = {
        {false, 0, false, false}, {true, 0, true, true},  {false, 2, false, false},
        {false, 3, true, false},  {true, 3, true, false}, {false, 4, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("sweet spot " + std::to_string(c.sweetSpot) + ", energy " + std::to_string(c.energy));
        TearDown();
        SetUp();
        BuildLevel({0.0f}, 5);
        data->maxEnergyCounter = 4;
        data->energyCounter = c.energy;
        Ball& ball = Strike(0.0f, c.sweetSpot);
        EXPECT_EQ(HitCall("PerfectHit"), c.perfect ? 1 : 0);
        EXPECT_EQ(HitCall("NotPerfectHit"), c.perfect ? 0 : 1);
        EXPECT_EQ(ball.perfectHit, c.perfect);
        EXPECT_EQ(HitCall("SlowMotionPerfet"), c.slowMotion ? 1 : 0);
        EXPECT_EQ(data->HitCount, 1);  // either way the ball is counted once
    }
}

TEST_F(BallReturnTest, TargetChoicePrefersTheXTheBallIsHeadingFor) {
    struct Case {
        std::vector<float> xs;
        float sideSpeed;             // the ball's x velocity at the choice, from x = 0
        std::set<size_t> expected;   // targets that may be chosen
        bool bothTiesSeen;
    };
    const Case cases[] = {
        {{-4.0f, 0.0f, 4.0f}, 3.0f, {2}, false},
        {{-4.0f, 0.0f, 4.0f}, -3.0f, {0}, false},
        {{-4.0f, 0.0f, 4.0f}, 0.0f, {1}, false},
        // Equally far: the random first choice keeps the ball.
        {{1.0f, 5.0f}, 3.0f, {0, 1}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("side speed " + std::to_string(c.sideSpeed));
        TearDown();
        SetUp();
        BuildLevel(c.xs, 100);
        std::set<size_t> seen;
        for (int i = 0; i < 24; ++i) {
            engine::Object& o = engine::Instantiate(ballTemplate, Vector3(0.0f, 1.0f, 3.0f));
            Ball& ball = *o.GetComponent<Ball>();
            RunFrames(1);
            ball.RigidBody()->SetVelocity({c.sideSpeed, 0.0f, 60.0f});
            ball.CalculateAndPushToNearestTarget();
            for (size_t k = 0; k < c.xs.size(); ++k)
                if (ball.myTarget.Get() == TargetAt(k)) seen.insert(k);
            o.SetActive(false);
        }
        for (size_t k : seen) EXPECT_TRUE(c.expected.count(k)) << "chose target " << k;
        if (c.bothTiesSeen) {
            EXPECT_EQ(seen, c.expected);
        }
        int charged = 0;
        for (size_t k = 0; k < c.xs.size(); ++k) charged += 100 - TargetAt(k)->NeedHitsToDie();
        EXPECT_EQ(charged, 24);  // one hit per choice
    }
}

TEST_F(BallReturnTest, WithoutATargetOrWhenItGoesAwayMidFlightTheBallShrinksAway) {
    BuildLevel({0.0f, 6.0f}, 3);
    Ball& ball = Strike();
    engine::Ref<engine::Object> ref(&ball.GetObject());
    ASSERT_TRUE(ball.myTarget);
    RunFrames(5);
    engine::Destroy(&ball.myTarget->GetObject());
    RunFrames(2);
    EXPECT_TRUE(ref);
    EXPECT_TRUE(ball.destroyRoutine.Running());
    EXPECT_FALSE(ball.magnetToTargetRoutine.Running());
    ASSERT_TRUE(engine->RunUntil([&] { return !ref; }, 60));
    EXPECT_EQ(Sounds("PlayTargetHit"), 0);

    // Nothing left with hits to take: nobody is charged.
    for (const auto& t : zone->AliveTargets())
        if (t) t->SetNeedHitsToDie(0);
    Ball& spare = Strike();
    EXPECT_FALSE(spare.myTarget);
    EXPECT_TRUE(spare.destroyRoutine.Running());
}

// The point a ball homes on can go with a piece another ball blew off; the target still stands
// and was charged, so the ball must still bring it the hit (a zone's last target once waited
// for it for ever, with no more balls coming).
TEST_F(BallReturnTest, WhenItsPointGoesAwayWhileTheTargetStandsTheBallStillLandsItsHit) {
    BuildLevel({0.0f}, 2);
    Target* target = TargetAt(0);
    Ball& ball = Strike();
    engine::Ref<engine::Object> ref(&ball.GetObject());
    ASSERT_EQ(ball.myTarget.Get(), target);
    EXPECT_EQ(target->NeedHitsToDie(), 1);
    RunFrames(5);
    ASSERT_FALSE(target->ballSpawnPositions.empty());
    engine::Destroy(target->ballSpawnPositions[0].Get());
    RunFrames(2);
    EXPECT_TRUE(ball.magnetToTargetRoutine.Running());
    EXPECT_FALSE(ball.destroyRoutine.Running());
    ASSERT_TRUE(engine->RunUntil([&] { return !ref || !ref->ActiveSelf(); }, 60));
    EXPECT_EQ(Sounds("PlayTargetHit"), 1);
    EXPECT_EQ(target->NeedHitsToDie(), 1);
}

TEST_F(BallReturnTest, ArrivalBlowsNearPiecesOffAndSilencesTheirCannon) {
    for (const bool castles : {false, true}) {
        SCOPED_TRACE(castles ? "castles" : "ships");
        TearDown();
        SetUp();
        BuildLevel({0.0f}, 3);
        if (castles) data->currentEnemies = GameData::IsCastle;
        Target* target = TargetAt(0);
        engine::Scene& scene = engine->ActiveScene();
        // Kinematic pieces: one on the cannon's mount near the shot point, one 10 units off; a castle
        // keeps its pieces' shapes, every other kind loses them.
        auto piece = [&](const std::string& name, const Vector3& at, engine::Object* parent) -> engine::Object& {
            engine::Object& p = scene.CreateObject(name, parent);
            p.transform.SetPosition(at);
            p.AddComponent<engine::BoxCollider>().size = Vector3(0.5f);
            p.AddComponent<engine::Rigidbody>().isKinematic = true;
            return p;
        };
        engine::Object& hull = scene.CreateObject("Hull", &target->GetObject());
        engine::Object& cannon = *target->ballSpawnPositions[0].Get();
        engine::Object& mount = piece("Mount", cannon.transform.Position() + Vector3(0.0f, -0.2f, 0.0f), &hull);
        cannon.transform.SetParent(&mount, true);
        engine::Object& far = piece("Stern", target->GetTransform().Position() + Vector3(10.0f, 0.0f, 0.0f), &hull);
        engine::Ref<engine::Object> cannonRef(&cannon);

        Ball& ball = Strike();
        engine::Ref<engine::Object> ref(&ball.GetObject());
        ASSERT_TRUE(engine->RunUntil([&] { return !ref || !ref->ActiveSelf(); }, 60));
        EXPECT_EQ(mount.transform.Parent(), nullptr);
        EXPECT_FALSE(mount.GetComponent<engine::Rigidbody>()->isKinematic);
        EXPECT_TRUE(mount.GetComponent<engine::Rigidbody>()->useGravity);
        EXPECT_EQ(mount.GetComponent<engine::BoxCollider>()->Enabled(), castles);
        EXPECT_NE(mount.GetComponent<ObjectFader>(), nullptr);
        EXPECT_EQ(far.transform.Parent(), &hull);
        EXPECT_TRUE(far.GetComponent<engine::Rigidbody>()->isKinematic);
        // The blown-off mount carried the only cannon: the target fires from itself now.
        EXPECT_EQ(target->RandomSpawnPoint(), &target->GetObject());
        RunFrames(3);
        EXPECT_GT(mount.GetComponent<engine::Rigidbody>()->Velocity().y, 0.0f);  // thrown up and away
    }
}

TEST_F(BallReturnTest, OnboardingReturnsFlyUnsteeredAndTheGoalEndsTheLevel) {
    data->isOnBoardingLevel = true;
    data->needBallsToPass = 2.0f;
    BuildLevel({0.0f}, 3, 1, false);
    Ball& first = Strike();
    EXPECT_FALSE(first.myTarget);
    EXPECT_FALSE(first.magnetToTargetRoutine.Running());
    EXPECT_FALSE(first.isLastBall);
    EXPECT_NEAR(engine::Magnitude(first.RigidBody()->Velocity()), 96.0f, 0.5f);
    EXPECT_FALSE(first.BallCollider()->Enabled());
    EXPECT_EQ(data->hittedBallsInOnboarding, 1.0f);
    EXPECT_EQ(level->zoneBallsHitted[0], 0.0f);  // the onboarding goal counts, not the zone
    EXPECT_EQ(ZoneFlow("LevelPassedCheck"), 0);
    RunSeconds(0.55f);
    EXPECT_TRUE(first.BallCollider()->Enabled());  // it may collide again

    EXPECT_TRUE(data->boyIsPlaying);
    Strike(0.5f);
    EXPECT_EQ(data->hittedBallsInOnboarding, 2.0f);
    EXPECT_EQ(ZoneFlow("LevelPassedCheck"), 1);
    EXPECT_EQ(core->chestUnlockingCalls, 1);
    EXPECT_FALSE(data->boyIsPlaying);
    EXPECT_FALSE(spawner->IsSpawning());
    // The level ends 1.5 s of real time later and the onboarding is passed for good.
    RunSeconds(1.7f);
    EXPECT_EQ(core->levelPassedDelayedRuns, 1);
    EXPECT_TRUE(data->OnBoardingPassed());
}

}  // namespace
}  // namespace balls_test
