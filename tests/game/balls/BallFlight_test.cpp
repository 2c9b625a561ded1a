// A ball's flight after the launch: the course correction towards the batter, the one swerve of a
// curved ball, and what happens when the batter dies on the way.
#include "tests/game/balls/BallsFixture.h"

#include "engine/math/Math.h"

namespace balls_test {
namespace {

using engine::Vector3;

class BallFlightTest : public BallsTest {
protected:
    void SetUp() override {
        BallsTest::SetUp();
        FixDraws();
        SavedLevel(30);
    }
    // Launches a ball from (x, 1, 30) at the batter and records its x velocity each frame until it
    // has passed him.
    Ball& Fly(float x, std::vector<float>* xVelocities = nullptr, bool burst = false,
              std::vector<Vector3>* positions = nullptr) {
        boyObject->transform.SetPosition({0.0f, 0.0f, 0.0f});
        engine::Object& o = engine::Instantiate(ballTemplate, Vector3(x, 1.0f, 30.0f));
        Ball& ball = *o.GetComponent<Ball>();
        ball.isInSequence = burst;
        if (burst) ball.pushVectorInSequence = engine::Normalized(Vector3(0.0f, -0.03f, -1.0f));
        ball.StartPushFromTarget(0.0f);
        for (int i = 0; i < 600 && o.transform.Position().z > 1.0f; ++i) {
            RunFrames(1);
            if (xVelocities) xVelocities->push_back(ball.RigidBody()->Velocity().x);
            if (positions) positions->push_back(o.transform.Position());
        }
        return ball;
    }
};

TEST_F(BallFlightTest, CurvedBallSwervesExactlyOnceToTheFarSide) {
    Cohort("NewProjectiles");
    data->curvedBallChance = 1.0f;
    std::vector<float> vx;
    std::vector<Vector3> at;
    Ball& ball = Fly(0.0f, &vx, false, &at);
    ASSERT_TRUE(ball.isCurvedBall);
    EXPECT_EQ(ball.SwerveCount(), 1);
    // The swerve comes when the remaining distance has fallen to between 25 % and 75 % of the
    // start distance: the first frame whose sideways speed drops sharply (before it the
    // correction changes it by far less than 0.5 a frame).
    const Vector3 end(0.0f, 0.3f, 0.0f);
    const float startDistance = engine::Distance(end, Vector3(0.0f, 1.0f, 30.0f));
    size_t turn = 1;
    while (turn < vx.size() && vx[turn] >= vx[turn - 1] - 0.5f) ++turn;
    ASSERT_LT(turn, vx.size());
    const float share = engine::Distance(end, at[turn - 1]) / startDistance;
    EXPECT_GE(share, 0.25f - 0.02f);
    EXPECT_LE(share, 0.75f + 0.01f);
    // Before the swerve the aim point lies 3 to the right of the batter; the swerve turns the
    // course across to his left (the far side from where the ball then is), and it stays there.
    int flips = 0;
    for (size_t i = 1; i < vx.size(); ++i) flips += (vx[i - 1] >= 0.0f) != (vx[i] >= 0.0f);
    EXPECT_EQ(flips, 1);
    EXPECT_GT(vx.front(), 0.0f);
    EXPECT_LT(vx.back(), 0.0f);
}

TEST_F(BallFlightTest, NoSwerveOutsideTheCohortForBurstsAndBombs) {
    data->curvedBallChance = 1.0f;
    Ball& plain = Fly(0.0f);
    EXPECT_FALSE(plain.isCurvedBall);
    EXPECT_EQ(plain.SwerveCount(), 0);

    Cohort("NewProjectiles");
    Ball& burst = Fly(0.0f, nullptr, true);
    EXPECT_FALSE(burst.isCurvedBall);
    EXPECT_EQ(burst.SwerveCount(), 0);

    data->isBossRage = true;
    Ball& rage = Fly(0.0f);
    EXPECT_FALSE(rage.isCurvedBall);
}

TEST_F(BallFlightTest, CorrectionSlidesTheSpeedTowardsTheNearBatterSpeed) {
    data->ballNearBoySpeedMin = data->ballNearBoySpeedMax = 4.0f;
    boyObject->transform.SetPosition({0.0f, 0.0f, 0.0f});
    engine::Object& o = engine::Instantiate(ballTemplate, Vector3(0.0f, 1.0f, 30.0f));
    Ball& ball = *o.GetComponent<Ball>();
    ball.StartPushFromTarget(0.0f);
    RunFrames(2);
    const float early = engine::Magnitude(ball.RigidBody()->Velocity());
    EXPECT_NEAR(early, 15.0f, 0.6f);  // the launch speed at the start of the flight
    ASSERT_TRUE(engine->RunUntil([&] { return o.transform.Position().z < 3.0f; }, 600));
    const float late = engine::Magnitude(ball.RigidBody()->Velocity());
    EXPECT_LT(late, 6.0f);  // close in, near the 4 of the near-batter speed
    EXPECT_GT(late, 4.0f - 1e-3f);
}

TEST_F(BallFlightTest, BatterDownStopsEveryRoutineAndTheBallFliesOnUnguided) {
    boyObject->transform.SetPosition({0.0f, 0.0f, 0.0f});
    engine::Object& o = engine::Instantiate(ballTemplate, Vector3(0.0f, 1.0f, 30.0f));
    Ball& ball = *o.GetComponent<Ball>();
    ball.StartPushFromTarget(0.0f);
    RunFrames(10);
    ASSERT_TRUE(ball.directionCorrectionRoutine.Running());
    ASSERT_TRUE(ball.counterHitChecker.Running());
    data->boyIsAlive = false;
    RunFrames(1);
    const Vector3 v = ball.RigidBody()->Velocity();
    EXPECT_FALSE(ball.directionCorrectionRoutine.Running());
    EXPECT_FALSE(ball.counterHitChecker.Running());
    RunFrames(20);
    const Vector3 later = ball.RigidBody()->Velocity();
    EXPECT_NEAR(later.x, v.x, 1e-4f);
    EXPECT_NEAR(later.z, v.z, 1e-4f);
}

}  // namespace
}  // namespace balls_test
