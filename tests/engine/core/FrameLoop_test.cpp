#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {
struct StepCounter : FrameSystem {
    int steps = 0;
    float lastStep = 0.0f;
    std::vector<std::string>* order = nullptr;
    void BeginFrame() override {
        if (order) order->push_back("begin");
    }
    void PhysicsStep(float s) override {
        ++steps;
        lastStep = s;
        if (order) order->push_back("physics");
    }
    void Render() override {
        if (order) order->push_back("render");
    }
    void EndFrame() override {
        if (order) order->push_back("end");
    }
};

struct OrderProbe : Component {
    std::vector<std::string>* order = nullptr;
    void OnPhysicsStep() override { order->push_back("step-hook"); }
    void OnUpdate() override {
        order->push_back("update");
        if (!started) {
            started = true;
            StartRoutine(Waits());
        }
    }
    void OnLateUpdate() override { order->push_back("late"); }
    Routine Waits() {
        for (;;) {
            co_await NextFrame{};
            order->push_back("routine");
            co_await EndOfFrame{};
            order->push_back("end-of-frame");
        }
    }
    bool started = false;
};
}  // namespace

TEST(FrameLoop, PhysicsStepsFollowTheScaledClock) {
    struct Case {
        float scale;
        int expectedSteps;  // over one second of real time
    } cases[] = {{1.0f, 50}, {0.5f, 50}, {0.0f, 0}};
    for (const Case& c : cases) {
        Engine e;
        auto& counter = e.AddSystem<StepCounter>();
        // The game keeps the step at 0.02 s times the scale, so the rate of steps stays the same.
        Time::SetTimeScale(c.scale);
        Time::SetPhysicsStep(0.02f * c.scale);
        e.RunFrames(60);
        EXPECT_NEAR(counter.steps, c.expectedSteps, 1) << "scale " << c.scale;
    }
}

TEST(FrameLoop, ScaledAndUnscaledClocks) {
    Engine e;
    Time::SetTimeScale(0.25f);
    e.RunFrames(60);
    EXPECT_NEAR(Time::UnscaledDeltaTime(), 1.0f / 60.0f, 1e-6f);
    EXPECT_NEAR(Time::DeltaTime(), 0.25f / 60.0f, 1e-6f);
    EXPECT_NEAR(Time::RealTimeSinceStart(), 1.0, 1e-4);
    EXPECT_NEAR(Time::TimeSinceStart(), 0.25, 1e-4);
    EXPECT_EQ(Time::FrameCount(), 60u);
    // A hitch longer than the cap advances the game clock by the cap only.
    e.Frame(5.0f);
    EXPECT_NEAR(Time::DeltaTime(), Time::MaximumDeltaTime() * 0.25f, 1e-6f);
}

TEST(FrameLoop, PassesRunInTheEngineOrder) {
    Engine e;
    std::vector<std::string> order;
    e.AddSystem<StepCounter>().order = &order;
    e.ActiveScene().CreateObject("probe").AddComponent<OrderProbe>().order = &order;
    e.RunFrames(2);  // frame 1 starts the routine; frame 2 has a physics step and both waits
    order.clear();
    e.RunFrames(1);  // 3/60 s in total: a second step falls in this frame
    std::vector<std::string> expected = {"begin", "step-hook", "physics", "update", "routine",
                                         "late",  "render",    "end-of-frame", "end"};
    EXPECT_EQ(order, expected);
}

TEST(FrameLoop, FrameRateRequestsAreKept) {
    Engine e;
    Time::SetTargetFrameRate(60);
    Time::SetVSyncCount(-1);
    EXPECT_EQ(Time::TargetFrameRate(), 60);
    EXPECT_EQ(Time::VSyncCount(), -1);
}
