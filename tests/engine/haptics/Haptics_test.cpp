/*
 * Tests the global haptics access point, the pattern table and the backends behind it.
 * Haptics::Play passes a kind to the installed backend unless the switch is off; the recording
 * backend notes it down, while the rumble backend sends the first burst and leaves the rest to
 * later Update calls. The backend and the switch are shared by the whole process, so each test has
 * to leave both as it found them. Otherwise a later test, above all the one that expects the null
 * backend at the start, would fail.
 */
#include "engine/haptics/Haptics.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/Engine.h"
#include "engine/haptics/HapticsSystem.h"
#include "engine/haptics/NullHaptics.h"
#include "engine/haptics/RecordingHaptics.h"
#include "engine/haptics/RumbleHaptics.h"
#include "engine/platform/Log.h"
#include "tests/support/QuietLog.h"

namespace engine {
namespace {

// Initialising this variable registers the environment before the tests run. GoogleTest takes
// ownership of the object, so nothing here deletes it.
const auto* const quietLog = ::testing::AddGlobalTestEnvironment(new test_support::QuietLog);

// Installs a backend for one test and puts the previous one and the switch back afterwards.
template <class Backend>
class WithBackend : public ::testing::Test {
  protected:
    void SetUp() override {
        auto owned = std::make_unique<Backend>();
        // Taken before ownership moves into Haptics; it stays valid as long as the backend is
        // installed or held by the test.
        backend = owned.get();
        previous = Haptics::SetBackend(std::move(owned));
    }
    void TearDown() override {
        // The previous pointer is null when the built-in backend was active, and passing null
        // installs that one again.
        Haptics::SetBackend(std::move(previous));
        Haptics::SetEnabled(true);
    }
    Backend* backend = nullptr;
    std::unique_ptr<Haptics> previous;
};

using RecordingHapticsTest = WithBackend<RecordingHaptics>;

TEST_F(RecordingHapticsTest, RecordsEverySevenKindsInOrderWithTheirRealTime) {
    EXPECT_EQ(&Haptics::Current(), backend);
    EXPECT_STREQ(Haptics::Current().BackendName(), "recording");
    Engine engine;  // a clock that advances
    for (HapticKind kind : kAllHapticKinds) {
        Haptics::Play(kind);
        // Moves the clock on by one fixed frame between pulses, so neighbouring records must lie
        // exactly one frame time apart.
        engine.RunFrames(1);
    }
    const std::vector<HapticKind> all(kAllHapticKinds.begin(), kAllHapticKinds.end());
    EXPECT_EQ(backend->Kinds(), all);
    const auto& records = backend->Records();
    for (std::size_t i = 1; i < records.size(); ++i)
        EXPECT_NEAR(records[i].realTime - records[i - 1].realTime, engine.Options().fixedFrameTime, 1e-6);

    Haptics::Current().Pulse(HapticKind::LightImpact);
    // One from the loop and one from the direct Pulse call, which is recorded just as Play is.
    EXPECT_EQ(backend->Count(HapticKind::LightImpact), 2u);
    EXPECT_EQ(backend->Count(HapticKind::Failure), 1u);
    backend->Clear();
    EXPECT_TRUE(backend->Records().empty());
}

TEST_F(RecordingHapticsTest, TheSwitchStopsEveryPulseAndOutlivesABackendChange) {
    EXPECT_TRUE(Haptics::Enabled());
    Haptics::SetEnabled(false);
    for (HapticKind kind : kAllHapticKinds) Haptics::Play(kind);
    EXPECT_TRUE(backend->Records().empty());

    // A new backend does not switch haptics back on.
    auto second = std::make_unique<RecordingHaptics>();
    RecordingHaptics* other = second.get();
    // The first backend now belongs to the test and stays alive, so it can still be checked for
    // stray records below.
    auto first = Haptics::SetBackend(std::move(second));
    Haptics::Play(HapticKind::HeavyImpact);
    EXPECT_TRUE(other->Records().empty());
    Haptics::SetEnabled(true);
    Haptics::Play(HapticKind::HeavyImpact);
    EXPECT_EQ(other->Kinds(), std::vector<HapticKind>{HapticKind::HeavyImpact});
    EXPECT_TRUE(backend->Records().empty());
    // Puts the fixture's backend back before TearDown swaps in the previous one.
    Haptics::SetBackend(std::move(first));
}

TEST(HapticsAccessPoint, StartsOnTheNullBackendAndReturnsToIt) {
    EXPECT_STREQ(Haptics::Current().BackendName(), "null");
    EXPECT_FALSE(Haptics::Current().Available());
    Haptics::Play(HapticKind::Success);  // harmless

    auto previous = Haptics::SetBackend(std::make_unique<RecordingHaptics>());
    EXPECT_EQ(previous, nullptr) << "the built-in null backend is not handed out";
    // Null means going back to the built-in backend; the recording one is handed back to the
    // caller, who now owns it.
    auto recording = Haptics::SetBackend(nullptr);
    ASSERT_NE(recording, nullptr);
    EXPECT_STREQ(recording->BackendName(), "recording");
    EXPECT_STREQ(Haptics::Current().BackendName(), "null");
}

TEST(HapticKinds, EveryKindHasANameAndASensiblePattern) {
    std::set<std::string> names;
    for (HapticKind kind : kAllHapticKinds) {
        const std::string name = HapticKindName(kind);
        names.insert(name);
        const HapticPattern& pattern = HapticPatternFor(kind);
        SCOPED_TRACE(name);
        ASSERT_FALSE(pattern.pulses.empty());
        EXPECT_FLOAT_EQ(pattern.pulses.front().delay, 0.0f) << "felt at once";
        // Below zero so that the first burst, at delay 0, passes the strict comparison in the
        // loop.
        float previousEnd = -1.0f;
        for (const HapticPulse& p : pattern.pulses) {
            EXPECT_GE(p.lowFrequency, 0.0f);
            EXPECT_LE(p.lowFrequency, 1.0f);
            EXPECT_GE(p.highFrequency, 0.0f);
            EXPECT_LE(p.highFrequency, 1.0f);
            EXPECT_GT(p.lowFrequency + p.highFrequency, 0.0f);
            EXPECT_GT(p.duration, 0.0f);
            EXPECT_LE(p.duration, 0.15f) << "a pulse, not a buzz";
            // Delays count from the start of the pattern. A burst at 0 that lasts 0.1 s ends at
            // 0.1, so the next must start later than that.
            EXPECT_GT(p.delay, previousEnd) << "bursts do not overlap";
            previousEnd = p.delay + p.duration;
        }
    }
    // The set drops duplicates, so equal sizes mean that no two kinds share a name.
    EXPECT_EQ(names.size(), kAllHapticKinds.size());

    // Impacts are single bursts that grow from light to heavy; notifications are sequences.
    auto strength = [](HapticKind k) {
        const HapticPulse& p = HapticPatternFor(k).pulses.front();
        return p.lowFrequency + p.highFrequency;
    };
    for (HapticKind k :
         {HapticKind::Selection, HapticKind::LightImpact, HapticKind::MediumImpact, HapticKind::HeavyImpact})
        EXPECT_EQ(HapticPatternFor(k).pulses.size(), 1u) << HapticKindName(k);
    for (HapticKind k : {HapticKind::Success, HapticKind::Warning, HapticKind::Failure})
        EXPECT_GE(HapticPatternFor(k).pulses.size(), 2u) << HapticKindName(k);
    EXPECT_LT(strength(HapticKind::Selection), strength(HapticKind::LightImpact));
    EXPECT_LT(strength(HapticKind::LightImpact), strength(HapticKind::MediumImpact));
    EXPECT_LT(strength(HapticKind::MediumImpact), strength(HapticKind::HeavyImpact));
}

// The rumble backend with its motors replaced by a log: its timing without a controller.
class FakeRumble : public RumbleHaptics {
  public:
    struct Sent {
        float low, high, seconds;
    };
    FakeRumble() : RumbleHaptics(NoDevice{}) {}
    bool connected = true;
    std::vector<Sent> sent;

