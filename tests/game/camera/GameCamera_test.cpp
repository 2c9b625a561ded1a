// The game camera in the real game scene (shipped poses, the real batter), driven by its own
// operations as the flow calls them; nobody has pressed play, so no ball interferes.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "game/world/PowerUpsManager.h"
#include "tests/game/flow/FlowTestScene.h"

namespace {

using engine::Vector3;

float Gap(const Vector3& a, const Vector3& b) { return engine::Distance(a, b); }

// Degrees between two rotations.
float AngleBetween(const engine::Quaternion& a, const engine::Quaternion& b) { return engine::Angle(a, b); }

class CameraTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        logId = engine::Log::Subscribe([this](engine::LogLevel, const std::string& line) {
            if (line.rfind("CAMERA ChangePosition to: ", 0) == 0) positionLines.push_back(line);
        });
    }
    void TearDown() override {
        engine::Log::Unsubscribe(logId);
        FlowTest::TearDown();
    }
    // A scene whose frames last frameTime seconds (exact binary fractions keep timers exact).
    void BuildWithFrameTime(float frameTime) {
        engine.reset();
        engine::EngineOptions options;
        options.fixedFrameTime = frameTime;
        engine = std::make_unique<engine::Engine>(options);
        WriteReturningPlayer(3);
        Build();
        engine->RunFrames(1);
    }
    void BuildScene() { BuildWithFrameTime(1.0f / 60.0f); }

    GameCamera& Cam() { return Camera(); }
    engine::Transform& Rig() { return Cam().view->GetTransform(); }
    Vector3 Parent() { return TheBoy().GetTransform().Parent()->transform.Position(); }
    Vector3 BoyAt() { return TheBoy().GetTransform().Position(); }
    void RunFor(float seconds) {
        const float frame = engine->Options().fixedFrameTime;
        engine->RunFrames(static_cast<int>(std::ceil(seconds / frame)) + 1);
    }

    int logId = 0;
    std::vector<std::string> positionLines;
};

// --- poses and tweens ---

TEST_F(CameraTest, TheShippedPosesAreLoadedAndTheStartScreenPoseComesFirst) {
    BuildScene();
    ASSERT_TRUE(Cam().view);
    EXPECT_EQ(Cam().view.Get(), engine::Camera::Main());
    EXPECT_LT(Cam().startPosition.z, 0.0f);  // behind the batter
    EXPECT_GT(Cam().startPosition.y, 1.0f);
    EXPECT_NE(Cam().startRotation, Cam().bridgeRotation);
    // The flow's reset put it at the start screen, turned as on the bridge, at the normal view.
    EXPECT_LT(Gap(Rig().Position(), Cam().startScreenPosition + GameCamera::kStartScreenAdjust), 1e-4f);
    EXPECT_LT(AngleBetween(Rig().Rotation(), engine::Euler(Cam().bridgeRotation)), 0.01f);
    EXPECT_FLOAT_EQ(Cam().FieldOfView(), 75.0f);
    EXPECT_FALSE(Cam().IsFollowing());
}

TEST_F(CameraTest, ThePlayPoseIsReachedThroughTheFollowAndTheBridgePoseOnlyOncePerWalk) {
    BuildScene();
    Cam().StartMoveAfterBoy();
    Cam().ResetPositionSmooth();
    ASSERT_EQ(positionLines.size(), 1u);
    RunFor(0.6f);
    EXPECT_EQ(Cam().RunningTweens(), 0);
    EXPECT_LT(AngleBetween(Rig().Rotation(), engine::Euler(Cam().startRotation)), 0.01f);
    EXPECT_LT(Gap(Cam().generalPosition, Parent() + Cam().startPosition), 1e-4f);
    // The follow closes in on the play pose: a few seconds later the camera sits there, on the batter's x.
    RunFor(3.0f);
    const Vector3 play = Vector3(BoyAt().x, 0.0f, 0.0f) + Vector3(0.0f, Parent().y, Parent().z) + Cam().startPosition;
    EXPECT_LT(Gap(Rig().Position(), play), 0.05f);

    Cam().BridgeRotation();
    Cam().BridgeRotation();
    EXPECT_EQ(Cam().RunningTweens(), 2);  // one rotation tween and one position tween
    EXPECT_EQ(positionLines.size(), 2u);
    EXPECT_TRUE(Cam().bridgeRotationFlag);
    RunFor(0.6f);
    EXPECT_LT(AngleBetween(Rig().Rotation(), engine::Euler(Cam().bridgeRotation)), 0.01f);
    EXPECT_LT(Gap(Cam().generalPosition, Parent() + Cam().bridgePosition), 1e-4f);
    EXPECT_NE(positionLines.back().find("CAMERA ChangePosition to: ("), std::string::npos);

    // The next zone's play pose opens the way for the next walk's bridge pose.
    Cam().MainRotation();
    EXPECT_FALSE(Cam().bridgeRotationFlag);
    Cam().BridgeRotation();
    EXPECT_EQ(positionLines.size(), 4u);
}

