/*
 * Turns JSON into a SynthPatch and stops at the first bad field. LoadResource reads and parses the
 * text and hands it to Load, which checks the top level and passes each entry of "voices" to
 * LoadVoice. Both check fields through a FieldReader, which turns a short key into its full path
 * for the message. A failure travels up as false or nullopt, with the text in error if the caller
 * gave a pointer.
 */
#include "engine/audio/SynthPatchLoader.h"

#include <array>
#include <set>

#include "engine/platform/Resources.h"

namespace engine {
namespace {

// Half the sample rate, 22050 Hz, the highest frequency a clip can hold.
constexpr float kMaxFrequency = AudioClip::kSampleRate / 2.0f;
// Longer sounds are surely a mistake in a file of short effects (and would cost memory).
constexpr float kMaxSeconds = 10.0f;
constexpr float kMaxVolume = 4.0f;
constexpr std::size_t kMaxVoices = 16;

// Checks the fields of one JSON object. It keeps a reference to the object and the caller's error
// pointer, so both must outlive it. The prefix is empty at the top level and otherwise ends in a
// dot, as in "voices[1].".
class FieldReader {
  public:
    FieldReader(const json& object, std::string prefix, std::string* error)
        : object_(object), prefix_(std::move(prefix)), error_(error) {}

    // Returns false in every case, so a check can report and leave in one statement.
    bool Fail(const std::string& key, const std::string& why) {
        if (error_ != nullptr) *error_ = "\"" + prefix_ + key + "\" " + why;
        return false;
    }

    // Every key of the object must be one of `known`.
    bool OnlyKnown(std::initializer_list<const char*> known) {
        std::set<std::string> names(known.begin(), known.end());
        for (auto it = object_.begin(); it != object_.end(); ++it)
            if (names.count(it.key()) == 0) return Fail(it.key(), "is not a known field");
        return true;
    }

    // Reads a number (required or optional) and checks it lies in [min, max].
    bool Number(const char* key, float& out, float min, float max, bool required = false) {
        std::string why;
        // A missing optional field is no failure: out keeps the value it came with, and that value
        // then goes through the range check too.
        const bool ok =
            required ? ReadField(object_, key, out, &why) : ReadOptionalField(object_, key, out, &why);
        if (!ok) return Fail(key, StripKey(key, why));
        // Written as a negated "inside" test so that NaN, which fails every comparison, is refused
        // as well.
        if (!(out >= min && out <= max))
            return Fail(key, "must lie between " + Format(min) + " and " + Format(max));
        return true;
    }

    // For fields without a range, such as names and the seed.
    template <class T>
    bool Value(const char* key, T& out, bool required = false) {
        std::string why;
        const bool ok =
            required ? ReadField(object_, key, out, &why) : ReadOptionalField(object_, key, out, &why);
        return ok || Fail(key, StripKey(key, why));
    }

  private:
    // ReadField's messages start with the quoted key; we quote the full path instead.
    static std::string StripKey(const std::string& key, const std::string& why) {
        // The key is cut only at the very start of the message. For "attack" inside the second
        // voice, the leading "attack" goes and Fail puts "voices[1].attack" in its place.
        const std::string quoted = "\"" + key + "\" ";
        return why.rfind(quoted, 0) == 0 ? why.substr(quoted.size()) : why;
    }
    static std::string Format(float v) {
        // to_string prints six decimals, so there is a point to stop the trimming: 22050.000000
        // becomes "22050." and then "22050", while 0.001000 becomes "0.001".
        std::string s = std::to_string(v);
        s.erase(s.find_last_not_of('0') + 1);
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    }