  protected:
    // Logs the burst and reports success, so the base class carries on as if a motor had run.
    bool SendRumble(float low, float high, float seconds) override {
        sent.push_back({low, high, seconds});
        return true;
    }
    // Reads a public flag, so a test can plug the controller in or out halfway through.
    bool HasController() const override { return connected; }
};

using RumbleTiming = WithBackend<FakeRumble>;

TEST_F(RumbleTiming, PatternsPlayOutOverUpdatesAndANewPulseReplacesTheRest) {
    const HapticPattern& failure = HapticPatternFor(HapticKind::Failure);
    ASSERT_EQ(failure.pulses.size(), 3u);
    Haptics::Play(HapticKind::Failure);
    ASSERT_EQ(backend->sent.size(), 1u) << "the first burst goes out at once";
    EXPECT_FLOAT_EQ(backend->sent[0].low, failure.pulses[0].lowFrequency);
    EXPECT_FLOAT_EQ(backend->sent[0].seconds, failure.pulses[0].duration);
    EXPECT_EQ(backend->PendingPulses(), 2u);

    // Stops 0.01 s short of the second burst; the next update covers the rest, which shows that
    // time adds up across calls.
    backend->Update(failure.pulses[1].delay - 0.01f);
    EXPECT_EQ(backend->sent.size(), 1u);
    backend->Update(0.01f);
    EXPECT_EQ(backend->sent.size(), 2u);
    EXPECT_FLOAT_EQ(backend->sent[1].high, failure.pulses[1].highFrequency);

    // A light impact now cuts the failure's last burst.
    Haptics::Play(HapticKind::LightImpact);
    EXPECT_EQ(backend->sent.size(), 3u);
    EXPECT_FLOAT_EQ(backend->sent[2].low, HapticPatternFor(HapticKind::LightImpact).pulses[0].lowFrequency);
    // Two bursts of the failure and one impact have gone out. The count staying at three shows
    // that the failure's third burst was dropped, not just delayed.
    backend->Update(1.0f);
    EXPECT_EQ(backend->sent.size(), 3u);
    EXPECT_EQ(backend->PendingPulses(), 0u);
}

TEST_F(RumbleTiming, NothingIsSentWithoutAControllerOrWhileDisabled) {
    backend->connected = false;
    EXPECT_FALSE(backend->Available());
    Haptics::Play(HapticKind::Success);
    backend->Update(1.0f);
    EXPECT_TRUE(backend->sent.empty());
    // Nothing may stay queued, or an old pattern could start playing once a controller is
    // connected.
    EXPECT_EQ(backend->PendingPulses(), 0u);

    backend->connected = true;
    Haptics::SetEnabled(false);
    // The controller is connected again here, so the switch alone has to hold the pulse back.
    Haptics::Play(HapticKind::Success);
    backend->Update(1.0f);
    EXPECT_TRUE(backend->sent.empty());
}

TEST_F(RumbleTiming, TheHapticsSystemDrivesPatternsEachFrame) {
    Engine engine;
    engine.AddSystem<HapticsSystem>();
    Haptics::Play(HapticKind::Success);
    EXPECT_EQ(backend->sent.size(), 1u);
    const float secondAt = HapticPatternFor(HapticKind::Success).pulses[1].delay;
    // Rounds up to whole frames and adds one to spare for float rounding. A delay of 0.09 s at
    // 1/60 s per frame is 5.4 frames, so 6 plus 1 gives 7.
    const int frames = static_cast<int>(std::ceil(secondAt / engine.Options().fixedFrameTime)) + 1;
    engine.RunFrames(frames);
    EXPECT_EQ(backend->sent.size(), 2u);
}

TEST(RumbleHapticsDevice, WithoutAControllerPulsesAreDroppedQuietly) {
    // Uses the real device backend, so this test relies on running where no controller is
    // attached.
    auto previous = Haptics::SetBackend(std::make_unique<RumbleHaptics>());
    EXPECT_STREQ(Haptics::Current().BackendName(), "rumble");
    EXPECT_FALSE(Haptics::Current().Available());  // the test machine has no controller
    for (HapticKind kind : kAllHapticKinds) Haptics::Play(kind);
    Haptics::Current().Update(2.0f);
    // The cast holds because this test installed a RumbleHaptics itself and has not replaced it
    // yet.
    EXPECT_EQ(static_cast<RumbleHaptics&>(Haptics::Current()).PendingPulses(), 0u);
    Haptics::SetBackend(std::move(previous));
}

}  // namespace
}  // namespace engine
