#pragma once
// A clip as the bytes of a 16-bit PCM WAV file, and a short look at its shape, for listening to
// the synthesized sounds outside the game (tools/write-clips.sh) and for the tests that hold the
// rendering to the same bytes on every run.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace ClipWav {

// RIFF/WAVE, PCM 16-bit, the clip's channels, 44100 Hz; samples clamped to the 16-bit range.
std::vector<std::uint8_t> Bytes(const engine::AudioClip& clip);

struct Levels {
    float seconds = 0.0f;
    float peak = 0.0f;  // largest absolute sample
    float rms = 0.0f;   // root mean square over the whole clip
};
Levels Measure(const engine::AudioClip& clip);

// The clip's loudness over time as a row of `columns` characters (" .:-=+*#%@", the peak of each
// slice against full scale): enough to see an attack, a tail or a silent clip at a glance.
std::string Envelope(const engine::AudioClip& clip, int columns = 48);

}  // namespace ClipWav
