// The batter on a small character built in code, in the real game scene with real physics.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"
#include "tests/game/batter/BatterFixture.h"

namespace batter_test {
namespace {

// Signed yaw turned between two rotations about the up axis, degrees in (-180, 180].
float YawStep(const engine::Quaternion& from, const engine::Quaternion& to) {
    return engine::DeltaAngle(engine::EulerAngles(from).y, engine::EulerAngles(to).y);
}

class BoyTest : public BatterTest {
protected:
    void SetUp() override {
        BatterTest::SetUp();
        Data().BoyCanMove = true;
        Data().boyIsPlaying = true;
    }

    // Steps once per frame for `frames` frames; returns the yaw turned in total (degrees, signed).
    float Steps(Boy& boy, bool right, int frames) {
        float turned = 0.0f;
        for (int i = 0; i < frames; ++i) {
            const engine::Quaternion before = boy.GetTransform().Rotation();
            if (right)
                boy.MoveRight();
            else
                boy.MoveLeft();
            engine->RunFrames(1);
            turned += YawStep(before, boy.GetTransform().Rotation());
        }
        return turned;
    }

    static constexpr float kFrame = 1.0f / 60.0f;
};

struct TurnCase {
    const char* name;
    const char* cohort;
    bool control180;
    bool superSpin;
    bool right;
    int frames;
    float expected;   // degrees turned in total (signed, + right)
    float tolerance;  // degrees
};

TEST_F(BoyTest, TurningFollowsTheHalfTurnControlTheCohortAndTheSuperSpin) {
    const float step = 240.0f * kFrame;              // 4 degrees a frame
    const float spinStep = 1450.0f * kFrame;         // the super spin's 24.2 degrees a frame
    const std::vector<TurnCase> cases = {
        // 23 steps reach 92 degrees; from there the quaternion's y (0.719) is past sin 45 and he stops.
        {"180 control right stops at +90", GameData::CohortControl, true, false, true, 60, 92.0f, 0.01f},
        {"180 control left stops at -90", GameData::CohortControl, true, false, false, 60, -92.0f, 0.01f},
        {"Control_Revert_Rotation: a right drag turns him left without limit", "Control_Revert_Rotation", true,
         false, true, 40, -40 * step, 0.01f},
        {"Control_Revert_Rotation: a left drag turns him right", "Control_Revert_Rotation", true, false, false, 40,
         40 * step, 0.01f},
        {"180 control off: no limit", GameData::CohortControl, false, false, true, 40, 40 * step, 0.01f},
        {"Control_Faster_Speed turns 1.15 times faster", "Control_Faster_Speed", true, false, true, 10,
         10 * step * 1.15f, 0.01f},
        // The spin routine turns him every frame; a step only picks the direction.
        {"super spin: no limit", GameData::CohortControl, true, true, true, 30, 30 * spinStep, spinStep + 0.01f},
    };
    for (const TurnCase& c : cases) {
        SCOPED_TRACE(c.name);
        Data().myCohort = c.cohort;
        Data().control180Enabled = c.control180;
        Boy& boy = PlaceBatter();
        engine->RunFrames(1);
        if (c.superSpin) boy.SuperSpinPowerUp();
        const float turned = Steps(boy, c.right, c.frames);
        EXPECT_NEAR(turned, c.expected, c.tolerance);
        if (c.control180 && !c.superSpin && std::string(c.cohort) == GameData::CohortControl) {
            const float y = boy.GetTransform().Rotation().y;
            EXPECT_GT(std::abs(y), std::sin(45.0f * engine::kDeg2Rad));
            EXPECT_EQ(y > 0.0f, c.right);
        }
        engine::Destroy(&boy.GetTransform().Root());
        engine->RunFrames(1);
    }
}

TEST_F(BoyTest, AStepInTheOppositeDirectionFirstStopsVelocityAndAngularVelocity) {
    Boy& boy = PlaceBatter();
    engine::Rigidbody& body = *boy.GetObject().GetComponent<engine::Rigidbody>();
    body.isKinematic = false;  // as after a walk over a bridge
    body.constraints = engine::RigidbodyConstraints::None;  // a character whose body is free to move
    engine->RunFrames(1);
    boy.MoveRight();  // the first step counts as a change (the last one "went left")
    body.SetVelocity(Vector3(3.0f, 0.0f, 1.0f));
    body.SetAngularVelocity(Vector3(0.0f, 2.0f, 0.0f));
    boy.MoveRight();
    EXPECT_NEAR(body.Velocity().x, 3.0f, 1e-4f);
    EXPECT_NEAR(body.AngularVelocity().y, 2.0f, 1e-4f);
    boy.MoveLeft();
    EXPECT_NEAR(engine::Magnitude(body.Velocity()), 0.0f, 1e-5f);
    EXPECT_NEAR(engine::Magnitude(body.AngularVelocity()), 0.0f, 1e-5f);
}

TEST_F(BoyTest, AStepMovesByTheFixedPhysicsStepAndStopsWhileHeMayNotMove) {
    Boy& boy = PlaceBatter();
    engine->RunFrames(1);
    const float x0 = boy.GetTransform().Position().x;
    boy.MoveRight();
    // 6 units/s × 0.02 s × 0.75 away from the bridge.
    EXPECT_NEAR(boy.GetTransform().Position().x - x0, 6.0f * engine::Time::PhysicsStep() * 0.75f, 1e-5f);
    Data().BoyCanMove = false;
    boy.MoveRight();
    EXPECT_NEAR(boy.GetTransform().Position().x - x0, 6.0f * engine::Time::PhysicsStep() * 0.75f, 1e-5f);
    // While the stage changes he still moves, but does not turn.
    Data().BoyCanMove = true;
    Data().BoyChangingStage = true;
    const engine::Quaternion facing = boy.GetTransform().Rotation();
    boy.MoveLeft();
    EXPECT_NEAR(boy.GetTransform().Position().x, x0, 1e-5f);
    EXPECT_NEAR(engine::Angle(facing, boy.GetTransform().Rotation()), 0.0f, 1e-3f);
}

struct StaggerCase {
    float distanceToFall;
    float lifes;
};

TEST_F(BoyTest, EachStaggerPushesHimBackOneLifesShareOfTheFallDistance) {
    for (const StaggerCase& c : {StaggerCase{3.0f, 3.0f}, StaggerCase{4.5f, 3.0f}, StaggerCase{3.0f, 5.0f}}) {
        SCOPED_TRACE("distance " + std::to_string(c.distanceToFall) + ", lifes " + std::to_string(c.lifes));
        Data().boyDistanceToFall = c.distanceToFall;
        Data().boyBasicLifes = c.lifes;
        Boy& boy = PlaceBatter(Vector3(1.0f, 0.0f, 10.0f));
        engine->RunFrames(1);
        const float share = c.distanceToFall / c.lifes;
        for (int hit = 1; hit <= 2; ++hit) {
            boy.Stagger();
            RunSeconds(Data().boyStaggerTimer * 0.5f - kFrame);
            // Half-way through the 0.5 s push he has gone about half the share.
            EXPECT_NEAR(boy.GetTransform().Position().z, 10.0f - share * (hit - 0.5f), share * 0.05f);
            RunSeconds(Data().boyStaggerTimer);
            EXPECT_NEAR(boy.GetTransform().Position().z, 10.0f - share * hit, 1e-4f);
            EXPECT_NEAR(boy.GetTransform().Position().x, 1.0f, 1e-5f);
        }
        engine::Destroy(&boy.GetTransform().Root());
        engine->RunFrames(1);
    }
}

TEST_F(BoyTest, TheHitTintJumpsToAMixOfTheStaggerColourAndFadesBack) {
    Boy& boy = PlaceBatter();
    engine->RunFrames(1);
    // Every look piece is recorded; the shirt and the head come first.
    ASSERT_GE(boy.allBoyParts.size(), 3u);
    ASSERT_EQ(boy.boyPartsColors.size(), boy.allBoyParts.size());
    ASSERT_FLOAT_EQ(Data().boyStaggerColorLerpPercent, 0.5f);
    EXPECT_EQ(boy.boyPartsColors[0], kShirt);
    boy.StaggerColor();
    // At once: halfway (boyStaggerColorLerpPercent 0.5) between the stagger colour and the shirt.
    const Vector4 tinted = boy.allBoyParts[0]->GetMaterial().Color();
    const Vector4 hit = Data().boyStaggerColor;
    EXPECT_NEAR(tinted.r, 0.5f * (hit.r + kShirt.r), 1e-4f);
    EXPECT_NEAR(tinted.b, 0.5f * (hit.b + kShirt.b), 1e-4f);
    RunSeconds(Data().boyStaggerColorTimer + 0.05f);
    EXPECT_EQ(boy.allBoyParts[0]->GetMaterial().Color(), kShirt);
    EXPECT_EQ(boy.allBoyParts[1]->GetMaterial().Color(), kSkin);
}

TEST_F(BoyTest, TheWalkSlowsToFivePercentWhileTheOfferIsShownAndPicksUpAfter) {
    OfferBoy& boy = PlaceBatter<OfferBoy>();
    engine->RunFrames(1);
    const float timer = Data().BoyMoveToNextZoneTimer();
    Core().MovePlayerToNextZone(Vector3(5.0f, 0.0f, 35.0f));
    ASSERT_TRUE(boy.IsMovingToNextZone());
    EXPECT_EQ(boy.Count("MoveToNextZone"), 1);
    RunSeconds(0.3f + 1.0f);  // the departure pause, then a second at full speed
    const float z1 = boy.GetTransform().Position().z;
    EXPECT_NEAR(z1, 35.0f * 1.0f / timer, 0.4f);
    EXPECT_EQ(AudioCount("StartPlayFootstep"), 1);

    boy.offerShown = true;
    RunSeconds(1.0f);
    EXPECT_NEAR(boy.speedMod, 0.05f, 0.01f);
    const float z2 = boy.GetTransform().Position().z;
    RunSeconds(1.0f);
    const float slow = boy.GetTransform().Position().z - z2;
    EXPECT_NEAR(slow, 0.05f * 35.0f / timer, 0.05f);  // 5 % of the walk's speed

    boy.offerShown = false;
    RunSeconds(1.0f);
    EXPECT_GT(boy.speedMod, 0.9f);
    EXPECT_TRUE(boy.IsMovingToNextZone());
    ASSERT_TRUE(engine->RunUntil([&] { return !boy.IsMovingToNextZone(); }, 60 * 5));
    // He arrives at the zone's z, keeps his own x, and the flow takes over again.
    EXPECT_FLOAT_EQ(boy.GetTransform().Position().z, 35.0f);
    EXPECT_FLOAT_EQ(boy.GetTransform().Position().x, 0.0f);
    EXPECT_TRUE(Data().boyIsPlaying);
    EXPECT_FALSE(Data().BoyChangingStage);
    EXPECT_EQ(AudioCount("StopPlayFootstep"), 1);
    EXPECT_FALSE(boy.GetObject().GetComponent<engine::Rigidbody>()->isKinematic);
    // The flow restarts the level's spawner on arrival; its balls must not be what moves him here.
    Spawner().StopBallSpawning();
    Spawner().HardRemoveExistingBalls();
    // A dynamic batter now: turning with the springy bat must not set him drifting.
    EXPECT_NEAR(Steps(boy, true, 10), 40.0f, 0.01f);
    EXPECT_NEAR(Steps(boy, false, 10), -40.0f, 0.01f);
    const Vector3 here = boy.GetTransform().Position();
    const engine::Quaternion facing = boy.GetTransform().Rotation();
    RunSeconds(2.0f);
    EXPECT_LT(engine::Distance(boy.GetTransform().Position(), here), 0.05f);
    EXPECT_LT(engine::Angle(facing, boy.GetTransform().Rotation()), 2.0f);
}

TEST_F(BoyTest, ClonesReplaceClonesAndReportTheEndOfThePowerUp) {
    Boy& boy = PlaceBatter(Vector3(1.0f, 0.0f, 0.0f));
    engine->RunFrames(1);
    boy.SuperClonesPowerUp();
    ASSERT_EQ(boy.clones.size(), 2u);
    const engine::Ref<Boy> firstPair = boy.clones[0];
    Boy* right = boy.clones[0].Get();
    Boy* left = boy.clones[1].Get();
    ASSERT_TRUE(right && left);
    EXPECT_TRUE(right->isClone);
    EXPECT_NEAR(right->GetTransform().Position().x, 1.0f + Data().clonesSpawnDistance, 1e-4f);
    EXPECT_NEAR(left->GetTransform().Position().x, 1.0f - Data().clonesSpawnDistance, 1e-4f);
    EXPECT_NEAR(right->GetTransform().Root().transform.LocalScale().x, Data().clonesScale, 1e-5f);
    EXPECT_EQ(AudioCount("PlayPowerUpOver"), 0);

    // Steps are passed on.
    const float x = right->GetTransform().Position().x;
    boy.MoveRight();
    EXPECT_GT(right->GetTransform().Position().x, x);

    // A second pick replaces the pair and reports the first pair's end before the new one comes.
    boy.SuperClonesPowerUp();
    EXPECT_EQ(AudioCount("PlayPowerUpOver"), 1);
    EXPECT_EQ(Data().powerUpName, GameData::PowerUpNameNull);
    ASSERT_EQ(boy.clones.size(), 2u);
    engine->RunFrames(1);
    EXPECT_FALSE(firstPair) << "the first pair is destroyed";
    EXPECT_TRUE(boy.clones[0] && boy.clones[1]);

    // The timer counts only while he plays.
    Data().boyIsPlaying = false;
    RunSeconds(Data().powerUpTimer + 1.0f);
    EXPECT_TRUE(boy.SuperClonesIsOn());
    Data().boyIsPlaying = true;
    RunSeconds(Data().powerUpTimer + 0.1f);
    EXPECT_FALSE(boy.SuperClonesIsOn());
    EXPECT_TRUE(boy.clones.empty());
    EXPECT_EQ(AudioCount("PlayPowerUpOver"), 2);

    // Picking clones after a pair expired ends that (gone) pair once more.
    boy.SuperClonesPowerUp();
    EXPECT_EQ(AudioCount("PlayPowerUpOver"), 3);
    EXPECT_EQ(boy.clones.size(), 2u);

    // A zone change ends the pair with a report; with none left it reports nothing.
    boy.MoveToNextZone(Vector3(0.0f, 0.0f, 30.0f));
    EXPECT_EQ(AudioCount("PlayPowerUpOver"), 4);
    boy.MoveToNextZone(Vector3(0.0f, 0.0f, 30.0f));
    EXPECT_EQ(AudioCount("PlayPowerUpOver"), 4);
}

TEST_F(BoyTest, ABossRageBallOnTheLastCloneEndsTheClones) {
    Boy& boy = PlaceBatter();
    engine->RunFrames(1);
    boy.SuperClonesPowerUp();
    ASSERT_EQ(boy.clones.size(), 2u);
    boy.DestroyClone(boy.clones[0].Get());
    EXPECT_EQ(boy.clones.size(), 1u);
    EXPECT_TRUE(boy.SuperClonesIsOn());
    EXPECT_EQ(AudioCount("PlayPlayerHurt"), 1);
    boy.DestroyClone(boy.clones[0].Get());
    EXPECT_FALSE(boy.SuperClonesIsOn());
    EXPECT_EQ(AudioCount("PlayPowerUpOver"), 1);
    EXPECT_EQ(AudioCount("PlayTargetHit"), 2);
}

TEST_F(BoyTest, DeathFreesTheBat) {
    Boy& boy = PlaceBatter();
    RunSeconds(0.2f);
    engine::Rigidbody& body = *boy.GetObject().GetComponent<engine::Rigidbody>();
    engine::Rigidbody& bat = *boy.bit;
    ASSERT_TRUE(boy.stackJoint);
    ASSERT_FALSE(bat.GetObject().GetComponents<engine::SpringJoint>().empty());
    // The throw is drawn from a known point of the generator, so the fall below does not hang on
    // how many draws the scene's content made before (every particle effect takes one).
    engine::Random::Seed(1);
    boy.DeathAnim();
    EXPECT_EQ(boy.Count("DeathAnim"), 1);
    EXPECT_FALSE(body.isKinematic);
    EXPECT_TRUE(body.useGravity);
    EXPECT_EQ(body.constraints, engine::RigidbodyConstraints::None);
    EXPECT_TRUE(bat.useGravity);
    EXPECT_EQ(bat.constraints, engine::RigidbodyConstraints::None);
    EXPECT_FALSE(boy.bitColliders[0]->Enabled());
    EXPECT_TRUE(boy.bitDeathCollider->Enabled());
    // Thrown back (at most boyDeathFallBackPower) and up (10 to 27), and tumbling.
    EXPECT_NEAR(body.Velocity().z, -Data().boyDeathFallBackPower, 1e-3f);
    EXPECT_GE(body.Velocity().y, boy.boyDeathPushPowerMin - 1e-3f);
    EXPECT_LE(body.Velocity().y, boy.boyDeathPushPowerMax + 1e-3f);
    EXPECT_GE(engine::Magnitude(body.AngularVelocity()), boy.boyDeathRotatePowerMin);
    engine->RunFrames(1);
    EXPECT_FALSE(boy.stackJoint) << "the joint between batter and bat is gone";
    EXPECT_TRUE(bat.GetObject().GetComponents<engine::SpringJoint>().empty());
    // The bat now falls on its own while the batter flies up.
    const float batY = bat.GetTransform().Position().y;
    RunSeconds(0.5f);
    EXPECT_LT(bat.GetTransform().Position().y, batY);
    EXPECT_GT(boy.GetTransform().Position().y, 1.0f);
}

TEST_F(BoyTest, TheBatHasItsSizesOnSpringJoints) {
    Data().batSizeModifier = 1.2f;
    Boy& boy = PlaceBatter();  // sizes are set at creation, before physics moves the bat
    engine::Object& bat = boy.bit->GetObject();
    EXPECT_NEAR(bat.transform.LocalScale().x, 1.5f * 1.2f, 1e-5f);
    EXPECT_NEAR(bat.transform.LocalPosition().z, 2.85f * 1.2f, 1e-4f);
    EXPECT_FALSE(boy.stackJoint->autoConfigureConnectedAnchor);
    EXPECT_NEAR(boy.stackJoint->connectedAnchor.z, -1.5f * 1.2f, 1e-5f);
    ASSERT_EQ(boy.bitJoints.size(), 1u);
    EXPECT_FLOAT_EQ(boy.bitJoints[0]->spring, 100.0f);
    EXPECT_FLOAT_EQ(boy.bitJoints[0]->tolerance, 0.0f);

    boy.SuperBitPowerUp();
    EXPECT_TRUE(boy.SuperBitIsOn());
    EXPECT_NEAR(bat.transform.LocalScale().x, 2.0f * 1.2f, 1e-5f);
    EXPECT_NEAR(boy.stackJoint->connectedAnchor.z, -1.575f * 1.2f, 1e-5f);
    RunSeconds(Data().powerUpTimer + 0.1f);
    EXPECT_FALSE(boy.SuperBitIsOn());
    EXPECT_NEAR(bat.transform.LocalScale().x, 1.5f * 1.2f, 1e-5f);
    EXPECT_EQ(AudioCount("PlayPowerUpOver"), 1);

    // A joint sprung at exactly 500 keeps its tolerance; the others lose theirs.
    boy.bitJoints[0]->spring = 500.0f;
    boy.bitJoints[0]->tolerance = 0.3f;
    boy.EnlargeBitMiddleSize();
    EXPECT_FLOAT_EQ(boy.bitJoints[0]->tolerance, 0.3f);
    EXPECT_FLOAT_EQ(boy.bitJoints[0]->spring, 100.0f);
    boy.bitJoints[0]->tolerance = 0.3f;
    boy.EnlargeBitMiddleSize();
    EXPECT_FLOAT_EQ(boy.bitJoints[0]->tolerance, 0.0f);
}

TEST_F(BoyTest, TheSpringyBatLagsBehindATurnOvershootsAndSettles) {
    Boy& boy = PlaceBatter();
    RunSeconds(0.5f);
    engine::Object& bat = boy.bit->GetObject();
    auto batYaw = [&] {
        const Vector3 along = bat.transform.Position() - boy.GetTransform().Position();
        return std::atan2(along.x, along.z) * engine::kRad2Deg;
    };
    EXPECT_NEAR(batYaw(), 0.0f, 0.5f);
    EXPECT_NEAR(bat.transform.Position().y, 1.2f, 0.01f);
    // Five frames of turning right: 20 degrees for the batter, clearly less for the bat.
    EXPECT_NEAR(Steps(boy, true, 5), 20.0f, 0.01f);
    EXPECT_LT(batYaw(), 17.0f);
    EXPECT_GT(batYaw(), 2.0f);
    Steps(boy, true, 5);
    // The spring carries it past the batter's 40 degrees, then it settles in his hands.
    float widest = 0.0f;
    for (int i = 0; i < 90; ++i) {
        engine->RunFrames(1);
        widest = std::max(widest, batYaw());
    }
    EXPECT_GT(widest, 41.0f);
    EXPECT_NEAR(batYaw(), 40.0f, 0.5f);
    EXPECT_NEAR(bat.transform.Position().y, 1.2f, 0.05f);
}

// Notes what the ball touches.
struct Touches : engine::Component {
    std::vector<std::string> tags;
    void OnContactEnter(const engine::Collision& c) override { tags.push_back(c.object->Tag()); }
};

TEST_F(BoyTest, ABallMeetsTheTurnedBatWhichGivesAndSpringsBack) {
    Boy& boy = PlaceBatter();
    RunSeconds(0.2f);
    Steps(boy, true, 15);  // turned 60 degrees right
    RunSeconds(1.5f);      // the bat settles
    engine::Transform& bat = boy.bit->GetTransform();
    auto batYaw = [&] { return std::atan2(bat.Forward().x, bat.Forward().z) * engine::kRad2Deg; };
    ASSERT_NEAR(batYaw(), 60.0f, 1.0f);
    // A fast ball at the middle of the blade, down the field.
    const Vector3 middle = bat.Position();
    engine::Object& ball = engine::CreateObject("Ball");
    ball.SetTag("Ball");
    ball.transform.SetPosition(Vector3(middle.x, middle.y, 12.0f));
    ball.AddComponent<engine::SphereCollider>().radius = 0.25f;
    auto& body = ball.AddComponent<engine::Rigidbody>();
    body.mass = 0.3f;
    body.useGravity = false;
    body.collisionDetectionMode = engine::CollisionDetectionMode::Continuous;
    body.SetVelocity(Vector3(0.0f, 0.0f, -20.0f));
    auto& touches = ball.AddComponent<Touches>();
    float widest = 0.0f;
    for (int i = 0; i < 60; ++i) {
        engine->RunFrames(1);
        widest = std::max(widest, std::abs(batYaw() - 60.0f));
    }
    // The thin bat is not passed through: the contact is the bat's ("Bit"), and the ball lost
    // its run at the batter (the return flight takes it from there).
    ASSERT_FALSE(touches.tags.empty());
    EXPECT_EQ(touches.tags.front(), "Bit");
    EXPECT_GT(body.Velocity().z, -5.0f);
    // The blow knocks the springy bat aside, and it comes back to where he holds it.
    EXPECT_GT(widest, 1.0f);
    RunSeconds(1.5f);
    EXPECT_NEAR(batYaw(), 60.0f, 1.0f);
}

TEST_F(BoyTest, BorderTriggersStopTheStepTowardsThem) {
    Boy& boy = PlaceBatter();
    engine::Object& border = engine::CreateObject("RightBorder");
    border.SetTag("BorderRight");
    border.transform.SetPosition(Vector3(3.0f, 1.0f, 0.0f));
    auto& box = border.AddComponent<engine::BoxCollider>();
    box.size = Vector3(1.0f, 4.0f, 10.0f);
    box.isTrigger = true;
    engine->RunFrames(1);
    for (int i = 0; i < 120 && boy.CanMoveRight(); ++i) {
        boy.MoveRight();
        engine->RunFrames(1);
    }
    EXPECT_FALSE(boy.CanMoveRight());
    const float stopped = boy.GetTransform().Position().x;
    EXPECT_LT(stopped, 3.0f);
    boy.MoveRight();
    engine->RunFrames(1);
    EXPECT_FLOAT_EQ(boy.GetTransform().Position().x, stopped);
    // The other way stays free, and leaving the trigger frees the step right again.
    for (int i = 0; i < 30 && !boy.CanMoveRight(); ++i) {
        boy.MoveLeft();
        engine->RunFrames(1);
    }
    EXPECT_TRUE(boy.CanMoveRight());
    EXPECT_LT(boy.GetTransform().Position().x, stopped);
}

TEST_F(BoyTest, ResetMovementTurnsEachEulerAngleLinearlyBackToZero) {
    Boy& boy = PlaceBatter();
    engine->RunFrames(1);
    boy.GetTransform().SetLocalEulerAngles(Vector3(0.0f, 350.0f, 0.0f));
    boy.ResetMovement();
    EXPECT_EQ(boy.Count("ResetMovement"), 1);
    RunSeconds(0.35f - kFrame);
    // 350 travels down through 180 rather than the short way up.
    EXPECT_NEAR(boy.GetTransform().LocalEulerAngles().y, 175.0f, 4.0f);
    RunSeconds(0.5f);
    EXPECT_NEAR(engine::Angle(boy.GetTransform().LocalRotation(), engine::kIdentity), 0.0f, 1e-3f);
}

TEST_F(BoyTest, TheSuperSpinEndsFacingForwardAndReportsItsEnd) {
    Boy& boy = PlaceBatter();
    engine->RunFrames(1);
    boy.SuperSpinPowerUp();
    EXPECT_TRUE(boy.SuperSpinIsOn());
    RunSeconds(1.0f);
    EXPECT_GT(engine::Angle(boy.GetTransform().Rotation(), engine::kIdentity), 0.0f);
    RunSeconds(Data().powerUpTimer);
    EXPECT_FALSE(boy.SuperSpinIsOn());
    EXPECT_NEAR(engine::Angle(boy.GetTransform().Rotation(), engine::kIdentity), 0.0f, 1e-3f);
    EXPECT_EQ(AudioCount("PlayPowerUpOver"), 1);
}

TEST_F(BoyTest, StopPowerUpsEndsThemWithoutAReport) {
    Boy& boy = PlaceBatter();
    engine->RunFrames(1);
    boy.SuperBitPowerUp();
    boy.SuperSpinPowerUp();
    boy.SuperClonesPowerUp();
    ASSERT_EQ(boy.clones.size(), 2u);
    boy.StopPowerUps();
    EXPECT_FALSE(boy.SuperBitIsOn() || boy.SuperSpinIsOn() || boy.SuperClonesIsOn());
    EXPECT_TRUE(boy.clones.empty());
    RunSeconds(Data().powerUpTimer + 0.5f);
    EXPECT_EQ(AudioCount("PlayPowerUpOver"), 0);
}

TEST_F(BoyTest, FreezingCarriesTheBatRigidlyAndUnfreezingKeepsOnlyItsYaw) {
    Boy& boy = PlaceBatter();
    RunSeconds(0.3f);
    engine::Rigidbody& bat = *boy.bit;
    engine::Object* holder = bat.GetTransform().Parent();
    engine::Object* root = boy.GetTransform().Parent();
    boy.FreezeBit(true);
    EXPECT_EQ(holder->transform.Parent(), &boy.GetObject());
    EXPECT_EQ(bat.constraints, engine::RigidbodyConstraints::FreezeAll);
    const Vector3 offset = bat.GetTransform().Position() - boy.GetTransform().Position();
    for (int i = 0; i < 20; ++i) {
        boy.MoveRight();
        engine->RunFrames(1);
    }
    const Vector3 carried = bat.GetTransform().Position() - boy.GetTransform().Position();
    EXPECT_NEAR(engine::Distance(engine::Rotate(engine::Inverse(boy.GetTransform().Rotation()), carried),
                                 offset),
                0.0f, 0.05f);
    boy.FreezeBit(false);
    EXPECT_EQ(holder->transform.Parent(), root);
    const Vector3 e = bat.GetTransform().EulerAnglesWorld();
    EXPECT_NEAR(e.x, 0.0f, 1e-3f);
    EXPECT_NEAR(e.z, 0.0f, 1e-3f);
    EXPECT_EQ(boy.Count("FreezeBit"), 1);
    EXPECT_EQ(boy.Count("UnfreezeBit"), 1);
}

TEST_F(BoyTest, TheStreakDisplayFollowsUpdatePerfectOnTheBatterAndHisClones) {
    Boy& boy = PlaceBatter();
    engine->RunFrames(1);
    boy.SuperClonesPowerUp();
    ASSERT_EQ(boy.clones.size(), 2u);
    boy.UpdatePerfect(5);
    EXPECT_EQ(boy.GetPerfect()->PerfectStage(), 5);
    EXPECT_EQ(boy.clones[0]->GetPerfect()->PerfectStage(), 5);
    // The flow resets the streak through the batter.
    Data().perfect = 3;
    Core().ResetPerfect();
    EXPECT_EQ(boy.GetPerfect()->PerfectStage(), 1);
    EXPECT_EQ(boy.clones[1]->GetPerfect()->PerfectStage(), 1);
    // With the batter hidden by the debug switch the display is left alone.
    Data().DEBUG_showPlayer = false;
    boy.UpdatePerfect(2);
    EXPECT_EQ(boy.GetPerfect()->PerfectStage(), 1);
}

TEST_F(BoyTest, TheChestSpinTurnsHimLeftUntilStopped) {
    Data().boyChestRotationSpeed = 90.0f;
    Boy& boy = PlaceBatter();
    engine->RunFrames(1);
    boy.StartChestRotation();
    float turned = 0.0f;
    for (int i = 0; i < 60; ++i) {
        const engine::Quaternion before = boy.GetTransform().Rotation();
        engine->RunFrames(1);
        turned += YawStep(before, boy.GetTransform().Rotation());
    }
    EXPECT_NEAR(turned, -90.0f, 1.6f);  // a second at 90 degrees a second, to the left
    boy.StopChestRotation();
    const engine::Quaternion still = boy.GetTransform().Rotation();
    RunSeconds(0.5f);
    EXPECT_NEAR(engine::Angle(still, boy.GetTransform().Rotation()), 0.0f, 1e-3f);
}

TEST_F(BoyTest, HiddenByTheDebugSwitchHeStillPlays) {
    Data().DEBUG_showPlayer = false;
    Boy& boy = PlaceBatter();
    engine->RunFrames(1);
    for (engine::MeshRenderer* r : boy.GetTransform().Parent()->GetComponentsInChildren<engine::MeshRenderer>(true))
        EXPECT_FALSE(r->Enabled()) << r->GetObject().Name();
    const float x = boy.GetTransform().Position().x;
    boy.MoveLeft();
    EXPECT_LT(boy.GetTransform().Position().x, x);
    ASSERT_NE(boy.PerfectTransform(), nullptr);
    EXPECT_EQ(&boy.PerfectTransform()->GetObject(), &boy.bit->GetObject());
}

}  // namespace
}  // namespace batter_test
