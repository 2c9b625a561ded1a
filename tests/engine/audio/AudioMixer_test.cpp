/*
 * Runs AudioMixer without a device: tests start voices with Play, pull samples out through Render
 * and compare them with sums worked out by hand. Constant clips keep the arithmetic visible, since
 * a voice then adds just value times gain times pan. Mixing is what moves voices forward, so a
 * one-shot runs out only after enough frames have been rendered. Output is interleaved stereo:
 * frame f has its left sample at 2f and its right at 2f + 1.
 */
#include "engine/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "tests/engine/audio/AudioTestSupport.h"

namespace engine {
namespace {

using audio_tests::Channel;
using audio_tests::ConstantClip;
using audio_tests::PeakIn;

// The buffer starts at -99 so that samples Mix leaves untouched show up: a silence check through
// PeakIn would then read 99 instead of 0.
std::vector<float> Render(AudioMixer& mixer, int frames) {
    std::vector<float> out(static_cast<std::size_t>(frames) * 2, -99.0f);
    mixer.Mix(out.data(), frames);
    return out;
}

TEST(AudioMixer, TwoOneShotsSumAndEndWithTheirClips) {
    AudioMixer mixer;
    const VoiceId a = mixer.Play(ConstantClip(0.25f, 100), 1.0f, 0.0f, false);
    const VoiceId b = mixer.Play(ConstantClip(0.1f, 50), 3.0f, 0.0f, false);  // gain above 1 is kept
    EXPECT_NE(a, kNoVoice);
    EXPECT_NE(b, a);
    EXPECT_EQ(mixer.ActiveVoices(), 2);

    // While both sound, 0.25 * 1 + 0.1 * 3 = 0.55. Frame 49 is the last of the shorter clip and
    // frame 99 the last of the longer one; samples 200 to 399 are frames 100 to 199, after both.
    const std::vector<float> out = Render(mixer, 200);
    EXPECT_FLOAT_EQ(out[0], 0.55f);
    EXPECT_FLOAT_EQ(out[1], 0.55f);
    EXPECT_FLOAT_EQ(out[49 * 2], 0.55f);
    EXPECT_FLOAT_EQ(out[50 * 2], 0.25f);  // the shorter one has ended
    EXPECT_FLOAT_EQ(out[99 * 2 + 1], 0.25f);
    EXPECT_FLOAT_EQ(PeakIn(out, 200, 400), 0.0f);  // both ended: silence, not stale data
    EXPECT_FALSE(mixer.IsPlaying(a));
    EXPECT_FALSE(mixer.IsPlaying(b));
    EXPECT_EQ(mixer.ActiveVoices(), 0);
}

TEST(AudioMixer, OneShotSpanningSeveralMixesContinuesWhereItLeftOff) {
    std::vector<float> ramp(10);
    for (int i = 0; i < 10; ++i) ramp[static_cast<std::size_t>(i)] = 0.05f * static_cast<float>(i);
    AudioMixer mixer;
    mixer.Play(MakeClip(AudioClip("ramp", 1, ramp)), 1.0f, 0.0f, false);
    // Together the blocks ask for 12 frames of a 10-frame clip, so the second one ends in two
    // zeros. Exact comparison works because gain is 1, pan is centred and the largest value, 0.45,
    // passes the limiter unchanged.
    const std::vector<float> first = Channel(Render(mixer, 4), 0);
    const std::vector<float> second = Channel(Render(mixer, 8), 0);
    EXPECT_EQ(first, (std::vector<float>{ramp[0], ramp[1], ramp[2], ramp[3]}));
    EXPECT_EQ(second, (std::vector<float>{ramp[4], ramp[5], ramp[6], ramp[7], ramp[8], ramp[9], 0.0f, 0.0f}));
}

TEST(AudioMixer, LimiterKeepsLoudSumsBelowFullScale) {
    // Below the knee the limiter changes nothing; above it the curve rises towards 1 and stays there.
    float previous = 0.0f;
    for (float x = 0.0f; x <= 6.0f; x += 0.05f) {
        const float y = AudioMixer::Limit(x);
        if (x <= AudioMixer::kLimiterKnee) {
            EXPECT_FLOAT_EQ(y, x);
        }
        EXPECT_LE(y, 1.0f);
        EXPECT_GE(y, previous);
        EXPECT_FLOAT_EQ(AudioMixer::Limit(-x), -y);
        previous = y;
    }

    AudioMixer mixer;
    for (int i = 0; i < 3; ++i) mixer.Play(ConstantClip(0.9f, 64), 1.3f, 0.0f, false);
    mixer.Play(ConstantClip(-0.9f, 64, 2), 2.0f, 0.0f, false);
    const std::vector<float> out = Render(mixer, 64);
    // The limiter acts on the total, not on single voices: 3 * 0.9 * 1.3 = 3.51, less 0.9 * 2 =
    // 1.8, leaves 1.71 to be limited.
    const float expected = AudioMixer::Limit(3 * 0.9f * 1.3f - 0.9f * 2.0f);
    EXPECT_FLOAT_EQ(out[0], expected);
    EXPECT_GT(out[0], AudioMixer::kLimiterKnee);
    EXPECT_LE(PeakIn(out, 0, out.size()), 1.0f);
    EXPECT_GT(AudioMixer::Limit(0.9f), AudioMixer::Limit(0.85f));  // still rising just past the knee
    EXPECT_LT(AudioMixer::Limit(1.0f), 1.0f);
}

TEST(AudioMixer, MuteSilencesWhileVoicesKeepTheirPlace) {
    AudioMixer mixer;
    const VoiceId shortShot = mixer.Play(ConstantClip(0.5f, 50), 1.0f, 0.0f, false);
    const VoiceId loop = mixer.Play(ConstantClip(0.2f, 30), 1.0f, 0.0f, true);
    mixer.SetMuted(true);
    EXPECT_TRUE(mixer.Muted());
    // 100 frames outlast the 50-frame one-shot and take the 30-frame loop round three times:
    // muting zeroes the output but still moves voices on.
    const std::vector<float> muted = Render(mixer, 100);
    EXPECT_FLOAT_EQ(PeakIn(muted, 0, muted.size()), 0.0f);
    // The one-shot ran out while muted; the loop went on and is heard again on unmute.
    EXPECT_FALSE(mixer.IsPlaying(shortShot));
    EXPECT_TRUE(mixer.IsPlaying(loop));
    mixer.SetMuted(false);
    const std::vector<float> back = Render(mixer, 10);
    EXPECT_FLOAT_EQ(back[0], 0.2f);
}

TEST(AudioMixer, MasterVolumeScalesAndIsClamped) {
    AudioMixer mixer;
    mixer.Play(ConstantClip(0.5f, 10), 1.0f, 0.0f, true);
    struct Case {
        float set, expected;
    };
    // The volume is held to 0..1, and the getter returns the clamped value. Without the lower
    // bound, -1 would play the sound inverted instead of silent.
    for (const Case& c : {Case{0.5f, 0.5f}, Case{0.0f, 0.0f}, Case{7.0f, 1.0f}, Case{-1.0f, 0.0f}}) {
        mixer.SetMasterVolume(c.set);
        EXPECT_FLOAT_EQ(mixer.MasterVolume(), c.expected);
        EXPECT_FLOAT_EQ(Render(mixer, 1)[0], 0.5f * c.expected);
    }
}

TEST(AudioMixer, LoopKeepsProducingUntilStopped) {
    AudioMixer mixer;
    const VoiceId loop = mixer.Play(ConstantClip(0.3f, 37), 1.0f, 0.0f, true);
    // 37 does not divide 100, so the wrap falls elsewhere in each block: the loop stands at frame
    // 26 after the first and at 15 after the second. A gap at the seam would show as a sample
    // other than 0.3.
    for (int block = 0; block < 20; ++block) {
        const std::vector<float> out = Render(mixer, 100);
        for (float s : out) ASSERT_FLOAT_EQ(s, 0.3f) << "block " << block;
    }
    EXPECT_TRUE(mixer.IsPlaying(loop));
    mixer.Stop(loop);
    EXPECT_FALSE(mixer.IsPlaying(loop));
    EXPECT_FLOAT_EQ(PeakIn(Render(mixer, 100), 0, 200), 0.0f);
    mixer.Stop(loop);  // a stale id is harmless
    mixer.Stop(kNoVoice);
}

TEST(AudioMixer, FullMixerCutsTheOldestOneShotButNeverALoop) {
    AudioMixer mixer(3);
    const VoiceId loop = mixer.Play(ConstantClip(0.1f, 10), 1.0f, 0.0f, true);
    const VoiceId first = mixer.Play(ConstantClip(0.1f, 1000), 1.0f, 0.0f, false);
    const VoiceId second = mixer.Play(ConstantClip(0.1f, 1000), 1.0f, 0.0f, false);
    // All three slots are taken, so this Play cuts the oldest one-shot. The loop is older still
    // but is passed over.
    const VoiceId third = mixer.Play(ConstantClip(0.1f, 1000), 1.0f, 0.0f, false);
    EXPECT_EQ(mixer.ActiveVoices(), 3);
    EXPECT_TRUE(mixer.IsPlaying(loop));
    EXPECT_FALSE(mixer.IsPlaying(first));
    EXPECT_TRUE(mixer.IsPlaying(second));
    EXPECT_TRUE(mixer.IsPlaying(third));
    EXPECT_EQ(mixer.VoicesStolen(), 1u);

    // With only loops playing there is nothing to cut: the new sound is dropped.
    AudioMixer loops(2);
    loops.Play(ConstantClip(0.1f, 10), 1.0f, 0.0f, true);
    loops.Play(ConstantClip(0.1f, 10), 1.0f, 0.0f, true);
    EXPECT_EQ(loops.Play(ConstantClip(0.1f, 10), 1.0f, 0.0f, false), kNoVoice);
    EXPECT_EQ(loops.ActiveVoices(), 2);

    // Lowering the limit cuts one-shots first, then the oldest loops.
    mixer.SetVoiceLimit(1);
    EXPECT_EQ(mixer.ActiveVoices(), 1);
    EXPECT_TRUE(mixer.IsPlaying(third));
}

TEST(AudioMixer, EmptyClipStartsNothing) {
    AudioMixer mixer;
    EXPECT_EQ(mixer.Play(nullptr, 1.0f, 0.0f, false), kNoVoice);
    // An empty clip is refused even as a loop, which would have no frame to wrap back to.
    EXPECT_EQ(mixer.Play(MakeClip(AudioClip()), 1.0f, 0.0f, true), kNoVoice);
    EXPECT_EQ(mixer.ActiveVoices(), 0);
}

TEST(AudioMixer, PanLowersTheFarSideAndStereoClipsKeepTheirChannels) {
    struct Case {
        float pan, left, right;
    };
    // The near side keeps full gain and the far side is scaled by 1 - |pan|, so -0.5 leaves half
    // on the right. Pan 3 is treated as 1.
    for (const Case& c :
         {Case{0.0f, 1.0f, 1.0f}, Case{1.0f, 0.0f, 1.0f}, Case{-0.5f, 1.0f, 0.5f}, Case{3.0f, 0.0f, 1.0f}}) {
        AudioMixer mixer;
        mixer.Play(ConstantClip(0.5f, 4), 1.0f, c.pan, false);
        const std::vector<float> out = Render(mixer, 1);
        EXPECT_FLOAT_EQ(out[0], 0.5f * c.left) << "pan " << c.pan;
        EXPECT_FLOAT_EQ(out[1], 0.5f * c.right) << "pan " << c.pan;
    }
    AudioMixer mixer;
    mixer.Play(MakeClip(AudioClip("lr", 2, {0.1f, -0.4f, 0.2f, -0.3f})), 1.0f, 0.0f, false);
    EXPECT_EQ(Render(mixer, 2), (std::vector<float>{0.1f, -0.4f, 0.2f, -0.3f}));
}

TEST(AudioMixer, SetVoiceChangesGainPanAndMuteOfOneVoice) {
    AudioMixer mixer;
    const VoiceId a = mixer.Play(ConstantClip(0.2f, 100), 1.0f, 0.0f, true);
    const VoiceId b = mixer.Play(ConstantClip(0.1f, 100), 1.0f, 0.0f, true);
    // The first voice now gives 0.2 * 2 = 0.4 on the right only; the second adds 0.1 to both sides
    // until it is muted.
    mixer.SetVoice(a, 2.0f, 1.0f, false);
    std::vector<float> out = Render(mixer, 1);
    EXPECT_FLOAT_EQ(out[0], 0.1f);
    EXPECT_FLOAT_EQ(out[1], 0.5f);
    mixer.SetVoice(b, 1.0f, 0.0f, true);
    out = Render(mixer, 1);
    EXPECT_FLOAT_EQ(out[0], 0.0f);
    EXPECT_FLOAT_EQ(out[1], 0.4f);
    EXPECT_TRUE(mixer.IsPlaying(b));
}

TEST(AudioMixer, DeviceThreadAndMainThreadShareTheMixerSafely) {
    // The device's thread mixes while the game starts and stops sounds; the outcome must not
    // depend on how the two interleave.
    AudioMixer mixer(8);
    const VoiceId loop = mixer.Play(ConstantClip(0.1f, 64), 1.0f, 0.0f, true);
    std::atomic<bool> done{false};
    std::thread device([&] {
        std::vector<float> block(2 * 256);
        while (!done.load()) mixer.Mix(block.data(), 256);
    });
    // Use EXPECT, not ASSERT, in this loop: an early return would destroy a std::thread that was
    // not joined, which terminates the program. With one loop among eight voices there is a
    // one-shot to cut whenever the mixer is full, so the loop survives.
    for (int i = 0; i < 2000; ++i) {
        const VoiceId v = mixer.Play(ConstantClip(0.01f, 300), 1.0f, 0.0f, false);
        if (i % 3 == 0) mixer.Stop(v);
        EXPECT_LE(mixer.ActiveVoices(), 8);
    }
    // Must come before join, or the device thread would never leave its loop. The 400 frames
    // rendered afterwards outlast even a 300-frame one-shot started in the last pass.
    done = true;
    device.join();
    Render(mixer, 400);  // let the last one-shots run out
    EXPECT_EQ(mixer.ActiveVoices(), 1);
    EXPECT_TRUE(mixer.IsPlaying(loop));
}

}  // namespace
}  // namespace engine
