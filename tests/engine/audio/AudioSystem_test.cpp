/*
 * Exercises the layer above the mixer: choosing a device, placing sounds around a listener, and
 * driving voices from AudioSource components. Most tests use the null device, where samples are
 * pulled by hand with MixForTests or, with advanceNullDeviceEachFrame, mixed by the engine's
 * frames and kept in CapturedOutput. Changes to a playing source, or to the listener's transform,
 * reach the system when a frame runs, which is why tests change a field, call RunFrames(1) and
 * only then mix. Device and spatial tests construct the system alone; component tests get it from
 * an engine through a fixture.
 */
#include "engine/audio/AudioSystem.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "tests/engine/audio/AudioTestSupport.h"
#include "tests/support/QuietLog.h"

namespace engine {
namespace {

using audio_tests::At;
using audio_tests::ConstantClip;
using audio_tests::LogLines;
using audio_tests::PeakIn;
using audio_tests::ScopedEnv;

// The device tests log on purpose; keep stderr for gtest's own report.
const auto* const quietLog = ::testing::AddGlobalTestEnvironment(new test_support::QuietLog);

// With advanceEachFrame false, running engine frames does not consume audio, so a test decides
// exactly how many frames of a clip have been played. With true, each engine frame mixes the time
// it lasted.
AudioSystemOptions NullDevice(bool advanceEachFrame = false) {
    AudioSystemOptions o;
    o.openDevice = false;
    o.advanceNullDeviceEachFrame = advanceEachFrame;
    return o;
}

TEST(AudioSystemDevice, OpensTheDummyDriverOrFallsBackToNullWithoutFailing) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    // Subscribed before the system is constructed, because the line about the device is written
    // during construction and LogLines only holds what arrives while it is alive.
    LogLines log;
    {
        AudioSystem audio;
        // Either way sounds are accepted and tracked; only the null device hands out samples.
        const VoiceId v = audio.PlayOneShot(ConstantClip(0.5f, 44100), Vector3(0.0f), 1.0f);
        EXPECT_NE(v, kNoVoice);
        // Whether the dummy driver can be opened depends on the SDL at hand, so both outcomes are
        // accepted. On SDL the device takes the samples and MixForTests returns nothing; on the
        // null device 16 frames come back as 32 samples.
        if (audio.DeviceKind() == AudioDeviceKind::Sdl) {
            EXPECT_TRUE(audio.MixForTests(16).empty());
            EXPECT_EQ(log.Containing("Audio: playing through SDL driver dummy").size(), 1u);
        } else {
            EXPECT_EQ(audio.MixForTests(16).size(), 32u);
            EXPECT_EQ(log.Containing("running muted on the null device").size(), 1u);
        }
    }
    // Counted after the inner scope has destroyed the system, so a line written at shutdown would
    // be caught too.
    EXPECT_EQ(log.Containing("Audio:").size(), 1u) << "one line about the device, nothing more";
}

TEST(AudioSystemDevice, WithoutASoundCardItRunsOnTheNullDevice) {
    // A driver name SDL does not know makes opening fail even on a machine that has a sound card.
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    LogLines log;
    AudioSystem audio;
    EXPECT_EQ(audio.DeviceKind(), AudioDeviceKind::Null);
    // ASSERT, because the next line indexes the first entry of this list.
    ASSERT_EQ(log.Containing("Audio:").size(), 1u);
    EXPECT_NE(log.Containing("Audio:")[0].find("running muted on the null device"), std::string::npos);
    audio.PlayOneShot(ConstantClip(0.25f, 8), 1.0f);
    EXPECT_FLOAT_EQ(audio.MixForTests(8)[0], 0.25f);
}

TEST(AudioSystemDevice, HeadlessRunsSkipTheDevice) {
    LogLines log;
    AudioSystem audio(NullDevice());
    EXPECT_EQ(audio.DeviceKind(), AudioDeviceKind::Null);
    EXPECT_EQ(log.Containing("Audio: no sound device (not requested)").size(), 1u);
}

TEST(AudioSystem, SpatializeAttenuatesWithDistanceAndPansToTheListenersSides) {
    // Past 2 units the gain is 2 / distance: 4 units give 0.5, 8 give 0.25, and from 60 on it
    // stays at 2 / 60. Pan is half the sideways part of the direction, so fully right gives 0.5
    // and the diagonal (1, 0, 1) gives 0.5 * 0.7071 = 0.3536. At the listener itself there is no
    // direction, and pan must come out as 0.
    AudioSystem audio(NullDevice());  // defaults: full up to 2 units, held from 60, half pan
    struct Case {
        Vector3 position;
        float gain, pan;
    };
    const Case cases[] = {
        {Vector3(0.0f), 1.0f, 0.0f},                        // at the listener: full presence
        {Vector3(1.0f, 0.0f, 1.0f), 1.0f, 0.3536f},         // inside the full-loudness radius
        {Vector3(4.0f, 0.0f, 0.0f), 0.5f, 0.5f},            // right
        {Vector3(-4.0f, 0.0f, 0.0f), 0.5f, -0.5f},          // left
        {Vector3(0.0f, 0.0f, 8.0f), 0.25f, 0.0f},           // straight ahead
        {Vector3(0.0f, 0.0f, 600.0f), 2.0f / 60.0f, 0.0f},  // held at the far limit
    };
    for (const Case& c : cases) {
        const SpatialMix mix = audio.Spatialize(c.position);
        EXPECT_NEAR(mix.gain, c.gain, 1e-4f) << c.position.x << "," << c.position.z;
        EXPECT_NEAR(mix.pan, c.pan, 1e-4f) << c.position.x << "," << c.position.z;
    }
    // The listener's pose counts: turned 90 degrees right, its right side is world -z.
    audio.SetListener(Vector3(10.0f, 0.0f, 0.0f), Euler(0.0f, 90.0f, 0.0f));
    // Relative to the listener this is (0, 0, -4): behind it in its default pose, but directly to
    // its right after the turn. Hence the same gain and pan as the point 4 units to the right
    // above.
    const SpatialMix behind = audio.Spatialize(Vector3(10.0f, 0.0f, -4.0f));
    EXPECT_NEAR(behind.gain, 0.5f, 1e-4f);
    EXPECT_NEAR(behind.pan, 0.5f, 1e-4f);
}

TEST(AudioSystem, OneShotsAtTheListenerSumAtTheirVolumeFactors) {
    AudioSystem audio(NullDevice());
    audio.SetListener(Vector3(3.0f, 1.0f, 5.0f), kIdentity);
    audio.PlayOneShot(ConstantClip(0.2f, 100), Vector3(3.0f, 1.0f, 5.0f), 1.3f);
    audio.PlayOneShot(ConstantClip(0.1f, 100), audio.ListenerPosition(), 0.5f);
    // Both sounds sit at the listener, so only the volume factors count: 0.26 + 0.05 = 0.31.
    // Mixing all 100 frames also ends them, which leaves the next sound to be measured alone.
    const std::vector<float> out = audio.MixForTests(100);
    EXPECT_FLOAT_EQ(out[0], 0.2f * 1.3f + 0.1f * 0.5f);
    EXPECT_FLOAT_EQ(out[1], out[0]);

    // The same sound away to the right is quieter overall and louder on the right.
    audio.PlayOneShot(ConstantClip(0.2f, 100), Vector3(11.0f, 1.0f, 5.0f), 1.0f);
    const std::vector<float> far = audio.MixForTests(1);
    // The sound is 8 units to the right, so gain is 2 / 8 = 0.25 and pan 0.5: the right side gets
    // 0.05 and the left half of that.
    EXPECT_FLOAT_EQ(far[1], 0.2f * 0.25f);
    EXPECT_FLOAT_EQ(far[0], 0.2f * 0.25f * 0.5f);
}

TEST(AudioSystem, MuteAndVolumeApplyToEverything) {
    AudioSystem audio(NullDevice());
    const VoiceId loop = audio.StartVoice(ConstantClip(0.4f, 10), true, 1.0f, false, Vector3(0.0f));
    audio.PlayOneShot(ConstantClip(0.4f, 1000), 1.0f);
    audio.SetMuted(true);
    EXPECT_TRUE(audio.Muted());
    // Half of the 1000-frame one-shot passes while muted, so both voices still count and both are
    // heard in the mix after unmuting.
    const std::vector<float> silent = audio.MixForTests(500);
    EXPECT_FLOAT_EQ(PeakIn(silent, 0, silent.size()), 0.0f);
    EXPECT_EQ(audio.ActiveVoices(), 2);
    audio.SetMuted(false);
    audio.SetVolume(0.5f);
    EXPECT_FLOAT_EQ(audio.Volume(), 0.5f);
    EXPECT_FLOAT_EQ(audio.MixForTests(1)[0], 0.4f);  // (0.4 + 0.4) * 0.5
    audio.StopAll();
    EXPECT_FALSE(audio.IsPlaying(loop));
    EXPECT_EQ(audio.ActiveVoices(), 0);
}

TEST(AudioSystem, VoiceLimitComesFromTheOptions) {
    AudioSystemOptions o = NullDevice();
    o.voiceLimit = 2;
    AudioSystem audio(o);
    const VoiceId a = audio.PlayOneShot(ConstantClip(0.1f, 100), 1.0f);
    audio.PlayOneShot(ConstantClip(0.1f, 100), 1.0f);
    audio.PlayOneShot(ConstantClip(0.1f, 100), 1.0f);
    EXPECT_EQ(audio.ActiveVoices(), 2);
    EXPECT_FALSE(audio.IsPlaying(a));
    // Two voices of 0.1 remain: the third sound cut the first one instead of being dropped or
    // played on top.
    EXPECT_FLOAT_EQ(audio.MixForTests(1)[0], 0.2f);
}

// An engine with the audio system on the null device.
class AudioScene : public ::testing::Test {
  protected:
    explicit AudioScene(bool advanceEachFrame = false)
        : audio(engine.AddSystem<AudioSystem>(NullDevice(advanceEachFrame))) {}
    // Must stay declared before the reference below: members are initialised in declaration order,
    // and audio is bound by calling AddSystem on this engine.
    Engine engine;
    AudioSystem& audio;
};

// Here running frames is enough to play sounds to their end, and the result is read from the
// capture instead of MixForTests.
class AudioNullDeviceFrames : public AudioScene {
  protected:
    AudioNullDeviceFrames() : AudioScene(true) {}
};

TEST_F(AudioNullDeviceFrames, EachFrameMixesItsRealTimeSoOneShotsEnd) {
    EXPECT_EQ(AudioSystem::Current(), &audio);
    // At(0.1) is 4410 frames, and ten engine frames of 735 make 7350. The clip therefore fills
    // samples 0 to 8819 of the capture and the rest is silence.
    const VoiceId v = audio.PlayOneShot(ConstantClip(0.5f, At(0.1)), 1.0f);
    engine.RunFrames(10);  // 10 frames of 1/60 s: 7350 stereo frames
    EXPECT_FALSE(audio.IsPlaying(v));
    const std::vector<float>& captured = audio.CapturedOutput();
    ASSERT_EQ(captured.size(), 2u * 7350u);
    EXPECT_FLOAT_EQ(PeakIn(captured, 0, 2 * At(0.1)), 0.5f);
    EXPECT_FLOAT_EQ(captured[2 * At(0.1) - 1], 0.5f);
    EXPECT_FLOAT_EQ(PeakIn(captured, 2 * At(0.1), captured.size()), 0.0f);

    // The capture keeps only the latest second.
    engine.RunFrames(70);
    EXPECT_EQ(audio.CapturedOutput().size(), 2u * AudioClip::kSampleRate);
}

// The capture is kept as a ring; what it hands out is still the latest second, oldest first, at
// every moment it is asked for (here before, at and well after the first wrap).
TEST_F(AudioNullDeviceFrames, TheCaptureIsTheLatestSecondInOrderAfterItWraps) {
    const std::size_t second = AudioClip::kSampleRate;  // 735 stereo frames per 1/60 s frame
    audio.PlayOneShot(ConstantClip(0.5f, At(1.2)), 1.0f);
    struct Row {
        int frames;            // run in total
        std::size_t size;      // stereo frames captured
        std::size_t loudEnd;   // the clip's last frame + 1, counted in the capture
    };
    // For the third row, 66150 frames have been mixed and the oldest 22050 dropped. The clip ends
    // at At(1.2) = 52920, so its end lies at 52920 - 22050 = 30870 in the capture. In the last row
    // the window starts at 66150, past the clip.
    const Row rows[] = {
        {30, 22050, 22050},                        // half a second: all of it, all loud
        {60, second, second},                      // exactly one second
        {90, second, At(1.2) - (66150 - second)},  // 1.5 s: 0.5..1.5 s kept, the clip ends at 1.2 s
        {150, second, 0},                          // 2.5 s: the clip is out of the window
    };
    int ran = 0;
    for (const Row& row : rows) {
        // The counts in the rows are totals, so only the difference is run: 30, 30, 30 and then 60
        // frames.
        engine.RunFrames(row.frames - ran);
        ran = row.frames;
        const std::vector<float>& captured = audio.CapturedOutput();
        ASSERT_EQ(captured.size(), 2 * row.size) << row.frames;
        if (row.loudEnd > 0) {
            const auto loudEnd = captured.begin() + static_cast<std::ptrdiff_t>(2 * row.loudEnd);
            // Every sample is compared, since a peak alone would not notice a gap or a silent
            // stretch where the ring's two ends are joined.
            EXPECT_TRUE(std::all_of(captured.begin(), loudEnd, [](float v) { return v == 0.5f; })) << row.frames;
        }
        EXPECT_FLOAT_EQ(PeakIn(captured, 2 * row.loudEnd, captured.size()), 0.0f) << row.frames;
    }
}

// An engine by itself does not provide a system. When earlier tests ran in the same process, this
// also shows that their systems are no longer current once destroyed.
TEST(AudioSystemCurrent, IsMissingWithoutAnEngineOrSystem) {
    EXPECT_EQ(AudioSystem::Current(), nullptr);
    Engine engine;
    EXPECT_EQ(AudioSystem::Current(), nullptr);
}

class AudioSourceTest : public AudioScene {
  protected:
    // The source is handed back idle: a test sets volume, mute or spatial as it needs and calls
    // Play itself.
    AudioSource& MakeSource(ClipRef clip, bool loop) {
        Object& o = CreateObject("source");
        AudioSource& s = o.AddComponent<AudioSource>();
        s.clip = std::move(clip);
        s.loop = loop;
        return s;
    }
};

TEST_F(AudioSourceTest, LoopingSourceKeepsProducingAndStopEndsIt) {
    AudioSource& walk = MakeSource(ConstantClip(0.3f, 441), true);
    EXPECT_FALSE(walk.IsPlaying());
    walk.volume = 0.5f;
    walk.Play();
    EXPECT_TRUE(walk.IsPlaying());
    // Blocks of 1000 frames span the 441-frame clip more than twice. The last sample is checked
    // besides the peak, because one loud sample would satisfy the peak even if the loop had
    // stopped.
    for (int i = 0; i < 10; ++i) {
        engine.RunFrames(1);
        const std::vector<float> out = audio.MixForTests(1000);
        EXPECT_FLOAT_EQ(PeakIn(out, 0, out.size()), 0.15f);
        EXPECT_FLOAT_EQ(out[out.size() - 1], 0.15f);
    }
    EXPECT_TRUE(walk.IsPlaying());
    walk.Stop();
    EXPECT_FALSE(walk.IsPlaying());
    EXPECT_FLOAT_EQ(PeakIn(audio.MixForTests(1000), 0, 2000), 0.0f);
    walk.Stop();  // stopping twice is fine
}

TEST_F(AudioSourceTest, PlayRestartsInsteadOfLayering) {
    AudioSource& whoosh = MakeSource(ConstantClip(0.2f, 100), true);
    whoosh.Play();
    // A second voice on top of the first would double the output to 0.4 and leave a loop that the
    // source no longer tracks.
    whoosh.Play();
    EXPECT_EQ(audio.ActiveVoices(), 1);
    EXPECT_FLOAT_EQ(audio.MixForTests(1)[0], 0.2f);
}

TEST_F(AudioSourceTest, OneShotSourceStopsPlayingAtTheEndOfItsClip) {
    AudioSource& s = MakeSource(ConstantClip(0.2f, 100), false);
    s.Play();
    // 99 + 1 frames meet the clip's length exactly: the source still plays with one frame left and
    // reports its end as soon as that frame is mixed, with no engine frame in between.
    audio.MixForTests(99);
    EXPECT_TRUE(s.IsPlaying());
    audio.MixForTests(1);
    EXPECT_FALSE(s.IsPlaying());
}

TEST_F(AudioSourceTest, VolumeAndMuteChangesApplyAfterTheFrame) {
    AudioSource& s = MakeSource(ConstantClip(0.4f, 100), true);
    s.Play();
    s.volume = 0.25f;
    // The voice keeps the volume it was started with until a frame runs; only then does the output
    // drop to 0.4 * 0.25 = 0.1.
    EXPECT_FLOAT_EQ(audio.MixForTests(1)[0], 0.4f);
    engine.RunFrames(1);
    EXPECT_FLOAT_EQ(audio.MixForTests(1)[0], 0.1f);
    s.mute = true;
    engine.RunFrames(1);
    EXPECT_FLOAT_EQ(audio.MixForTests(1)[0], 0.0f);
    EXPECT_TRUE(s.IsPlaying());
}

TEST_F(AudioSourceTest, MutedSourceStartsSilent) {
    AudioSource& s = MakeSource(ConstantClip(0.4f, 100), true);
    // Set before Play, so the voice starts out muted without waiting for a frame. Otherwise the
    // sound would be heard until the next one.
    s.mute = true;
    s.Play();
    EXPECT_TRUE(s.IsPlaying());
    EXPECT_FLOAT_EQ(audio.MixForTests(1)[0], 0.0f);
}

TEST_F(AudioSourceTest, PlayOnEnableFollowsTheObjectsActivation) {
    Object& o = CreateObject("footsteps");
    // Deactivated before the source is added, so clip, loop and playOnEnable are all in place when
    // the object is first activated.
    o.SetActive(false);
    AudioSource& s = o.AddComponent<AudioSource>();
    s.clip = ConstantClip(0.3f, 50);
    s.loop = true;
    s.playOnEnable = true;
    s.Play();  // inactive: nothing starts
    EXPECT_FALSE(s.IsPlaying());

    o.SetActive(true);
    EXPECT_TRUE(s.IsPlaying());
    // Deactivation ends the voice at once, with no frame needed. Reactivation starts it again
    // because playOnEnable is set.
    o.SetActive(false);
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_EQ(audio.ActiveVoices(), 0);
    o.SetActive(true);
    EXPECT_TRUE(s.IsPlaying());

    Destroy(&o);
    engine.RunFrames(1);
    EXPECT_EQ(audio.ActiveVoices(), 0) << "a destroyed source leaves no voice behind";
}

TEST_F(AudioSourceTest, SpatialSourceFollowsItsObject) {
    AudioSource& s = MakeSource(ConstantClip(0.4f, 100), true);
    s.spatial = true;
    s.GetTransform().SetPosition(Vector3(4.0f, 0.0f, 0.0f));
    s.Play();
    std::vector<float> out = audio.MixForTests(1);
    // At 4 units to the right, gain and pan are both 0.5: 0.2 on the right and 0.1 on the left.
    // Moving the object is heard only after the next frame.
    EXPECT_FLOAT_EQ(out[0], 0.4f * 0.5f * 0.5f);
    EXPECT_FLOAT_EQ(out[1], 0.4f * 0.5f);
    s.GetTransform().SetPosition(Vector3(0.0f));
    engine.RunFrames(1);
    out = audio.MixForTests(1);
    EXPECT_FLOAT_EQ(out[0], 0.4f);
    EXPECT_FLOAT_EQ(out[1], 0.4f);
}

TEST_F(AudioSourceTest, ListenerHandsItsPoseToTheSystem) {
    Object& camera = CreateObject("camera");
    camera.transform.SetPositionAndRotation(Vector3(0.0f, 5.0f, -7.0f), Euler(20.0f, 0.0f, 0.0f));
    camera.AddComponent<AudioListener>();
    // Adding the component is enough to pass on the pose; later moves need a frame. Only the
    // position changes below, so the 20 degree pitch must survive.
    EXPECT_EQ(audio.ListenerPosition(), Vector3(0.0f, 5.0f, -7.0f));
    camera.transform.SetPosition(Vector3(1.0f, 2.0f, 3.0f));
    engine.RunFrames(1);
    EXPECT_EQ(audio.ListenerPosition(), Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_NEAR(EulerAngles(audio.ListenerRotation()).x, 20.0f, 1e-3f);
}

TEST(AudioSourceWithoutSystem, DoesNothing) {
    Engine engine;
    Object& o = CreateObject("mute");
    AudioSource& s = o.AddComponent<AudioSource>();
    s.clip = ConstantClip(0.3f, 50);
    // Without an audio system Play must be a quiet no-op, and running a frame with such a source
    // in the scene must work as well.
    s.Play();
    EXPECT_FALSE(s.IsPlaying());
    engine.RunFrames(1);
}

}  // namespace
}  // namespace engine