TEST_F(CameraTest, TheDeathPoseStopsTheFollowOneSecondLaterAndTheReviveRestartsIt) {
    BuildScene();
    Cam().StartMoveAfterBoy();
    Cam().DeathRotation();
    RunFor(0.9f);
    EXPECT_TRUE(Cam().IsFollowing());
    EXPECT_LT(AngleBetween(Rig().Rotation(), engine::Euler(Cam().deathRotation)), 0.01f);
    RunFor(0.2f);
    EXPECT_FALSE(Cam().IsFollowing());

    Cam().RessurrectRotation();
    Cam().StartMoveAfterBoy();
    RunFor(1.5f);  // the delayed stop is gone for good
    EXPECT_TRUE(Cam().IsFollowing());
    EXPECT_LT(AngleBetween(Rig().Rotation(), engine::Euler(Cam().startRotation)), 0.01f);
}

TEST_F(CameraTest, WithTheRotationFrozenNoTweenOrResetTurnsTheCamera) {
    BuildScene();
    Data().DEBUG_freezeCameraRotation = true;
    const engine::Quaternion before = Rig().Rotation();
    Cam().ResetPositionHard();
    Cam().MainRotation();
    Cam().BridgeRotation();
    Cam().DeathRotation();
    Cam().StockPosition();
    RunFor(0.6f);
    EXPECT_LT(AngleBetween(Rig().Rotation(), before), 0.001f);
    // Positions still change: the hard reset put the camera at the start screen.
    EXPECT_LT(Gap(Rig().Position(), Cam().startScreenPosition + GameCamera::kStartScreenAdjust), 1e-4f);
}

// --- the follow ---

TEST_F(CameraTest, TheFollowClosesItsGapAcrossFasterInFever) {
    struct Case {
        bool fever;
        float keptAcross;
    };
    for (const Case c : {Case{false, 0.925f}, Case{true, 0.89f}}) {
        SCOPED_TRACE(c.fever ? "fever" : "normal");
        BuildScene();
        Data().FeverMode = c.fever;
        Cam().StartMoveAfterBoy();
        engine->RunFrames(2);
        Rig().SetPosition(Rig().Position() + Vector3(2.0f, 0.0f, 0.0f));
        const float before = Rig().Position().x - BoyAt().x;
        engine->RunFrames(1);
        EXPECT_NEAR(Rig().Position().x - BoyAt().x, before * c.keptAcross, 1e-4f);
        Cam().pauseFollowing = true;
        const Vector3 paused = Rig().Position();
        engine->RunFrames(3);
        EXPECT_EQ(Rig().Position(), paused);
    }
}

// --- shakes ---

