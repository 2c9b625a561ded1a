/*
 * Renders synth voices into mono float clips. Each Render sizes a zeroed buffer in frames, then
 * RenderVoice adds a voice at its delay: oscillator times Envelope times volume, then the optional
 * low-pass. Voices are summed without clamping, so layers may exceed full scale. Nothing is kept
 * between calls, and each voice builds its own noise source from its seed, so equal parameters
 * give equal clips.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr double kTwoPi = 6.283185307179586;

// Negative times count as zero; the rest round to the nearest frame, so 0.25 s is 11025 frames.
std::size_t SecondsToFrames(float seconds) {
    return static_cast<std::size_t>(std::lround(std::max(0.0f, seconds) * AudioClip::kSampleRate));
}

// Small deterministic generator: noise must sound the same on every run and machine.
class NoiseSource {
  public:
    // Shifts and xors can never leave a zero state, so seed 0 is swapped for a fixed nonzero one.
    explicit NoiseSource(std::uint32_t seed) : state_(seed == 0 ? 0x9E3779B9u : seed) {}
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // The top 24 bits fit a float exactly; the result lies in [-1, 1).
        return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
    }

  private:
    std::uint32_t state_;
};

// Adds the voice's first `frames` frames into out (the caller applies the delay).
void RenderVoice(const SynthParams& p, float* out, std::size_t frames) {
    // The sweep below divides by the duration.
    if (p.duration <= 0.0f) return;
    const double rate = AudioClip::kSampleRate;
    const double nyquist = rate * 0.5;
    // Both ends must stay above zero for the ratio and the power below to make sense.
    const double start = std::clamp(static_cast<double>(p.startFrequency), 0.01, nyquist);
    const double end = std::clamp(static_cast<double>(p.endFrequency), 0.01, nyquist);
    const double ratio = end / start;
    const double lowPassAlpha = p.lowPass > 0.0f ? 1.0 - std::exp(-kTwoPi * p.lowPass / rate) : 1.0;

    NoiseSource noise(p.seed);
    float noiseValue = noise.Next();
    double phase = 0.0;
    double filtered = 0.0;
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / rate;
        // Halfway through a sweep from 880 to 220 Hz the factor is 0.25 to the power 0.5, or 0.5,
        // giving 440 Hz.
        double frequency = start * std::pow(ratio, t / p.duration);
        // Depth is in semitones, twelve to the octave: a depth of 12 swings the pitch between half
        // and double.
        if (p.vibratoDepth > 0.0f && p.vibratoRate > 0.0f)
            frequency *= std::exp2(p.vibratoDepth / 12.0 * std::sin(kTwoPi * p.vibratoRate * t));

        double wave = 0.0;
        switch (p.waveform) {
            case Waveform::Sine:
                wave = std::sin(kTwoPi * phase);
                break;
            case Waveform::Square:
                wave = phase < 0.5 ? 1.0 : -1.0;
                break;
            case Waveform::Saw:
                wave = 2.0 * phase - 1.0;
                break;
            // Starts at zero and rises, like the sine, so a voice never begins with a click.
            case Waveform::Triangle:
                // Phase 0 gives 0, 0.25 gives 1 and 0.75 gives -1.
                wave = 1.0 - 4.0 * std::fabs(std::fmod(phase + 0.25, 1.0) - 0.5);
                break;
            case Waveform::Noise:
                wave = noiseValue;
                break;
        }

        // Kept because a phase that ends up lower than before is how the noise step below notices
        // a finished cycle.
        const double before = phase;
        phase += frequency / rate;
        phase -= std::floor(phase);
        // A new noise value every half cycle: the pitch of noise is its colour.
        if (p.waveform == Waveform::Noise &&
            (phase < before || (before < 0.5 && phase >= 0.5) || frequency / rate >= 0.5))
            noiseValue = noise.Next();

        double x = wave * Synth::Envelope(p, static_cast<float>(t)) * p.volume;
        if (p.lowPass > 0.0f) {
            filtered += lowPassAlpha * (x - filtered);
            x = filtered;
        }
        out[i] += static_cast<float>(x);
    }
}

}  // namespace

float Synth::Envelope(const SynthParams& p, float seconds) {
    if (seconds < 0.0f || seconds >= p.duration) return 0.0f;
    // Level without the release. Zero attack or decay never reaches its division, since t is not
    // below 0.
    auto held = [&](float t) {
        if (t < p.attack) return t / p.attack;
        t -= p.attack;
        if (t < p.decay) return 1.0f - (1.0f - p.sustain) * (t / p.decay);
        return p.sustain;
    };
    const float release = std::min(p.release, p.duration);
    const float releaseStart = p.duration - release;
    if (seconds < releaseStart || release <= 0.0f) return held(seconds);
    // Fades from whatever level was reached, even in mid-attack, so the release starts without a
    // jump. With duration 0.25 and release 0.05, the level at 0.225 s is half of that at 0.2 s.
    return held(releaseStart) * (1.0f - (seconds - releaseStart) / release);
}

AudioClip Synth::Render(const SynthParams& params, const std::string& name) {
    const std::size_t offset = SecondsToFrames(params.delay);
    const std::size_t frames = SecondsToFrames(params.duration);
    std::vector<float> samples(offset + frames, 0.0f);
    RenderVoice(params, samples.data() + offset, frames);
    return AudioClip(name, 1, std::move(samples));
}

AudioClip Synth::Render(const SynthPatch& patch) {
    std::size_t length = 0;
    // Delay and duration are rounded separately, exactly as in the rendering loop below; rounding
    // their sum could leave the buffer a frame too short.
    for (const SynthParams& v : patch.voices)
        length = std::max(length, SecondsToFrames(v.delay) + SecondsToFrames(v.duration));
    std::vector<float> samples(length, 0.0f);
    for (const SynthParams& v : patch.voices)
        RenderVoice(v, samples.data() + SecondsToFrames(v.delay), SecondsToFrames(v.duration));
    if (patch.volume != 1.0f)
        for (float& s : samples) s *= patch.volume;
    return AudioClip(patch.name, 1, std::move(samples));
}

}  // namespace engine
