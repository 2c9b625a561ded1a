// The counter-hit whip and the super swing, both ways.
#include <cmath>
#include <vector>

#include "game/batter/Perfect.h"
#include "tests/game/counterhit/CounterHitFixture.h"

namespace counterhit_test {
namespace {

const float kY90 = std::sin(45.0f * engine::kDeg2Rad);  // y of a pure yaw of 90 degrees

TEST_F(CounterHitTest, EachCounterHitSwingSweepsHalfATurnThroughHisBackInAboutAQuarterSecond) {
    struct Case {
        const char* name;
        float yaw;       // where he stands turned
        float startY;    // the swing's first pose (y of yaw +-90)
        float endY;
        bool throughBack;  // y passes +-1 (yaw 180) on the way
    };
    for (const Case& c : {Case{"turned right: from +90 clockwise to -90", 60.0f, kY90, -kY90, true},
                          Case{"turned left: from -90 anticlockwise to +90", -60.0f, -kY90, kY90, true}}) {
        SCOPED_TRACE(c.name);
        Boy& boy = PlaceBatter();
        engine->RunFrames(1);
        TurnTo(boy, 0.0f, c.yaw);
        boy.PerformCounterHit();
        Data().BoyPerformsCounterHit = true;  // as the flow sets it after the call
        EXPECT_NEAR(boy.GetTransform().Rotation().y, c.startY, 1e-5f);
        ASSERT_TRUE(boy.GetPerfect());
        EXPECT_TRUE(boy.GetPerfect()->CurrentCounterHitFlame() || !Data().counterHitFlame);
        // A press during the swing changes nothing.
        boy.PerformCounterHit();
        float extreme = 0.0f;
        int frames = 0;
        while (std::abs(boy.GetTransform().Rotation().y - c.endY) > 1e-5f && frames < 60) {
            engine->RunFrames(1);
            ++frames;
            extreme = std::max(extreme, std::abs(boy.GetTransform().Rotation().y));
        }
        EXPECT_NEAR(boy.GetTransform().Rotation().y, c.endY, 1e-5f);
        EXPECT_GT(extreme, 0.99f) << "the sweep goes through his back (yaw 180)";
        // 180 degrees at 800 a second: 0.225 s, taken in whole frames of 13.3 degrees.
        EXPECT_NEAR(static_cast<float>(frames) / 60.0f, 0.225f, 1.0f / 60.0f + 1e-4f);
        EXPECT_TRUE(Data().BoyPerformsCounterHit);  // cleared on the next frame
        engine->RunFrames(1);
        EXPECT_FALSE(Data().BoyPerformsCounterHit);
        EXPECT_FALSE(boy.IsCounterHitting());
    }
}

TEST_F(CounterHitTest, ASuperSwingWithoutEnergyDoesNothing) {
    Boy& boy = PlaceBatter();
    engine->RunFrames(1);
    Data().energyCounter = 0;
    const auto before = boy.GetTransform().Rotation();
    boy.SuperSwingRight();
    boy.SuperSwingLeft();
    EXPECT_FALSE(Data().BoySuperSwing);
    EXPECT_FALSE(Data().BoyPerformsSuperSwing);
    EXPECT_EQ(Data().energyCounter, 0);
    EXPECT_EQ(Wooshes(), 0);
    EXPECT_EQ(boy.GetTransform().Rotation().y, before.y);
}

TEST_F(CounterHitTest, ASuperSwingSweepsAcrossRunningThatWaySpendsTheEnergyAndStrikesForAFifthOfASecondMore) {
    struct Case {
        const char* name;
        bool right;
        int energy;
        float energyUsed;  // the factor on each stride: right unclamped, left at most 4
    };
    Data().boySuperSwingRotationSpeed = 720.0f;
    for (const Case& c : {Case{"right, energy 3", true, 3, 3.0f}, Case{"left, energy 3", false, 3, 3.0f},
                          Case{"right, energy 6: unclamped", true, 6, 6.0f},
                          Case{"left, energy 6: clamped to 4", false, 6, 4.0f}}) {
        SCOPED_TRACE(c.name);
        // Started well away from the border he runs to.
        Boy& boy = PlaceBatter(Vector3(c.right ? -8.0f : 8.0f, 0.0f, 0.0f));
        engine->RunFrames(1);
        Data().energyCounter = c.energy;
        UI().FeverUI()->UpdateProgress(static_cast<float>(c.energy) / static_cast<float>(Data().maxEnergyCounter));
        const float stride = Data().BoyMoveSpeed() * 0.02f * 0.75f * Data().energySpeedModifier * c.energyUsed;
        const int wooshes = Wooshes();
        const float x0 = boy.GetTransform().Position().x;
        if (c.right)
            boy.SuperSwingRight();
        else
            boy.SuperSwingLeft();
        EXPECT_TRUE(Data().BoySuperSwing);
        EXPECT_TRUE(Data().BoyPerformsSuperSwing);
        EXPECT_EQ(Wooshes(), wooshes + 1);
        // He was set to face the side he sweeps from; the bat grew to the big size.
        const float startY = boy.GetTransform().LocalRotation().y;
        EXPECT_NEAR(std::abs(startY), kY90, 0.25f);
        EXPECT_LT(c.right ? startY : -startY, 0.0f);
        ASSERT_TRUE(boy.bit);
        EXPECT_NEAR(boy.bit->GetTransform().LocalScale().x, Data().batSizeModifier * boy.bitSuperSizeScale.x, 1e-4f);
        // A second start while it runs does nothing.
        boy.SuperSwingRight();
        EXPECT_EQ(Wooshes(), wooshes + 1);
        int frames = 0;
        while (Data().BoySuperSwing && frames < 120) {
            engine->RunFrames(1);
            ++frames;
        }
        EXPECT_FALSE(Data().BoySuperSwing);
        EXPECT_NEAR(boy.GetTransform().LocalRotation().y, c.right ? kY90 : -kY90, 1e-5f);
        EXPECT_EQ(Data().energyCounter, 0);
        EXPECT_EQ(FeverBarFill(), 0.0f);  // the bar shows the energy spent
        EXPECT_NEAR(boy.bit->GetTransform().LocalScale().x, Data().batSizeModifier * boy.bitStartSizeScale.x, 1e-4f);
        // Strides of speed x 0.02 x 0.75 x 1.5 x energy, one per frame of the sweep (180 degrees at
        // 720 a second: 15 frames), the way he sweeps.
        const float moved = boy.GetTransform().Position().x - x0;
        EXPECT_NEAR(std::abs(moved) / stride, 15.0f, 1.01f);
        EXPECT_GT(c.right ? moved : -moved, 0.0f);
        // The striking tail: 0.2 s of game time.
        EXPECT_TRUE(Data().BoyPerformsSuperSwing);
        engine->RunFrames(10);
        EXPECT_TRUE(Data().BoyPerformsSuperSwing);
        engine->RunFrames(4);
        EXPECT_FALSE(Data().BoyPerformsSuperSwing);
    }
}

TEST_F(CounterHitTest, ASuperSwingAtFullEnergyStopsAtTheSideBorder) {
    Data().boySuperSwingRotationSpeed = 90.0f;  // a slow sweep: many long strides
    for (const bool right : {true, false}) {
        SCOPED_TRACE(right ? "right" : "left");
        Boy& boy = PlaceBatter();
        engine->RunFrames(1);
        Data().energyCounter = Data().maxEnergyCounter;
        if (right)
            boy.SuperSwingRight();
        else
            boy.SuperSwingLeft();
        float furthest = 0.0f;
        for (int frames = 0; Data().BoyPerformsSuperSwing && frames < 400; ++frames) {
            engine->RunFrames(1);
            furthest = std::max(furthest, std::abs(boy.GetTransform().Position().x));
        }
        EXPECT_GT(furthest, 8.0f) << "he ran right up to the border";
        EXPECT_LE(furthest, 9.5f + 1e-4f) << "and no further (the border is at 10.5)";
    }
}

TEST_F(CounterHitTest, ClonesSweepWithTheMainBatterWhoAloneSetsTheFlags) {
    Boy& boy = PlaceBatter();
    engine->RunFrames(1);
    boy.SuperClonesPowerUp();
    engine->RunFrames(1);
    ASSERT_EQ(boy.clones.size(), 2u);
    Data().energyCounter = 2;
    boy.SuperSwingLeft();
    for (const auto& clone : boy.clones) EXPECT_TRUE(clone->IsSuperSwinging());
    EXPECT_EQ(Wooshes(), 1);
    engine->RunFrames(60);
    for (const auto& clone : boy.clones) EXPECT_NEAR(clone->GetTransform().LocalRotation().y, -kY90, 1e-5f);
}

TEST_F(CounterHitTest, ClearingTheSceneMidSwingLeavesNoFlagSet) {
    // A scene rebuilt mid-swing (the debug console's tab close) kills the routines that would
    // clear these; a stuck counter-hit flag would stop every later batter from turning.
    Boy& boy = PlaceBatter();
    engine->RunFrames(1);
    TurnTo(boy, 0, -60);
    Ball& ball = BallAt(Vector3(0.5f, 0.0f, 0.0f));
    ball.CounterHitCheck();
    Data().CounterHitOnboardingShown = true;
    boy.PerformCounterHit();
    Data().BoyPerformsCounterHit = true;
    Data().energyCounter = 3;
    boy.SuperSwingLeft();
    engine->RunFrames(2);
    Core().ClearScene();
    EXPECT_FALSE(Data().BoyPerformsCounterHit);
    EXPECT_FALSE(Data().BoySuperSwing);
    EXPECT_FALSE(Data().BoyPerformsSuperSwing);
    EXPECT_FALSE(Data().BallForCounterHit);
    EXPECT_FALSE(Data().CounterHitOnboardingShown);
    Core().InitScene(false, false);
    engine->RunFrames(1);
    // The next batter turns again.
    Boy& next = TheBoy();
    const float y0 = next.GetTransform().Rotation().y;
    next.MoveRight();
    engine->RunFrames(1);
    EXPECT_GT(next.GetTransform().Rotation().y, y0);
}

}  // namespace
}  // namespace counterhit_test