TEST_F(CameraTest, AShakeRunsItsLegsThenGoesBackToRestInOneMoreLeg) {
    struct Case {
        const char* name;
        void (GameCamera::*start)();
        int legs;  // amount + 1
        float strength;
    };
    const Case cases[] = {
        {"PlayerHit", &GameCamera::PlayerHit, 6, 0.12f},
        {"MissHit", &GameCamera::MissHit, 4, 0.15f},
        {"EarthQuake", &GameCamera::EarthQuake, 4, 0.15f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuildWithFrameTime(0.025f);  // a leg of 0.05 s is exactly two frames
        Cam().StartMoveAfterBoy();
        engine->RunFrames(240);  // settled in its pose
        // The first step runs at the call; each leg takes two steps, so the shake's
        // (legs + 1) * 2 steps last 0.05 s each leg plus 0.05 s back to rest.
        (Cam().*c.start)();
        const int steps = (c.legs + 1) * 2;
        std::vector<Vector3> seen{Cam().playerHitVector};
        for (int f = 1; f < steps; ++f) {
            ASSERT_TRUE(Cam().IsShaking()) << "step " << f;
            engine->RunFrames(1);
            seen.push_back(Cam().playerHitVector);
        }
        EXPECT_FALSE(Cam().IsShaking());
        EXPECT_EQ(seen.back(), Vector3(0.0f));
        for (int f = 0; f + 1 < steps; ++f) {
            EXPECT_NE(seen[static_cast<size_t>(f)], Vector3(0.0f)) << "step " << f;
            EXPECT_EQ(seen[static_cast<size_t>(f)].z, 0.0f);
            EXPECT_LE(engine::Magnitude(seen[static_cast<size_t>(f)]), c.strength + 1e-5f);
        }
        // Every leg ends on a new target: the second frames of the legs all differ.
        for (int leg = 1; leg < c.legs; ++leg)
            EXPECT_NE(seen[static_cast<size_t>(leg * 2 - 1)], seen[static_cast<size_t>(leg * 2 + 1)]) << "leg " << leg;
    }
}

TEST_F(CameraTest, ANewShakeReplacesTheRunningOne) {
    BuildWithFrameTime(0.025f);
    Cam().PlayerHit();
    engine->RunFrames(4);
    Cam().MissHit();  // 4 legs + the way back (10 steps, the first at the call), from where the first one was
    engine->RunFrames(8);
    EXPECT_TRUE(Cam().IsShaking());
    engine->RunFrames(1);
    EXPECT_FALSE(Cam().IsShaking());
    EXPECT_EQ(Cam().playerHitVector, Vector3(0.0f));
}

// --- field of view ---

TEST_F(CameraTest, TheFieldOfViewFollowsFeverAndBossFightAndACounterHitZoomReturnsToIt) {
    struct Case {
        bool fever;
        bool boss;
        float fov;
    };
    const Case cases[] = {{false, false, 75.0f}, {true, false, 67.0f}, {true, true, 75.0f}, {false, true, 75.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fever ? "fever" : "no fever") + (c.boss ? ", boss fight" : ""));
        BuildWithFrameTime(0.025f);
        Data().FeverMode = c.fever;
        Data().isBossFight = c.boss;
        Cam().UpdateFov();
        EXPECT_FLOAT_EQ(Cam().FieldOfView(), c.fov);

        // Steps of 0.025 s, the first at the call: 24 steps zoom in over 0.6 s, the hold of
        // 0.1 s, then 12 steps out over 0.3 s.
        Cam().CounterHitFov();
        engine->RunFrames(11);
        EXPECT_LT(Cam().FieldOfView(), c.fov);
        EXPECT_GT(Cam().FieldOfView(), 60.0f);
        engine->RunFrames(12);
        EXPECT_FLOAT_EQ(Cam().FieldOfView(), 60.0f);  // zoomed in
        engine->RunFrames(3);
        EXPECT_FLOAT_EQ(Cam().FieldOfView(), 60.0f);  // held
        EXPECT_TRUE(Cam().IsZooming());
        engine->RunFrames(20);
        EXPECT_FALSE(Cam().IsZooming());
        EXPECT_FLOAT_EQ(Cam().FieldOfView(), c.fov);
    }
}

// --- the bridge power-up look ---

