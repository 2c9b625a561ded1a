// End to end in the real game scene with the shipped content, driven only through the engine's
// pointer: the finger turns the batter aside, a ball that passes him on the other side is marked,
// a press swings him round and the bat strikes that ball back; and a flick with fever energy
// sweeps him across. Nothing calls the batter or the flow directly.
#include <cmath>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/UiSystem.h"
#include "game/balls/Ball.h"
#include "game/ui/MainUI.h"
#include "tests/game/flow/FlowTestScene.h"
#include "tests/support/PlayerTap.h"

namespace {

using engine::Vector2;

constexpr float kWidth = 540.0f;
constexpr float kHeight = 960.0f;

class PointerSceneTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        engine::InputControl::Reset();
        engine::InputControl::SetScreenSize({kWidth, kHeight});
        engine->AddSystem<engine::PhysicsWorld>();
        engine->AddSystem<engine::UiSystem>();
        WriteReturningPlayer(3);
        Build();
        engine->RunFrames(2);
        MainUI* main = gm->mainUI.Get();
        ASSERT_TRUE(main && main->playButton);
        test_support::TapAt(*engine, test_support::CentreOf(*main->playButton));
        ASSERT_TRUE(engine->RunUntil([&] { return Data().boyIsPlaying && Data().BoyCanMove; }, 60 * 10));
    }
    void TearDown() override {
        engine::InputControl::Reset();
        FlowTest::TearDown();
    }
    void Frame(int kind, Vector2 at) {  // 0 none, 1 down, 2 move, 3 up
        engine::InputControl::BeginFrame();
        if (kind == 1) engine::InputControl::PointerDown(at);
        if (kind == 2) engine::InputControl::PointerMove(at);
        if (kind == 3) engine::InputControl::PointerUp(at);
        engine->RunFrames(1);
    }
    // Turns the batter towards a side with a short drag that comes back to rest (he keeps the turn).
    void TurnAside(bool right) {
        const Vector2 rest(kWidth * 0.5f, kHeight * 0.7f);
        Frame(1, rest);
        const float d = (right ? 1.0f : -1.0f) * 2.0f * Data().InpurMinFingerDistanceToMove();
        for (int i = 0; i < 24; ++i) Frame(2, rest + Vector2(d * static_cast<float>(i % 2 == 0 ? 1 : 2), 0.0f));
        Frame(3, rest);
    }
};

TEST_F(PointerSceneTest, APressSwingsTheBatterRoundAndTheBatStrikesTheMarkedBall) {
    // The batter stands turned aside, waiting, until a ball passing him on the other side is
    // marked; then a tap, as the marker shows. Most balls come at him or his bat, so several may
    // pass before one comes through the window: he is kept standing (lives to spare, no push back)
    // so the attempt lasts long enough; that is tuning, not a call into the game.
    Data().boyCurrentLifes = 1000.0f;
    Data().boyDistanceToFall = 0.0f;
    Boy& boy = TheBoy();
    bool struck = false;
    int presses = 0;
    for (int frame = 0; frame < 60 * 90 && !struck && Data().boyIsAlive; ++frame) {
        if (!Data().boyIsPlaying || !Data().BoyCanMove) {
            Frame(0, {});
            continue;
        }
        if (std::abs(boy.GetTransform().Rotation().y) < 0.6f && !Data().BoyPerformsCounterHit) TurnAside(false);
        Ball* marked = Data().BallForCounterHit.Get();
        if (marked && marked->GetObject().ActiveInHierarchy() && !Data().BoyPerformsCounterHit) {
            engine::Ref<Ball> target(marked);
            ++presses;
            test_support::TapAt(*engine, {kWidth * 0.5f, kHeight * 0.7f});
            EXPECT_TRUE(Data().BoyPerformsCounterHit || boy.IsCounterHitting());
            // The swing runs in the counter hit's slight slow motion: until it is over.
            for (int k = 0; k < 600 && !(target && target->isCounterHitBall) &&
                            (Data().BoyPerformsCounterHit || k < 20);
                 ++k)
                engine->RunFrames(1);
            if (target && target->isCounterHitBall) struck = true;
            continue;
        }
        Frame(0, {});
    }
    ASSERT_GT(presses, 0) << "no ball was ever marked";
    EXPECT_TRUE(struck) << presses << " counter hits, none struck the marked ball";
    // The strike moved the tutorial on and the ball flies back as a counter-hit ball.
    EXPECT_EQ(Data().CounterHitOnBoardingStage(), 2);
}

TEST_F(PointerSceneTest, AFlickWithFeverEnergyStartsASuperSwing) {
    Data().energyCounter = 3;  // as three returns would have built it
    Boy& boy = TheBoy();
    const float x0 = boy.GetTransform().Position().x;
    const Vector2 at(kWidth * 0.5f, kHeight * 0.7f);
    Frame(1, at);
    for (int i = 1; i <= 4; ++i) Frame(2, at + Vector2(40.0f * static_cast<float>(i), 0.0f));
    EXPECT_TRUE(Data().BoySuperSwing || Data().energyCounter == 0);
    ASSERT_TRUE(engine->RunUntil([&] { return !Data().BoyPerformsSuperSwing; }, 60));
    Frame(3, at);
    EXPECT_EQ(Data().energyCounter, 0);
    EXPECT_GT(boy.GetTransform().Position().x - x0, 2.0f);
    EXPECT_EQ(boy.Count("SuperSwingRight"), 1);
}

}  // namespace
