#pragma once
// Reads synth patches from JSON. Patches are shipped content: every field is checked, unknown
// fields are errors (a typo must not silently give a default), and the message names the field.
//
//   { "name": "tap", "volume": 1.0,
//     "voices": [ { "waveform": "sine", "startFrequency": 880, "endFrequency": 660,
//                   "duration": 0.08, "attack": 0.002, "decay": 0.02, "sustain": 0.4,
//                   "release": 0.04, "volume": 0.8, "vibratoDepth": 0, "vibratoRate": 0,
//                   "lowPass": 0, "delay": 0, "seed": 1 } ] }
//
// Only "voices", and per voice "waveform", "startFrequency" and "duration", are required; the
// rest default as in SynthParams (endFrequency defaults to startFrequency).
#include <optional>
#include <string>
#include <string_view>

#include "engine/audio/Synth.h"
#include "engine/platform/Json.h"

namespace engine {

class SynthPatchLoader {
  public:
    // The patch described by value, or nullopt with error naming the bad field
    // (e.g. "voices[1].attack" must be a number).
    static std::optional<SynthPatch> Load(const json& value, std::string* error = nullptr);
    // Reads and parses <content folder>/<resourceName>; errors start with the resource name.
    static std::optional<SynthPatch> LoadResource(const std::string& resourceName,
                                                  std::string* error = nullptr);
    // "sine", "square", "saw", "triangle", "noise".
    static std::optional<Waveform> WaveformFromName(std::string_view name);
    static const char* WaveformName(Waveform waveform);
};

// The loader under the name game code expects.
inline std::optional<SynthPatch> LoadSynthPatch(const json& value, std::string* error = nullptr) {
    return SynthPatchLoader::Load(value, error);
}

}  // namespace engine