TEST_F(CameraTest, TheBridgePowerUpLookHoldsWhileTheOfferIsShownThenReturnsToTheBridgePose) {
    BuildScene();
    Cam().StartMoveAfterBoy();
    RunFor(1.0f);
    engine::Object& powerUp = engine->ActiveScene().CreateObject("bigbat");
    powerUp.transform.SetPosition(BoyAt() + Vector3(0.0f, 0.5f, 12.0f));
    PowerUpsManager& manager = *Data().powerUpsManager;
    manager.currentBridgePowerUp = &powerUp;
    manager.ShowPowerUpForRVTab();
    const Vector3 p0 = Rig().Position();

    Cam().FollowBridgePowerUp(&powerUp);
    RunFor(0.6f);
    const Vector3 aim = powerUp.transform.Position() + Vector3(0.0f, 1.2f, 0.0f);
    EXPECT_LT(Gap(Rig().Position(), engine::Lerp(p0, aim, 0.5f)), 1e-3f);  // half the way
    const Vector3 towards = engine::Normalized(powerUp.transform.Position() - Rig().Position());
    EXPECT_GT(engine::Dot(Rig().Forward(), towards), 0.9999f);
    EXPECT_TRUE(Cam().pauseFollowing);
    RunFor(1.0f);
    EXPECT_TRUE(Cam().bridgePowerUpFlag);
    EXPECT_GT(engine::Dot(Rig().Forward(), engine::Normalized(powerUp.transform.Position() - Rig().Position())), 0.9999f);

    manager.PickUpCurrentPowerUp();  // the offer closes (the plain object has nothing to grant)
    engine->RunFrames(1);
    EXPECT_FALSE(Cam().bridgePowerUpFlag);
    EXPECT_TRUE(Cam().bridgeRotationFlag);  // set again by the return to the bridge pose
    RunFor(0.6f);
    EXPECT_FALSE(Cam().pauseFollowing);
    EXPECT_LT(AngleBetween(Rig().Rotation(), engine::Euler(Cam().bridgeRotation)), 0.01f);
    EXPECT_LT(Gap(Cam().generalPosition, Parent() + Cam().bridgePosition), 1e-4f);
}

// --- the closing shot ---

class ClosingShotTest : public CameraTest {
protected:
    void Start() {
        BuildScene();
        Data().boyIsPlaying = true;
        Cam().StartMoveAfterBoy();
        RunFor(1.0f);
        ball = &engine->ActiveScene().CreateObject("last ball");
        ball->transform.SetPosition(BoyAt() + Vector3(0.0f, 1.0f, 1.0f));
        target = &engine->ActiveScene().CreateObject("last target");
        target->transform.SetPosition(BoyAt() + Vector3(0.0f, 0.0f, 30.0f));
    }
    engine::Object* ball = nullptr;
    engine::Object* target = nullptr;
};

TEST_F(ClosingShotTest, TheCameraRidesBehindTheBallUntilNearTheTargetThenPullsBack) {
    Start();
    Cam().CounterHitFov();
    engine->RunFrames(5);
    Cam().LastHitCam(ball, target);
    EXPECT_FLOAT_EQ(Cam().FieldOfView(), 75.0f);  // a running zoom is dropped
    EXPECT_FALSE(Cam().IsFollowing());
    EXPECT_TRUE(Cam().IsOnClosingShot());
    // The ball flies at the target; after the blend the camera sits at its offset from the ball.
    for (int f = 0; f < 40; ++f) {
        ball->transform.SetPosition(ball->transform.Position() + Vector3(0.0f, 0.0f, 0.2f));
        engine->RunFrames(1);
    }
    EXPECT_FALSE(Cam().IsPullingBack());
    EXPECT_LT(Gap(Rig().Position(), ball->transform.Position() + Cam().ballFollowPosition), 0.21f);
    // Near the target it pulls back, away from it, looking at it.
    while (!Cam().IsPullingBack() && ball->transform.Position().z < target->transform.Position().z) {
        ball->transform.SetPosition(ball->transform.Position() + Vector3(0.0f, 0.0f, 0.2f));
        engine->RunFrames(1);
    }
    ASSERT_TRUE(Cam().IsPullingBack());
    EXPECT_LT(Gap(Rig().Position(), target->transform.Position()), Cam().distanceToStop + 0.01f);
    const float near = Gap(Rig().Position(), target->transform.Position());
    RunFor(1.0f);
    EXPECT_FALSE(Cam().IsOnClosingShot());
    EXPECT_GT(Gap(Rig().Position(), target->transform.Position()), near * 10.0f);
    const Vector3 towards = engine::Normalized(target->transform.Position() - Rig().Position());
    EXPECT_GT(engine::Dot(Rig().Forward(), towards), 0.999f);
}

