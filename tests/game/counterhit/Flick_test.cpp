// The flick that starts a super swing, through the pointer as a finger makes it.
#include <vector>

#include "tests/game/counterhit/CounterHitFixture.h"

namespace counterhit_test {
namespace {

class FlickTest : public CounterHitTest {
protected:
    void SetUp() override {
        CounterHitTest::SetUp();
        Data().inputMinFingerDistanceToMove = 8.0f;
        Core().PlayButton();
        engine->RunFrames(1);
        ASSERT_TRUE(Input().IsConnected());
        Data().BoyCanMove = true;
        Data().energyCounter = 3;
    }
    GameInput& Input() { return *gm->gameInput; }

    // Presses at x, moves by dx pixels spread evenly over `frames` frames, holds, and lifts.
    void Flick(float dx, int frames, float x = 270.0f) {
        engine::InputControl::BeginFrame();
        engine::InputControl::PointerDown({x, 480.0f});
        engine->RunFrames(1);
        for (int i = 1; i <= frames; ++i) {
            engine::InputControl::BeginFrame();
            engine::InputControl::PointerMove({x + dx * static_cast<float>(i) / static_cast<float>(frames), 480.0f});
            engine->RunFrames(1);
        }
    }
    void Lift() {
        engine::InputControl::BeginFrame();
        engine::InputControl::PointerUp({270.0f, 480.0f});
        engine->RunFrames(1);
    }
};

TEST_F(FlickTest, AFlickAcrossAFifthOfTheScreenWithinAFrameOfThreeTwentiethsSwingsThatWayOncePerPress) {
    struct Case {
        const char* name;
        float dx;    // pixels (the screen is 540 wide: a fifth is 108)
        int frames;  // frames of 1/60 s after the press frame
        int condition;  // 0 none, 1 disconnected, 2 counter hit running, 3 on the bridge, 4 super spin
        const char* expected;  // the batter's swing call, or "" for none
    };
    const std::vector<Case> cases = {
        {"108 px right in 0.15 s", 108.0f, 9, 0, "SuperSwingRight"},
        {"120 px left in 0.08 s", -120.0f, 5, 0, "SuperSwingLeft"},
        {"107 px right: too short", 107.0f, 9, 0, ""},
        {"115 px right in 0.17 s (103 px at 0.15 s): too slow", 115.0f, 10, 0, ""},
        {"disconnected", 150.0f, 4, 1, ""},
        {"during a counter hit", 150.0f, 4, 2, ""},
        {"on the bridge walk", 150.0f, 4, 3, ""},
        {"in the super spin", 150.0f, 4, 4, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Boy& boy = PlaceBatter(Vector3(0.0f, 0.0f, 0.0f));
        engine->RunFrames(1);
        Data().energyCounter = 3;
        Input().ConnectController();
        if (c.condition == 1) Input().DisconnectController();
        if (c.condition == 2) Data().BoyPerformsCounterHit = true;
        if (c.condition == 3) boy.MoveToNextZone(Vector3(0.0f, 0.0f, 45.0f));
        if (c.condition == 4) boy.SuperSpinPowerUp();
        Flick(c.dx, c.frames);
        Lift();
        const bool swung = boy.Count("SuperSwingRight") + boy.Count("SuperSwingLeft") > 0;
        EXPECT_EQ(swung, std::string(c.expected) != "");
        if (swung) {
            EXPECT_EQ(boy.Count(c.expected), 1);
        }
        engine->RunFrames(40);  // the swing and its tail are over
        Data().BoyPerformsCounterHit = false;
    }
}

TEST_F(FlickTest, OnePressStartsOneSwingHoweverItMoves) {
    Boy& boy = PlaceBatter();
    engine->RunFrames(1);
    Data().energyCounter = 5;
    Flick(200.0f, 3);
    engine->RunFrames(30);  // the swing is over, the finger still down
    ASSERT_FALSE(Data().BoySuperSwing);
    Data().energyCounter = 5;
    for (int i = 0; i < 3; ++i) {
        engine::InputControl::BeginFrame();
        engine::InputControl::PointerMove({470.0f - 150.0f * static_cast<float>(i), 480.0f});
        engine->RunFrames(1);
    }
    Lift();
    EXPECT_EQ(boy.Count("SuperSwingRight") + boy.Count("SuperSwingLeft"), 1);
    // The next press may swing again.
    Flick(-150.0f, 3);
    EXPECT_EQ(boy.Count("SuperSwingLeft"), 1);
}

TEST_F(FlickTest, APressWhileABallIsMarkedStartsTheCounterHit) {
    Boy& boy = PlaceBatter();
    engine->RunFrames(1);
    TurnTo(boy, 0.0f, -60.0f);
    Ball& ball = BallAt(Vector3(0.5f, 0.0f, 0.0f));
    ball.CounterHitCheck();
    ASSERT_EQ(Data().BallForCounterHit.Get(), &ball);
    // A marked ball taken out of play (a border, the end of a zone) stays marked: the press
    // still strikes back.
    ball.GetObject().SetActive(false);
    engine::InputControl::BeginFrame();
    engine::InputControl::PointerDown({270.0f, 480.0f});
    engine->RunFrames(1);
    EXPECT_TRUE(Data().BoyPerformsCounterHit);
    EXPECT_EQ(boy.Count("PerformCounterHit"), 1);
    EXPECT_TRUE(boy.IsCounterHitting());
    Lift();
    // A press with no marked ball starts nothing.
    engine->RunFrames(30);
    Data().BallForCounterHit.Reset();
    engine::InputControl::BeginFrame();
    engine::InputControl::PointerDown({270.0f, 480.0f});
    engine->RunFrames(1);
    EXPECT_EQ(boy.Count("PerformCounterHit"), 1);
}

}  // namespace
}  // namespace counterhit_test
