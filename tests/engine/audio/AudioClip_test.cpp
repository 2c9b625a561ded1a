/*
 * Checks how audio clips hold samples as floats, count them in frames and load them from WAV
 * files. The first tests build clips in memory and cover conversion to and from 16-bit, clamping
 * and channel limits. The loading tests write real files into a temporary folder, through a small
 * WAV writer or as plain junk, and read them back through the loader. Failures there are judged by
 * the error text the loader fills in.
 */
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <stdexcept>

#include "tests/support/TempDir.h"

namespace engine {
namespace {

TEST(AudioClip, Int16ConvertsBothWays) {
    const std::vector<std::int16_t> pcm{0, 16384, -16384, 32767, -32768};
    const AudioClip clip = AudioClip::FromInt16("pcm", 1, pcm);
    EXPECT_EQ(clip.Frames(), 5u);
    // 16384 / 32768 = 0.5, the scale behind every expected level here.
    EXPECT_FLOAT_EQ(clip.Sample(1, 0), 0.5f);
    EXPECT_FLOAT_EQ(clip.Sample(4, 1), -1.0f);  // mono ignores the channel
    // The peak is by magnitude: -32768 gives exactly 1.0, while 32767 would reach only about
    // 0.99997.
    EXPECT_FLOAT_EQ(clip.Peak(), 1.0f);
    EXPECT_EQ(clip.ToInt16(), pcm);

    const AudioClip loud("loud", 1, {2.0f, -2.0f});
    // Out-of-range floats clamp to the 16-bit limits instead of wrapping round; the negative limit
    // lies one step further out.
    EXPECT_EQ(loud.ToInt16(), (std::vector<std::int16_t>{32767, -32768}));
}

TEST(AudioClip, StereoFramesAndChannelChecks) {
    const AudioClip stereo("lr", 2, {0.1f, 0.2f, 0.3f, 0.4f, 0.5f});  // the trailing half frame goes
    EXPECT_EQ(stereo.Channels(), 2);
    EXPECT_EQ(stereo.Frames(), 2u);
    EXPECT_FLOAT_EQ(stereo.Sample(1, 0), 0.3f);
    EXPECT_FLOAT_EQ(stereo.Sample(1, 1), 0.4f);
    // Duration counts frames, not samples: two frames, though four samples are kept.
    EXPECT_FLOAT_EQ(stereo.DurationSeconds(), 2.0f / AudioClip::kSampleRate);
    // Three samples would fill one whole three-channel frame, so it is the channel count that gets
    // refused.
    EXPECT_THROW(AudioClip("x", 3, {0.0f, 0.0f, 0.0f}), std::invalid_argument);
    EXPECT_TRUE(AudioClip().Empty());
}

// A 16-bit PCM WAV file with the given rate and channels.
void WriteWav(const std::string& path, int rate, int channels, const std::vector<std::int16_t>& samples) {
    std::ofstream f(path, std::ios::binary);
    // Writes the bytes in host order, which matches WAV's little-endian fields on a little-endian
    // machine.
    auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    const auto bytes = static_cast<std::uint32_t>(samples.size() * 2);
    f.write("RIFF", 4);
    // The RIFF size covers what follows it: 4 for "WAVE", 24 for the format chunk, 8 for the data
    // header, then the samples.
    u32(36 + bytes);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(static_cast<std::uint16_t>(channels));
    u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate * channels * 2));
    u16(static_cast<std::uint16_t>(channels * 2));
    u16(16);
    f.write("data", 4);
    u32(bytes);
    f.write(reinterpret_cast<const char*>(samples.data()), bytes);
}

TEST(AudioClip, LoadsWavFilesAtTheMixerRate) {
    testing_support::TempDir dir;
    const std::string same = dir.Str() + "/same.wav";
    WriteWav(same, 44100, 2, {8192, -8192, 16384, -16384});
    std::string error;
    const auto clip = AudioClip::LoadWav(same, &error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->Name(), "same.wav");
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_EQ(clip->Frames(), 2u);
    EXPECT_FLOAT_EQ(clip->Sample(1, 0), 0.5f);
    EXPECT_FLOAT_EQ(clip->Sample(1, 1), -0.5f);

    // Half the rate: about twice the frames, same level.
    const std::string half = dir.Str() + "/half.wav";
    // 2205 frames at 22050 Hz last 0.1 s, which is 4410 frames at 44100 Hz; 8192 / 32768 gives the
    // level 0.25.
    WriteWav(half, 22050, 1, std::vector<std::int16_t>(2205, 8192));
    const auto resampled = AudioClip::LoadWav(half, &error);
    ASSERT_TRUE(resampled) << error;
    EXPECT_EQ(resampled->Channels(), 1);
    EXPECT_NEAR(static_cast<double>(resampled->Frames()), 4410.0, 20.0);
    EXPECT_NEAR(resampled->Sample(resampled->Frames() / 2, 0), 0.25f, 0.01f);
}

TEST(AudioClip, BadWavFilesReportThePath) {
    testing_support::TempDir dir;
    const std::string junk = dir.Str() + "/junk.wav";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // loader opens it.
    std::ofstream(junk) << "not a wave";
    std::string error;
    EXPECT_FALSE(AudioClip::LoadWav(junk, &error));
    // rfind returning 0 means the message starts with the path.
    EXPECT_EQ(error.rfind(junk + ": ", 0), 0u) << error;
    EXPECT_FALSE(AudioClip::LoadWav(dir.Str() + "/missing.wav", &error));
    EXPECT_NE(error.find("missing.wav"), std::string::npos);
}

}  // namespace
}  // namespace engine
