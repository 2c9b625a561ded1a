// A ball's launch from a cannon: the side offset of its aim, its speed by level and kind, the
// cars factor, and what the launch switches on.
#include "tests/game/balls/BallsFixture.h"

#include "engine/math/Math.h"

namespace balls_test {
namespace {

using engine::Vector3;

// Selects which flag the table test sets on a ball before launch: BossRage sets isBossRageBall,
// Bonus sets isBonusBall, and Ordinary leaves both false.
enum class Kind { Ordinary, BossRage, Bonus, Burst };

// One row of the launch table: the game state set up before the push, then the three results it
// must give.
struct LaunchCase {
    const char* name;
    Kind kind;
    // Without onboarding, level 3 reads index 3 of the easy table, so 10 * 0.8 = 8; level 30 uses
    // the cap, 10 * 1.5 = 15.
    int level;
    // Puts an ordinary ball on the first easy entry whatever the saved level: 10 * 0.5 = 5, or 2
    // with the cars factor of 0.4.
    bool onboarding;
    bool bossFight;
    int enemies;  // GameData::currentEnemies; 2 is the cars kind
    float boyX;
    // Added to the line from the start to the batter, not a world position: with boyX 2 and offset
    // -3 the sideways part is -1.
    float offsetX;  // expected side offset of the aim point
    float speed;    // expected launch speed
    // True just for ordinary balls launched off the onboarding level.
    bool watch;     // the counter-hit watch starts
};

// Every draw is fixed: width 3, push force 10. Level 30 is past speedCapLevel 15, so
// SpeedModifierCalculated is speedCap 1.5; bossBallSpeedModifier 2, bossRageSpeedModifier 2.5,
// speedModifierOnEasyLevels {0.5, 0.6, 0.7, 0.8, ...}.
const LaunchCase kLaunchCases[] = {
    {"batter in line: offset to the right", Kind::Ordinary, 30, false, false, 1, 0.0f, 3.0f, 15.0f, true},
    {"batter to the right: offset to the left", Kind::Ordinary, 30, false, false, 1, 2.0f, -3.0f, 15.0f, true},
    {"boss fight halves the offset", Kind::Ordinary, 30, false, true, 1, 0.0f, 1.5f, 30.0f, true},
    {"onboarding never halves it", Kind::Ordinary, 30, true, true, 1, 0.0f, 3.0f, 5.0f, false},
    {"boss-rage ball: no offset, boss-fight speed", Kind::BossRage, 30, false, true, 1, 2.0f, 0.0f, 30.0f, false},
    {"boss-rage ball outside a fight: rage speed", Kind::BossRage, 30, false, false, 1, 0.0f, 0.0f, 25.0f, false},
    {"easy level: easy table by saved level", Kind::Ordinary, 3, false, false, 1, 0.0f, 3.0f, 8.0f, true},
    {"bonus ball: the level's speed even on onboarding", Kind::Bonus, 30, true, false, 1, 0.0f, 3.0f, 15.0f, false},
    {"cars: 0.4 of the speed", Kind::Ordinary, 30, false, false, 2, 0.0f, 3.0f, 6.0f, true},
    {"cars in a boss fight: full speed", Kind::Ordinary, 30, false, true, 2, 0.0f, 1.5f, 30.0f, true},
    {"cars on the onboarding level", Kind::Ordinary, 30, true, false, 2, 0.0f, 3.0f, 2.0f, false},
};

// Runs the rows one after another on the same fixture, so each row sets every input again and
// nothing carries over from the row before.
TEST_F(BallsTest, LaunchAimsBesideTheBatterAtTheLevelsSpeed) {
    FixDraws();
    const Vector3 start(0.0f, 1.0f, 30.0f);
    for (const LaunchCase& c : kLaunchCases) {
        SavedLevel(c.level);
        data->isOnBoardingLevel = c.onboarding;
        data->isBossFight = c.bossFight;
        data->currentEnemies = c.enemies;
        boyObject->transform.SetPosition({c.boyX, 0.0f, 0.0f});
        engine::Object& o = engine::Instantiate(ballTemplate, start);
        Ball& ball = *o.GetComponent<Ball>();
        ball.isBossRageBall = c.kind == Kind::BossRage;
        ball.isBonusBall = c.kind == Kind::Bonus;
        ball.StartPushFromTarget(0.0f);
        RunFrames(1);

        // A failure here ends the whole test, while the EXPECT checks below let the remaining rows
        // run; the row name tells which one failed.
        ASSERT_TRUE(ball.isStarted) << c.name;
        // Aim point: the batter raised by BallTargetOffsetY + 0.5 = 0.3; plus the vertical push 1.
        const Vector3 aim(c.boyX, 0.3f, 0.0f);
        // For the first row this is (3, 0.3, -30), the 0.3 being -0.7 down to the aim point plus
        // the push of 1. Scaled to speed 15 it gives about (1.49, 0.15, -14.93).
        const Vector3 dir = engine::Normalized(Vector3(c.offsetX, 0.0f, 0.0f) + (aim - start) + Vector3(0, 1, 0));
        const Vector3 expected = dir * c.speed;
        EXPECT_NEAR(ball.ballVelocity.x, expected.x, 1e-4f) << c.name;
        EXPECT_NEAR(ball.ballVelocity.y, expected.y, 1e-4f) << c.name;
        EXPECT_NEAR(ball.ballVelocity.z, expected.z, 1e-4f) << c.name;
        EXPECT_EQ(ball.counterHitChecker.Running(), c.watch) << c.name;
        // The extra frame lets the removal take effect before the next row launches from the same
        // point.
        engine::Destroy(&o);
        RunFrames(1);
    }
}

// The batter stands at x = 4 so that any aiming at him would show. The expected velocity is the
// burst direction times 15, about (2.94, 0, -14.71); y stays 0 because the vertical push is left
// out too.
TEST_F(BallsTest, BurstBallFliesAlongTheBurstDirectionWithoutOffset) {
    FixDraws();
    SavedLevel(30);
    boyObject->transform.SetPosition({4.0f, 0.0f, 0.0f});
    engine::Object& o = engine::Instantiate(ballTemplate, Vector3(0.0f, 1.0f, 30.0f));
    Ball& ball = *o.GetComponent<Ball>();
    const Vector3 burst = engine::Normalized(Vector3(0.2f, 0.0f, -1.0f));
    ball.pushVectorInSequence = burst;
    ball.isInSequence = true;
    ball.StartPushFromTarget(0.0f);
    RunFrames(1);
    EXPECT_NEAR(ball.ballVelocity.x, burst.x * 15.0f, 1e-4f);
    EXPECT_NEAR(ball.ballVelocity.y, 0.0f, 1e-4f);
    EXPECT_NEAR(ball.ballVelocity.z, burst.z * 15.0f, 1e-4f);
}

// One push followed by three frames: a launch that repeated on later frames would raise the counts
// above one.
TEST_F(BallsTest, LaunchRunsOncePerHandOutAndSpawnsSmokeAndToken) {
    FixDraws();
    SavedLevel(30);
    auto smoke = std::make_shared<SpawnCounter>();
    auto token = std::make_shared<SpawnCounter>();
    engine::Object& o = engine::Instantiate(ballTemplate, Vector3(0.0f, 1.0f, 30.0f));
    Ball& ball = *o.GetComponent<Ball>();
    ball.smokeParticle = MakeCountingTemplate("Smoke", smoke);
    ball.notHittedToken = MakeCountingTemplate("Token", token);
    ball.StartPushFromTarget(0.0f);
    RunFrames(3);
    EXPECT_EQ(smoke->built, 1);
    EXPECT_EQ(token->built, 1);
    // Must hold before the next line dereferences the token, whose parent has to be the ball
    // itself.
    ASSERT_NE(ball.currentToken.Get(), nullptr);
    EXPECT_EQ(ball.currentToken->transform.Parent(), &o);
    EXPECT_TRUE(ball.directionCorrectionRoutine.Running());
}

TEST_F(BallsTest, FreeModePushGoesStraightBackWithoutCorrection) {
    FixDraws();
    SavedLevel(30);
    engine::Object& o = engine::Instantiate(ballTemplate, Vector3(2.0f, 1.0f, 35.0f));
    Ball& ball = *o.GetComponent<Ball>();
    ball.pushOnStart = true;
    RunFrames(1);
    const Vector3 v = ball.RigidBody()->Velocity();
    EXPECT_NEAR(v.x, 0.0f, 1e-4f);
    EXPECT_NEAR(v.y, 0.0f, 1e-4f);
    EXPECT_NEAR(v.z, -10.0f, 1e-4f);
    EXPECT_FALSE(ball.directionCorrectionRoutine.Running());
}

}  // namespace
}  // namespace balls_test
