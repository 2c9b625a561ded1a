/*
 * Renders short synthesized sounds from parameter sets and judges them by measuring the samples,
 * not by comparing them with stored audio. Most tests take one steady half-second tone, change the
 * fields they care about, render it, and then look at peaks or zero crossings inside windows given
 * in seconds, which At turns into frame positions. Envelope is also called on its own, so the
 * level formula and the rendered samples are checked separately. The patch test adds voices with
 * delays, whose samples are summed on one timeline and scaled by the patch volume.
 */
#include "engine/audio/Synth.h"

#include <gtest/gtest.h>

#include "tests/engine/audio/AudioTestSupport.h"

namespace engine {
namespace {

using audio_tests::At;
using audio_tests::PeakIn;
using audio_tests::ZeroCrossings;

// A steady tone: no envelope edges, 441 Hz is exactly 100 frames per cycle.
SynthParams Steady(Waveform wave, float volume) {
    // Equal start and end frequencies mean no sweep, and zero attack, decay and release leave no
    // ramps. Fields not set here keep their defaults, so each test changes only what it is about.
    SynthParams p;
    p.waveform = wave;
    p.startFrequency = p.endFrequency = 441.0f;
    p.duration = 0.5f;
    p.attack = p.decay = p.release = 0.0f;
    p.volume = volume;
    return p;
}

TEST(Synth, EveryWaveformFillsItsDurationAndPeaksAtItsVolume) {
    struct Case {
        Waveform wave;
        float minPeak;  // noise reaches near, not exactly, full scale
    };
    // A square wave sits at full level on its samples, so its lower bound is the volume itself;
    // 0.599 leaves the other tones a little room for rounding.
    for (const Case& c :
         {Case{Waveform::Sine, 0.599f}, Case{Waveform::Square, 0.6f}, Case{Waveform::Saw, 0.599f},
          Case{Waveform::Triangle, 0.599f}, Case{Waveform::Noise, 0.5f}}) {
        const AudioClip clip = Synth::Render(Steady(c.wave, 0.6f), "tone");
        SCOPED_TRACE(static_cast<int>(c.wave));
        EXPECT_EQ(clip.Channels(), 1);
        EXPECT_EQ(clip.Frames(), At(0.5));
        EXPECT_FLOAT_EQ(clip.DurationSeconds(), 0.5f);
        EXPECT_GE(clip.Peak(), c.minPeak);
        EXPECT_LE(clip.Peak(), 0.6f + 1e-5f);
    }
}

TEST(Synth, EnvelopeRisesDecaysHoldsAndReleases) {
    SynthParams p = Steady(Waveform::Square, 1.0f);  // a square wave's peak is the envelope itself
    // The envelope rises until 0.1 s, falls to the sustain level by 0.2 s, holds until 0.8 s and
    // reaches zero at 1.0 s.
    p.duration = 1.0f;
    p.attack = 0.1f;
    p.decay = 0.1f;
    p.sustain = 0.5f;
    p.release = 0.2f;

    struct Point {
        float seconds;
        float level;
    };
    // The points hit both the corners and the middles of the ramps. At 0.15 s the decay from 1.0
    // to 0.5 is half done, giving 0.75; at 0.9 s the release from 0.5 is half done, giving 0.25. A
    // time before the start must read as silence.
    for (const Point& pt : {Point{-0.1f, 0.0f}, Point{0.0f, 0.0f}, Point{0.05f, 0.5f}, Point{0.1f, 1.0f},
                            Point{0.15f, 0.75f}, Point{0.5f, 0.5f}, Point{0.9f, 0.25f}, Point{1.0f, 0.0f}})
        EXPECT_NEAR(Synth::Envelope(p, pt.seconds), pt.level, 1e-4f) << "at " << pt.seconds << " s";

    const std::vector<float> s = Synth::Render(p).Samples();
    EXPECT_LT(PeakIn(s, 0, At(0.01)), 0.11f);                   // still rising
    EXPECT_NEAR(PeakIn(s, At(0.095), At(0.105)), 1.0f, 0.01f);  // top of the attack
    EXPECT_NEAR(PeakIn(s, At(0.4), At(0.5)), 0.5f, 0.001f);     // sustain
    EXPECT_NEAR(PeakIn(s, At(0.9), At(0.905)), 0.25f, 0.001f);  // half way through the release
    EXPECT_LT(PeakIn(s, At(0.995), At(1.0)), 0.03f);            // faded out
}

TEST(Synth, ReleaseLongerThanTheSoundStartsFromTheBeginning) {
    SynthParams p = Steady(Waveform::Square, 1.0f);
    // The release is cut to the 0.2 s the sound lasts, so 0.1 s is half way down. Counting a full
    // second back from the end would give only 0.2 at time zero.
    p.duration = 0.2f;
    p.release = 1.0f;
    EXPECT_NEAR(Synth::Envelope(p, 0.0f), 1.0f, 1e-5f);
    EXPECT_NEAR(Synth::Envelope(p, 0.1f), 0.5f, 1e-5f);
}

TEST(Synth, PitchSweepsInTheGivenDirection) {
    struct Case {
        float start, end;
    };
    for (const Case& c : {Case{200.0f, 2000.0f}, Case{2000.0f, 200.0f}, Case{441.0f, 441.0f}}) {
        SynthParams p = Steady(Waveform::Sine, 1.0f);
        p.startFrequency = c.start;
        p.endFrequency = c.end;
        p.duration = 1.0f;
        const std::vector<float> s = Synth::Render(p).Samples();
        // The sweep is exponential over the one second: f(t) = start * (end / start)^t, and a sine
        // crosses zero twice per cycle, so a window holds 2 * (integral of f) crossings.
        auto expected = [&](double from, double to) {
            // For 200 to 2000 Hz k is about 2.303, which gives about 45 crossings in the first
            // tenth of a second and about 357 in the last.
            const double k = std::log(static_cast<double>(c.end) / c.start);
            // Equal frequencies make k exactly zero, and the general formula would then divide
            // zero by zero.
            if (k == 0.0) return 2.0 * c.start * (to - from);
            return 2.0 * c.start * (std::exp(k * to) - std::exp(k * from)) / k;
        };
        SCOPED_TRACE(std::to_string(c.start) + " -> " + std::to_string(c.end));
        const int first = ZeroCrossings(s, 0, At(0.1));
        const int last = ZeroCrossings(s, At(0.9), At(1.0));
        EXPECT_NEAR(first, expected(0.0, 0.1), 2.0);
        EXPECT_NEAR(last, expected(0.9, 1.0), 2.0);
        // A tenfold sweep makes the two windows differ by 10^0.9, about 7.9 times, so a factor of
        // 5 proves the direction with room to spare.
        if (c.end > c.start) {
            EXPECT_GT(last, 5 * first);
        }
        if (c.end < c.start) {
            EXPECT_LT(5 * last, first);
        }
    }
}

TEST(Synth, VibratoWobblesThePitch) {
    // Returns the highest crossing count of any 0.05 s window divided by the lowest. At 2 Hz one
    // wobble lasts ten windows, so some fall near the top of the pitch and some near the bottom.
    auto spread = [](float depth) {
        SynthParams p = Steady(Waveform::Sine, 1.0f);
        p.duration = 1.0f;
        p.vibratoDepth = depth;
        p.vibratoRate = 2.0f;
        const std::vector<float> s = Synth::Render(p).Samples();
        int lo = 1 << 30, hi = 0;
        for (double t = 0.0; t < 0.95; t += 0.05) {
            const int n = ZeroCrossings(s, At(t), At(t + 0.05));
            lo = std::min(lo, n);
            hi = std::max(hi, n);
        }
        return static_cast<double>(hi) / lo;
    };
    // An unmodulated 441 Hz tone has about 44.1 crossings per window, so counts differ only by
    // where the window edges fall.
    EXPECT_LT(spread(0.0f), 1.1);
    EXPECT_GT(spread(7.0f), 1.8);  // +-7 semitones: the pitch spans more than an octave
}

TEST(Synth, LowPassTakesTheEdgeOffABrightTone) {
    SynthParams p = Steady(Waveform::Square, 1.0f);
    p.startFrequency = p.endFrequency = 4410.0f;  // 10 frames a cycle: no aliasing below the cutoff
    const float open = Synth::Render(p).Peak();
    p.lowPass = 200.0f;
    const std::vector<float> s = Synth::Render(p).Samples();
    const float filtered = PeakIn(s, At(0.05), s.size());  // past the filter's settling
    EXPECT_FLOAT_EQ(open, 1.0f);
    EXPECT_LT(filtered, 0.1f);
    // The upper bound alone would also pass for a silent clip.
    EXPECT_GT(filtered, 0.0f);
}

TEST(Synth, NoiseRepeatsForASeedAndDiffersAcrossSeeds) {
    SynthParams p = Steady(Waveform::Noise, 1.0f);
    p.startFrequency = p.endFrequency = 22050.0f;
    const std::vector<float> a = Synth::Render(p).Samples();
    const std::vector<float> b = Synth::Render(p).Samples();
    // The seed is the one field changed before the third render, so a difference from the first
    // comes from it alone.
    p.seed = 2;
    const std::vector<float> c = Synth::Render(p).Samples();
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    // White noise at the top rate: about every other sample changes sign.
    EXPECT_GT(ZeroCrossings(a, 0, a.size()), static_cast<int>(a.size() / 3));
}

TEST(Synth, PatchLayersDelayedVoicesAndScalesTheSum) {
    SynthPatch patch;
    patch.name = "layered";
    SynthParams low = Steady(Waveform::Square, 0.25f);
    // The low voice covers 0 to 0.25 s and the high one 0.3 to 0.5 s. The clip lasts until the
    // latest voice ends, hence 0.5 s.
    low.duration = 0.25f;
    SynthParams high = Steady(Waveform::Square, 0.5f);
    high.delay = 0.3f;
    high.duration = 0.2f;
    patch.voices = {low, high};

    const AudioClip clip = Synth::Render(patch);
    const std::vector<float>& s = clip.Samples();
    EXPECT_EQ(clip.Name(), "layered");
    EXPECT_EQ(clip.Frames(), At(0.5));
    EXPECT_FLOAT_EQ(PeakIn(s, 0, At(0.25)), 0.25f);
    EXPECT_FLOAT_EQ(PeakIn(s, At(0.25), At(0.3)), 0.0f);  // the gap between the voices
    EXPECT_FLOAT_EQ(PeakIn(s, At(0.3), At(0.5)), 0.5f);

    // Overlapping voices add up sample by sample.
    patch.voices[1].delay = 0.0f;
    const std::vector<float> both = Synth::Render(patch).Samples();
    const std::vector<float> lowOnly = Synth::Render(patch.voices[0]).Samples();
    const std::vector<float> highOnly = Synth::Render(patch.voices[1]).Samples();
    // All three positions lie before 0.2 s, where the shorter high voice ends, so both voices are
    // still sounding.
    for (std::size_t i : {std::size_t{10}, At(0.1), At(0.19)})
        EXPECT_FLOAT_EQ(both[i], lowOnly[i] + highOnly[i]);

    patch.volume = 0.5f;
    // The voices share frequency and start, so their peaks coincide: (0.25 + 0.5) * 0.5 = 0.375.
    EXPECT_FLOAT_EQ(Synth::Render(patch).Peak(), 0.375f);
}

TEST(Synth, SingleVoiceDelayBecomesLeadingSilence) {
    SynthParams p = Steady(Waveform::Square, 1.0f);
    p.delay = 0.1f;
    p.duration = 0.1f;
    const AudioClip clip = Synth::Render(p);
    EXPECT_EQ(clip.Frames(), At(0.2));
    EXPECT_FLOAT_EQ(PeakIn(clip.Samples(), 0, At(0.1)), 0.0f);
    EXPECT_FLOAT_EQ(PeakIn(clip.Samples(), At(0.1), At(0.2)), 1.0f);
}

}  // namespace
}  // namespace engine