TEST_F(ClosingShotTest, ThePullBackStartsAtOnceWhenPlayStopsOrTheBallIsGone) {
    for (const bool ballDestroyed : {false, true}) {
        SCOPED_TRACE(ballDestroyed ? "ball destroyed" : "play stopped");
        Start();
        Cam().LastHitCam(ball, target);
        engine->RunFrames(3);
        ASSERT_FALSE(Cam().IsPullingBack());
        if (ballDestroyed) {
            engine->ActiveScene().Destroy(*ball);
            engine->RunFrames(3);  // the ride goes on from the ball's last place
            EXPECT_TRUE(Cam().IsOnClosingShot());
            EXPECT_FALSE(Cam().IsPullingBack());
        }
        Data().boyIsPlaying = false;
        engine->RunFrames(1);
        EXPECT_TRUE(Cam().IsPullingBack());
        RunFor(1.0f);
        EXPECT_FALSE(Cam().IsOnClosingShot());
    }
}

TEST_F(ClosingShotTest, StoppingTheClosingShotPutsTheCameraInTheBridgePose) {
    Start();
    Cam().LastHitCam(ball, target);
    engine->RunFrames(10);
    Cam().StopLastHitCam();
    EXPECT_FALSE(Cam().IsOnClosingShot());
    EXPECT_LT(Gap(Rig().Position(), BoyAt() + Cam().bridgePosition), 1e-4f);
    EXPECT_TRUE(Cam().bridgeRotationFlag);
}

// --- the scene values ---

TEST(CameraPoses, ABadPosesFileIsRefusedWithItsReasonAndTheKeptValuesStay) {
    const std::string good = R"({"GameCamera": {"startPosition": [0, 4, -6], "startRotation": [12, 0, 0],
        "bridgePosition": [0, 8, -10], "bridgeRotation": [28, 0, 0], "deathRotation": [38, 0, 0],
        "startScreenPosition": [0, 6, -6], "ballFollowPosition": [0, 1.5, -4]}})";
    struct Case {
        std::string from, to, why;
    };
    const Case cases[] = {
        {"{\"GameCamera\"", "{\"Camera\"", "\"GameCamera\" is missing"},
        {"\"deathRotation\": [38, 0, 0],", "", "GameCamera.\"deathRotation\" is missing"},
        {"[0, 1.5, -4]", "[0, 1.5]", "GameCamera.\"ballFollowPosition\" must be an array of 3 numbers"},
        {"[0, 1.5, -4]", "[0, \"up\", -4]", "GameCamera.\"ballFollowPosition\" must be an array of 3 numbers"},
        {"[0, 4, -6]", "[0, 4, 6]", "behind the batter"},
        {"}}", "}", "camera.json:"},
    };
    std::string error;
    ASSERT_TRUE(GameCamera::LoadPoses(good, "camera.json", &error)) << error;
    for (const Case& c : cases) {
        std::string text = good;
        text.replace(text.find(c.from), c.from.size(), c.to);
        SCOPED_TRACE(text);
        error.clear();
        EXPECT_FALSE(GameCamera::LoadPoses(text, "camera.json", &error));
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
        EXPECT_EQ(error.rfind("camera.json: ", 0), 0u) << error;
    }
    GameCamera camera;
    GameCamera::ApplyPoses(camera);
    EXPECT_EQ(camera.startPosition, Vector3(0.0f, 4.0f, -6.0f));  // the good file's values stayed
    EXPECT_EQ(camera.deathRotation, Vector3(38.0f, 0.0f, 0.0f));
    GameCamera::ClearLoadedPoses();  // the shipped file again for the other tests
}

TEST(CameraPoses, StartUpLoadsTheShippedPoses) {
    std::string error;
    ASSERT_TRUE(GameBoot::LoadContent(&error)) << error;
    GameCamera camera;
    GameCamera::ApplyPoses(camera);
    EXPECT_LT(camera.startPosition.z, 0.0f);
    EXPECT_LT(camera.bridgePosition.z, 0.0f);
}

}  // namespace
