// The slow-motion routines frame by frame in the real game scene (fixed frame time of 1/60 s for
// both clocks): the first scale, the hold in real time, the recovery each frame, the physics step
// at 0.02 s x the scale on every frame, and the newest routine taking over from a running one.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "tests/game/flow/FlowTestScene.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Sample {
    float scale;
    float step;
};

class SlowMotionTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        WriteReturningPlayer(5);
        Build();
    }
    // The scale and step right after the call (frame 0) and after each later frame, until the
    // routine has ended (or the limit).
    std::vector<Sample> Record(int limit = 2000) {
        std::vector<Sample> out{{engine::Time::TimeScale(), engine::Time::PhysicsStep()}};
        for (int i = 0; i < limit && Core().slowMotionRoutine.Running(); ++i) {
            engine->RunFrames(1);
            out.push_back({engine::Time::TimeScale(), engine::Time::PhysicsStep()});
        }
        return out;
    }
};

// Frames that show the first scale (the call's frame included).
size_t HeldFrames(const std::vector<Sample>& s) {
    size_t n = 0;
    while (n < s.size() && s[n].scale == s[0].scale) ++n;
    return n;
}

// The recovery after the hold: each frame from the one before, to exactly 1.
void ExpectRecovery(const std::vector<Sample>& s, size_t from, const std::function<float(float)>& increment) {
    for (size_t i = from + 1; i < s.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        const float prev = s[i - 1].scale;
        EXPECT_NEAR(s[i].scale, std::min(1.0f, prev + increment(prev)), 1e-6f);
    }
    EXPECT_EQ(s.back().scale, 1.0f);
}

void ExpectStepFollowsScale(const std::vector<Sample>& s) {
    for (size_t i = 0; i < s.size(); ++i) EXPECT_FLOAT_EQ(s[i].step, 0.02f * s[i].scale) << "frame " << i;
}

// A hold of `seconds` of real time: the frames at the first scale cover it and no frame more.
void ExpectHold(size_t held, float seconds) {
    EXPECT_GE(static_cast<float>(held) * kFrame, seconds - 1e-4f) << held << " frames";
    EXPECT_LT(static_cast<float>(held - 1) * kFrame, seconds + 1e-4f) << held << " frames";
}

struct FeverCase {
    int streak;
    float first;  // hand-worked from the rules
    float hold;
    float afterHold;
    float lift;  // p / 400 with p = streak limited to 1..20
};

// A longer streak: deeper (down to 0.015), the same 0.1 s hold at most, a quicker way back.
const FeverCase kFeverCases[] = {
    {1, 0.0395f, 0.01f, 0.0533333f, 1.0f / 400.0f},
    {10, 0.035f, 0.1f, 0.0833333f, 10.0f / 400.0f},
    {30, 0.025f, 0.1f, 0.125f, 20.0f / 400.0f},  // 0.04 - min(30/2000, 0.025): 0.025, not 0.015
    {50, 0.015f, 0.1f, 0.125f, 20.0f / 400.0f},
    {200, 0.015f, 0.1f, 0.125f, 20.0f / 400.0f},
};

}  // namespace

TEST_F(SlowMotionTest, FeverSlowMotionFollowsTheStreak) {
    for (const FeverCase& c : kFeverCases) {
        SCOPED_TRACE("streak " + std::to_string(c.streak));
        Core().NormalTime();
        Data().perfect = c.streak;
        Core().SlowMotion();
        const std::vector<Sample> s = Record();
        ASSERT_GT(s.size(), 3u);
        EXPECT_FLOAT_EQ(s[0].scale, c.first);
        const size_t held = HeldFrames(s);
        ExpectHold(held, c.hold);
        EXPECT_NEAR(s[held].scale, c.afterHold, 1e-6f);
        ExpectRecovery(s, held, [&](float v) { return v < 0.2f ? v / 50.0f + 0.02f : v / 40.0f + c.lift; });
        ExpectStepFollowsScale(s);
        EXPECT_FALSE(Core().slowMotionRoutine.Running());
    }
}

