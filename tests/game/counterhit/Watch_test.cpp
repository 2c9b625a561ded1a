// The ball's counter-hit watch against the batter's readiness and direction tests.
#include <vector>

#include "tests/game/counterhit/CounterHitFixture.h"

namespace counterhit_test {
namespace {

// One row of the watch table. Both yaws are needed because the side he counts as turned to depends
// on the way he came: at yaw 45 he is turned right when coming from 90 but not when coming from 0,
// so the same ball gives opposite results.
struct WatchCase {
    const char* name;
    float fromYaw, yaw;  // the batter turns from one to the other
    float dx, dz;        // the ball beside and ahead of him
    bool bigBat;
    bool marked;
};

// A mark needs three things at once: he is turned far enough (45 degrees passes, 30 does not), the
// ball is on the side away from his turn and its sideways offset lies in the window, and its
// distance is within reach. A ball 0.5 aside and 1.2 ahead is 1.3 away, so the default reach of 1
// rejects it although the offset fits.
TEST_F(CounterHitTest, TheWatchMarksABallOnlyOnTheSideOppositeHisTurnAndInsideItsWindow) {
    const std::vector<WatchCase> cases = {
        // Defaults: reach 1, window exactly 0.5.
        {"yaw -60 from straight ahead, ball 0.5 right: marked", 0, -60, 0.5f, 0, false, true},
        {"yaw -60 from -90, ball 0.5 right: marked", -90, -60, 0.5f, 0, false, true},
        {"yaw -60, ball 0.49 right: outside the window", 0, -60, 0.49f, 0, false, false},
        {"yaw -60, ball 0.51 right: outside the window", 0, -60, 0.51f, 0, false, false},
        {"yaw -60, ball 0.5 left: the side he is turned to", 0, -60, -0.5f, 0, false, false},
        {"yaw +60, ball 0.5 left: marked", 0, 60, -0.5f, 0, false, true},
        {"yaw +60 from +90, ball 0.5 left: marked", 90, 60, -0.5f, 0, false, true},
        {"yaw +60, ball 0.5 right: the side he is turned to", 0, 60, 0.5f, 0, false, false},
        {"yaw -30 from 0: not ready, right", 0, -30, 0.5f, 0, false, false},
        {"yaw -30 from -90: not ready, left", -90, -30, -0.5f, 0, false, false},
        {"yaw +30 from +90: not ready", 90, 30, -0.5f, 0, false, false},
        {"yaw 45 from 0: ready, not yet turned right: ball right marked", 0, 45, 0.5f, 0, false, true},
        {"yaw 45 from 0: ball left not marked", 0, 45, -0.5f, 0, false, false},
        {"yaw 45 from 90: turned right by hysteresis: ball left marked", 90, 45, -0.5f, 0, false, true},
        {"yaw 45 from 90: ball right not marked", 90, 45, 0.5f, 0, false, false},
        {"yaw -45 from -90: ready, turned left: ball right marked", -90, -45, 0.5f, 0, false, true},
        {"yaw -45 from 90: still turned right: ball left marked", 90, -45, -0.5f, 0, false, true},
        {"ball 0.5 right but 1.2 ahead: beyond the reach of 1", 0, -60, 0.5f, 1.2f, false, false},
        // The big bat: window 0.5 to 1.5, reach 3.
        {"big bat, ball 1.5 right: marked", 0, -60, 1.5f, 0, true, true},
        {"big bat, ball 1.0 right: marked", 0, -60, 1.0f, 0, true, true},
        {"big bat, ball 0.4 right: inside the near edge", 0, -60, 0.4f, 0, true, false},
        {"big bat, ball 1.6 right: outside", 0, -60, 1.6f, 0, true, false},
        {"big bat, ball 1.0 right, 2.7 ahead (2.88 away): marked", 0, -60, 1.0f, 2.7f, true, true},
        {"no big bat, ball 1.0 right: outside", 0, -60, 1.0f, 0, false, false},
    };
    for (const WatchCase& c : cases) {
        SCOPED_TRACE(c.name);
        Boy& boy = PlaceBatter();
        engine->RunFrames(1);
        // Must come before the check, since the big bat widens both window and reach: 1.0 aside
        // and 2.7 ahead is about 2.88 away, inside 3.
        if (c.bigBat) boy.SuperBitPowerUp();
        TurnTo(boy, c.fromYaw, c.yaw);
        Ball& ball = BallAt(Vector3(c.dx, 0.0f, c.dz));
        ball.CounterHitCheck();
        // Compared with this ball rather than with null, so a mark held by some other ball would
        // not satisfy a row.
        EXPECT_EQ(Data().BallForCounterHit.Get() == &ball, c.marked);
        // The marker object is expected only when a template is loaded; the mark itself does not
        // depend on one.
        EXPECT_EQ(static_cast<bool>(ball.currentCounterHitToken), c.marked && Data().counterHitTokenTemplate);
        // Ends this ball's chance before it is destroyed, so the next row starts without its mark
        // or marker.
        ball.StopCanCounterHit();
        ball.GetObject().SetActive(false);
        engine::Destroy(&ball.GetObject());
    }
}

// Each case first earns a mark, then changes one condition and checks again. The conditions fall
// into two groups: some withdraw the mark, the others make the check leave everything as it was.
TEST_F(CounterHitTest, TheSuperSpinTheClonesAndAHitEndTheChanceAndAStillBatterKeepsIt) {
    struct Case {
        const char* name;
        int what;  // 0 super spin, 1 clones, 2 the ball was hit, 3 the batter may not move, 4 a counter hit runs
        bool stillMarked;
    };
    for (const Case& c : {Case{"super spin", 0, false}, Case{"clones", 1, false}, Case{"hit", 2, false},
                          Case{"may not move: nothing changes", 3, true}, Case{"counter hit running", 4, true}}) {
        SCOPED_TRACE(c.name);
        Boy& boy = PlaceBatter();
        engine->RunFrames(1);
        TurnTo(boy, 0, -60);
        Ball& ball = BallAt(Vector3(0.5f, 0.0f, 0.0f));
        ball.CounterHitCheck();
        // Without a mark to begin with, the cases that expect none at the end would pass without
        // testing anything.
        ASSERT_EQ(Data().BallForCounterHit.Get(), &ball);
        if (c.what == 0) boy.SuperSpinPowerUp();
        if (c.what == 1) boy.SuperClonesPowerUp();
        if (c.what == 2) ball.wasHitted = true;
        if (c.what == 3) Data().BoyCanMove = false;
        if (c.what == 4) Data().BoyPerformsCounterHit = true;
        ball.CounterHitCheck();
        EXPECT_EQ(Data().BallForCounterHit.Get() == &ball, c.stillMarked);
        EXPECT_EQ(static_cast<bool>(ball.currentCounterHitToken), c.stillMarked);
        // These flags live in the shared data, so they are put back by hand before the next case.
        Data().BoyCanMove = true;
        Data().BoyPerformsCounterHit = false;
        ball.StopCanCounterHit();
        // The scene is built anew so that a spin or clones started in one case do not carry over
        // into the next.
        Core().ClearScene();
        Core().InitScene(false, false);
        engine->RunFrames(1);
    }
}

TEST_F(CounterHitTest, ABallTwoUnitsBehindStopsTheWatchAndHidesTheExplanation) {
    Boy& boy = PlaceBatter();
    engine->RunFrames(1);
    TurnTo(boy, 0, -60);
    Ball& ball = BallAt(Vector3(0.5f, 0.0f, 0.0f));
    // The ball is passed as a parameter, not captured: a coroutine keeps its parameters in its own
    // frame, while captures would die with the temporary lambda.
    ball.counterHitChecker = ball.StartRoutine([](Ball* b) -> engine::Routine {
        while (true) {
            b->CounterHitCheck();
            co_await engine::NextFrame{};
        }
    }(&ball));
    // Called directly, as are the checks below; no frame runs after the routine starts, so each
    // result belongs to the position just set.
    ball.CounterHitCheck();
    ASSERT_EQ(Data().BallForCounterHit.Get(), &ball);
    Data().CounterHitOnboardingShown = true;  // the explanation is up (stage 1)
    // 1.99 behind: still watched (and, out of the reach, left marked).
    ball.GetTransform().SetPosition(boy.GetTransform().Position() + Vector3(0.5f, 0.0f, -1.99f));
    ball.CounterHitCheck();
    EXPECT_TRUE(ball.counterHitChecker.Running());
    EXPECT_TRUE(Data().CounterHitOnboardingShown);
    ball.GetTransform().SetPosition(boy.GetTransform().Position() + Vector3(0.5f, 0.0f, -2.01f));
    ball.CounterHitCheck();
    // The check ends the routine even though it was called from outside it.
    EXPECT_FALSE(ball.counterHitChecker.Running());
    EXPECT_FALSE(Data().BallForCounterHit);
    EXPECT_FALSE(ball.currentCounterHitToken);
    EXPECT_TRUE(FlowHid());
}

TEST_F(CounterHitTest, MarkingReplacesTheMarkedBallAndAMarkedBallIsMarkedOnce) {
    Boy& boy = PlaceBatter();
    engine->RunFrames(1);
    TurnTo(boy, 0, -60);
    Ball& first = BallAt(Vector3(0.5f, 0.0f, 0.0f));
    first.CounterHitCheck();
    // Kept to show by identity that a repeated check reuses the marker instead of creating
    // another.
    engine::Object* marker = first.currentCounterHitToken.Get();
    first.CounterHitCheck();
    EXPECT_EQ(first.currentCounterHitToken.Get(), marker);
    // Also eligible: 0.5 aside and 0.3 ahead is about 0.58 away, within the reach of 1, so the
    // newest mark wins.
    Ball& second = BallAt(Vector3(0.5f, 0.0f, 0.3f));
    second.CounterHitCheck();
    EXPECT_EQ(Data().BallForCounterHit.Get(), &second);
    // The first ball's own end no longer clears the new mark.
    first.StopCanCounterHit();
    // A ball may clear the shared mark only while it is the one marked; otherwise a ball leaving
    // play would cancel the chance on its successor.
    EXPECT_EQ(Data().BallForCounterHit.Get(), &second);
}

}  // namespace
}  // namespace counterhit_test
