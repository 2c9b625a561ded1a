#pragma once
// The procedural synth that makes every sound of the game at start-up: no recorded audio ships.
// A voice is one oscillator with a pitch sweep, an ADSR envelope, vibrato and a low-pass; a patch
// layers several voices (each with its own start delay) into one mono clip.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

enum class Waveform { Sine, Square, Saw, Triangle, Noise };

// One voice. Times are seconds of audio, frequencies Hz.
struct SynthParams {
    Waveform waveform = Waveform::Sine;
    // Pitch at the start and at the end; the sweep is exponential (even steps in musical pitch).
    // For noise the pitch is how often a new random value is drawn (twice per cycle).
    float startFrequency = 440.0f;
    float endFrequency = 440.0f;
    // Total length, release included.
    float duration = 0.25f;
    // Envelope: rise to full over attack, fall to the sustain level (0..1) over decay, hold, and
    // fade to silence over the last `release` seconds of the duration.
    float attack = 0.005f;
    float decay = 0.0f;
    float sustain = 1.0f;
    float release = 0.05f;
    // Peak amplitude of this voice (1 = full scale).
    float volume = 1.0f;
    // Pitch wobble: depth in semitones either way, rate in Hz; depth 0 turns it off.
    float vibratoDepth = 0.0f;
    float vibratoRate = 0.0f;
    // One-pole low-pass cutoff in Hz; 0 turns it off.
    float lowPass = 0.0f;
    // Start of this voice within its patch.
    float delay = 0.0f;
    // Seed of the noise generator (same seed, same noise).
    std::uint32_t seed = 1;
};

// Several voices summed into one sound.
struct SynthPatch {
    std::string name;
    // Gain applied to the sum of the voices.
    float volume = 1.0f;
    std::vector<SynthParams> voices;
};

class Synth {
  public:
    // Renders one voice (its delay included as leading silence) into a mono clip.
    static AudioClip Render(const SynthParams& params, const std::string& name = "");
    // Renders every voice of the patch and sums them; the clip lasts until the last voice ends.
    static AudioClip Render(const SynthPatch& patch);
    // Envelope level (0..1) of a voice at `seconds` from its start (delay not included).
    static float Envelope(const SynthParams& params, float seconds);
};

}  // namespace engine