struct HoldCase {
    const char* name;
    void (GameCore::*start)();
    float hold;
    float increment;
};

const HoldCase kHoldCases[] = {
    {"Slight", &GameCore::SlowMotionSlight, 0.1f, 0.015f},
    {"Perfect", &GameCore::SlowMotionPerfet, 0.05f, 0.03f},
};

TEST_F(SlowMotionTest, SlightAndPerfectSlowMotionHoldThenRecover) {
    for (const HoldCase& c : kHoldCases) {
        SCOPED_TRACE(c.name);
        Core().NormalTime();
        (Core().*c.start)();
        const std::vector<Sample> s = Record();
        EXPECT_FLOAT_EQ(s[0].scale, 0.04f);
        const size_t held = HeldFrames(s);
        ExpectHold(held, c.hold);
        // The frame the hold ends already takes the first step.
        EXPECT_NEAR(s[held].scale, 0.04f + 0.04f / 50.0f + c.increment, 1e-6f);
        ExpectRecovery(s, held, [&](float v) { return v / 50.0f + c.increment; });
        ExpectStepFollowsScale(s);
    }
}

struct TakeOverCase {
    const char* name;
    void (GameCore::*first)();
    int framesBetween;
    void (GameCore::*second)();
    float hold;
    float increment;
};

// The newest routine wins: from its call on only its own rule shapes the scale.
const TakeOverCase kTakeOverCases[] = {
    {"PerfectDuringFever", &GameCore::SlowMotion, 3, &GameCore::SlowMotionPerfet, 0.05f, 0.03f},
    {"SlightDuringPerfectRecovery", &GameCore::SlowMotionPerfet, 8, &GameCore::SlowMotionSlight, 0.1f, 0.015f},
    {"PerfectDuringSlightHold", &GameCore::SlowMotionSlight, 2, &GameCore::SlowMotionPerfet, 0.05f, 0.03f},
};

TEST_F(SlowMotionTest, TheNewestRoutineWins) {
    for (const TakeOverCase& c : kTakeOverCases) {
        SCOPED_TRACE(c.name);
        Core().NormalTime();
        Data().perfect = 30;
        (Core().*c.first)();
        engine->RunFrames(c.framesBetween);
        ASSERT_LT(engine::Time::TimeScale(), 1.0f);
        (Core().*c.second)();
        const std::vector<Sample> s = Record();
        EXPECT_FLOAT_EQ(s[0].scale, 0.04f);
        const size_t held = HeldFrames(s);
        ExpectHold(held, c.hold);
        ExpectRecovery(s, held, [&](float v) { return v / 50.0f + c.increment; });
        ExpectStepFollowsScale(s);
    }
}

// Game over restores normal time directly; a slight slow motion still holding ends at its next step.
TEST_F(SlowMotionTest, NormalTimeSetMeanwhileEndsTheRoutine) {
    Core().SlowMotionSlight();
    engine->RunFrames(2);
    Core().GameOver();
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    const std::vector<Sample> s = Record(30);
    EXPECT_FALSE(Core().slowMotionRoutine.Running());
    for (const Sample& sample : s) EXPECT_EQ(sample.scale, 1.0f);
    ExpectStepFollowsScale(s);
}

// The tutorial's scale holds while it is shown, even over a slow motion that was recovering.
TEST_F(SlowMotionTest, TheTutorialScaleHoldsUntilHidden) {
    Core().SlowMotionPerfet();
    engine->RunFrames(1);
    Core().ShowCounterHitOnBoarding();  // saved stage 1
    engine->RunFrames(30);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.02f);
    EXPECT_FLOAT_EQ(engine::Time::PhysicsStep(), 0.02f * 0.02f);
    Core().HideCounterHitOnboarding();
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(engine::Time::PhysicsStep(), 0.02f);
}