    const json& object_;
    std::string prefix_;
    std::string* error_;
};

bool LoadVoice(const json& value, const std::string& prefix, SynthParams& v, std::string* error) {
    FieldReader r(value, prefix, error);
    // Must come before OnlyKnown, which asks for keys that only an object has. The message drops
    // the prefix's last dot, so "voices[2]." is reported as "voices[2]".
    if (!value.is_object()) {
        if (error != nullptr) *error = "\"" + prefix.substr(0, prefix.size() - 1) + "\" must be an object";
        return false;
    }
    if (!r.OnlyKnown({"waveform", "startFrequency", "endFrequency", "duration", "attack", "decay", "sustain",
                      "release", "volume", "vibratoDepth", "vibratoRate", "lowPass", "delay", "seed"}))
        return false;

    std::string waveName;
    if (!r.Value("waveform", waveName, true)) return false;
    const auto wave = SynthPatchLoader::WaveformFromName(waveName);
    if (!wave)
        return r.Fail("waveform",
                      "must be one of sine, square, saw, triangle, noise (not \"" + waveName + "\")");
    v.waveform = *wave;

    if (!r.Number("startFrequency", v.startFrequency, 1.0f, kMaxFrequency, true)) return false;
    // Has to sit between the two reads: startFrequency is known by now, and a missing endFrequency
    // leaves this value, so the pitch stays level instead of sweeping to the struct's 440 Hz.
    v.endFrequency = v.startFrequency;
    // The chain stops at the first failure, so the message of that field is not overwritten by a
    // later one.
    return r.Number("endFrequency", v.endFrequency, 1.0f, kMaxFrequency) &&
           r.Number("duration", v.duration, 0.001f, kMaxSeconds, true) &&
           r.Number("attack", v.attack, 0.0f, kMaxSeconds) && r.Number("decay", v.decay, 0.0f, kMaxSeconds) &&
           r.Number("sustain", v.sustain, 0.0f, 1.0f) && r.Number("release", v.release, 0.0f, kMaxSeconds) &&
           r.Number("volume", v.volume, 0.0f, kMaxVolume) &&
           r.Number("vibratoDepth", v.vibratoDepth, 0.0f, 24.0f) &&
           r.Number("vibratoRate", v.vibratoRate, 0.0f, 100.0f) &&
           r.Number("lowPass", v.lowPass, 0.0f, kMaxFrequency) &&
           r.Number("delay", v.delay, 0.0f, kMaxSeconds) && r.Value("seed", v.seed);
}

}  // namespace

std::optional<SynthPatch> SynthPatchLoader::Load(const json& value, std::string* error) {
    if (!value.is_object()) {
        if (error != nullptr) *error = "a synth patch must be a JSON object";
        return std::nullopt;
    }
    SynthPatch patch;
    FieldReader r(value, "", error);
    if (!r.OnlyKnown({"name", "volume", "voices"}) || !r.Value("name", patch.name) ||
        !r.Number("volume", patch.volume, 0.0f, kMaxVolume))
        return std::nullopt;
    const auto voices = value.find("voices");
    // The comma runs Fail for its message, drops its false and returns nullopt.
    if (voices == value.end()) return r.Fail("voices", "is missing"), std::nullopt;
    if (!voices->is_array() || voices->empty() || voices->size() > kMaxVoices)
        return r.Fail("voices", "must be a list of 1 to " + std::to_string(kMaxVoices) + " voices"),
               std::nullopt;
    for (std::size_t i = 0; i < voices->size(); ++i) {
        // A fresh voice each time, so fields left out fall back to the defaults and not to the
        // previous voice's values.
        SynthParams voice;
        if (!LoadVoice((*voices)[i], "voices[" + std::to_string(i) + "].", voice, error)) return std::nullopt;
        patch.voices.push_back(voice);
    }
    return patch;
}

std::optional<SynthPatch> SynthPatchLoader::LoadResource(const std::string& resourceName,
                                                         std::string* error) {
    const auto text = Resources::LoadText(resourceName);
    if (!text) {
        if (error != nullptr) *error = resourceName + ": cannot be read";
        return std::nullopt;
    }
    // Collects the inner message apart from error, so the resource name can be put in front,
    // giving for example: tap.json: "voices" is missing.
    std::string why;
    const auto value = ParseJson(*text, &why);
    if (!value) {
        if (error != nullptr) *error = resourceName + ": " + why;
        return std::nullopt;
    }
    auto patch = Load(*value, &why);
    if (!patch && error != nullptr) *error = resourceName + ": " + why;
    return patch;
}

std::optional<Waveform> SynthPatchLoader::WaveformFromName(std::string_view name) {
    // Names are compared through WaveformName, so the spelling lives in one place and must match
    // exactly, case included. A new waveform needs an entry here and a case in that switch.
    static constexpr std::array<Waveform, 5> kAll{Waveform::Sine, Waveform::Square, Waveform::Saw,
                                                  Waveform::Triangle, Waveform::Noise};
    for (Waveform w : kAll)
        if (name == WaveformName(w)) return w;
    return std::nullopt;
}

const char* SynthPatchLoader::WaveformName(Waveform waveform) {
    switch (waveform) {
        case Waveform::Sine:
            return "sine";
        case Waveform::Square:
            return "square";
        case Waveform::Saw:
            return "saw";
        case Waveform::Triangle:
            return "triangle";
        case Waveform::Noise:
            return "noise";
    }
    // Reached only by a value without a case above.
    return "sine";
}

}  // namespace engine
