// The shipped sound effects: every clip renders the same bytes on every run, none is silent, none
// overflows the output at the loudest factor the game uses (3), each reads as its event, and the
// clip index is validated.
#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/Synth.h"
#include "engine/audio/SynthPatchLoader.h"
#include "engine/platform/Json.h"
#include "engine/platform/Resources.h"
#include "game/audio/AudioContent.h"
#include "game/audio/ClipWav.h"
#include "game/data/TuningLoader.h"

namespace {

// Tests the shipped clips without a sound card. The clip index yields patch file names, which are
// loaded and rendered afresh to compare bytes, while the loaded content yields ready clips, which
// are measured directly or mixed by an audio system and read back as samples. Two rough measures,
// sign changes per second and the time of the loudest sample, stand in for listening. The last
// test damages copies of the index, one field each, and reads the error text that comes back.
engine::json ShippedIndex() {
    auto text = engine::Resources::LoadText(AudioContent::kIndexFile);
    EXPECT_TRUE(text.has_value());
    // A missing file is already recorded as a failure above; the empty object only lets the helper
    // go on instead of reading an empty optional.
    auto parsed = engine::ParseJson(text.value_or("{}"));
    EXPECT_TRUE(parsed.has_value());
    return parsed.value_or(engine::json::object());
}

// Flattens the sets first and the single clips after them, so the level tests cover both in one
// loop. A clip used by two fields is listed twice.
std::vector<engine::ClipRef> AllShippedClips() {
    std::vector<engine::ClipRef> out;
    const AudioContent& content = AudioContent::Shipped();
    for (const auto& [field, set] : content.sets) out.insert(out.end(), set.begin(), set.end());
    for (const auto& [field, clip] : content.singles) out.push_back(clip);
    return out;
}

// Sign changes per second: a rough pitch (a crack or a hiss is high, a rumble low).
float CrossingsPerSecond(const engine::AudioClip& clip) {
    int crossings = 0;
    const auto& s = clip.Samples();
    // Zero counts as not negative: the samples 0.2, -0.1, 0, 0.3 give two crossings, one into the
    // negative sample and one out of it. Starting at 1 makes an empty clip give none.
    for (size_t i = 1; i < s.size(); ++i) crossings += (s[i - 1] < 0.0f) != (s[i] < 0.0f) ? 1 : 0;
    // A pure tone crosses zero twice per period, so 1000 Hz reads as about 2000. The floor of one
    // millisecond keeps an empty clip from dividing by zero.
    return static_cast<float>(crossings) / std::max(clip.DurationSeconds(), 1e-3f);
}

// Seconds from the start to the loudest sample.
float SecondsToPeak(const engine::AudioClip& clip) {
    size_t at = 0;
    float peak = 0.0f;
    // The index is stored in the same expression that takes the new peak. The comparison is
    // strict, so the first of several equal peaks counts and a silent clip gives 0 seconds.
    for (size_t i = 0; i < clip.Samples().size(); ++i)
        if (std::fabs(clip.Samples()[i]) > peak) peak = std::fabs(clip.Samples()[at = i]);
    return static_cast<float>(at) / engine::AudioClip::kSampleRate;
}

TEST(AudioClips, EveryFieldIsFilledAndTheIndexNamesNoAudioFile) {
    const AudioContent& content = AudioContent::Shipped();
    for (const std::string& field : AudioContent::SetFields()) {
        // This one must stop the test, because the at() on the next line throws for an absent
        // field.
        ASSERT_TRUE(content.sets.count(field)) << field;
        EXPECT_FALSE(content.sets.at(field).empty()) << field;
    }
    for (const std::string& field : AudioContent::SingleFields()) EXPECT_TRUE(content.singles.at(field)) << field;
    for (const std::string& file : AudioContent::PatchFiles(ShippedIndex()))
        EXPECT_EQ(file.substr(file.size() - 5), ".json") << file << " is not a synth patch";
}

TEST(AudioClips, SameBytesOnEveryRender) {
    for (const std::string& file : AudioContent::PatchFiles(ShippedIndex())) {
        auto patch = engine::SynthPatchLoader::LoadResource(file);
        ASSERT_TRUE(patch) << file;
        const auto first = ClipWav::Bytes(engine::Synth::Render(*patch));
        // The patch is loaded a second time rather than reused, so a difference in loading shows
        // up as well as one in rendering.
        auto again = engine::SynthPatchLoader::LoadResource(file);
        EXPECT_EQ(ClipWav::Bytes(engine::Synth::Render(*again)), first) << file;
        // A 44-byte WAV header plus two bytes per frame: 100 frames make 244 bytes.
        EXPECT_EQ(first.size(), 44 + 2 * engine::Synth::Render(*patch).Frames()) << file;
    }
}

TEST(AudioClips, NoneIsSilentOrClipsOnItsOwn) {
    for (const engine::ClipRef& clip : AllShippedClips()) {
        const ClipWav::Levels levels = ClipWav::Measure(*clip);
        EXPECT_GT(levels.peak, 0.15f) << clip->Name() << " is too quiet to hear";
        EXPECT_GT(levels.rms, 0.01f) << clip->Name();
        EXPECT_LT(levels.peak, 0.95f) << clip->Name() << " leaves no headroom";
        EXPECT_GT(levels.seconds, 0.03f) << clip->Name();
        EXPECT_LT(levels.seconds, 2.5f) << clip->Name();
    }
}

TEST(AudioClips, FactorThreeNeverOverflowsTheOutput) {
    engine::AudioSystemOptions options;
    // No device is opened and frames do not advance the sound, so the samples come only from the
    // explicit mix calls below.
    options.openDevice = false;
    options.advanceNullDeviceEachFrame = false;
    engine::AudioSystem audio(options);
    for (const engine::ClipRef& clip : AllShippedClips()) {
        // Cuts whatever is left of the previous clip, which would otherwise add to this one's
        // peak.
        audio.StopAll();
        audio.PlayOneShot(clip, 3.0f);
        // The 64 extra frames carry the mix past the end of the clip, so its last samples are
        // checked too.
        const auto mixed = audio.MixForTests(static_cast<int>(clip->Frames()) + 64);
        float peak = 0.0f;
        for (float s : mixed) {
            // Must be checked before the maximum: std::max(peak, NaN) returns peak, so a NaN would
            // pass unnoticed.
            ASSERT_TRUE(std::isfinite(s)) << clip->Name();
            peak = std::max(peak, std::fabs(s));
        }
        // A clip peaking at 0.5 would reach 1.5 at factor 3, so this bound depends on the mix
        // holding loud samples down.
        EXPECT_LE(peak, 1.0f) << clip->Name();
        EXPECT_GT(peak, 0.3f) << clip->Name() << " vanished in the mix";
    }
    // The earthquake is the one played at 3, together with a crack and a chime at theirs.
    audio.StopAll();
    const AudioContent& c = AudioContent::Shipped();
    // Nothing is mixed between these three calls, so the sounds start together and their attacks
    // add up in the one second read below.
    audio.PlayOneShot(c.singles.at("earthQuake"), 3.0f);
    audio.PlayOneShot(c.sets.at("bitHits")[0], 1.3f);
    audio.PlayOneShot(c.sets.at("perfects")[0], 0.8f);
    for (float s : audio.MixForTests(engine::AudioClip::kSampleRate)) ASSERT_LE(std::fabs(s), 1.0f);
}

TEST(AudioClips, EachReadsAsItsEvent) {
    const AudioContent& c = AudioContent::Shipped();
    // A crack is short, starts at once and is bright; a chime rings longer on a steady pitch; a
    // rumble is long and deep; steps are short thumps.
    for (const auto& clip : c.sets.at("bitHits")) {
        EXPECT_LT(clip->DurationSeconds(), 0.2f) << clip->Name();
        EXPECT_LT(SecondsToPeak(*clip), 0.01f) << clip->Name();
        EXPECT_GT(CrossingsPerSecond(*clip), 2000.0f) << clip->Name();
    }
    for (const auto& clip : c.sets.at("perfects")) {
        EXPECT_GT(clip->DurationSeconds(), 0.4f) << clip->Name();
        EXPECT_GT(CrossingsPerSecond(*clip), 1500.0f) << clip->Name();
        // Together with the lower bound this allows tones of roughly 750 to 4000 Hz, at two
        // crossings per period.
        EXPECT_LT(CrossingsPerSecond(*clip), 8000.0f) << clip->Name() << " is noise, not a tone";
    }
    const engine::AudioClip& quake = *c.singles.at("earthQuake");
    EXPECT_GT(quake.DurationSeconds(), 1.0f);
    EXPECT_LT(CrossingsPerSecond(quake), 300.0f);
    for (const char* step : {"footstep1", "footstep2"}) EXPECT_LT(c.singles.at(step)->DurationSeconds(), 0.15f);
    // A hurt is heard as a voice: pitched low for the boys, higher for the girls.
    EXPECT_LT(CrossingsPerSecond(*c.sets.at("maleHurts")[0]), CrossingsPerSecond(*c.sets.at("femaleHurts")[0]));
}

TEST(AudioClips, IndexFaultsStopTheLoadNamingTheField) {
    engine::json good = ShippedIndex();
    struct Case {
        const char* what;
        std::function<void(engine::json&)> change;
        const char* message;
    };
    const std::vector<Case> cases{
        {"empty set", [](engine::json& j) { j["perfects"] = engine::json::array(); }, "\"perfects\" must name at least one"},
        {"missing set", [](engine::json& j) { j.erase("bitHits"); }, "\"bitHits\" is missing"},
        {"missing clip", [](engine::json& j) { j.erase("earthQuake"); }, "\"earthQuake\" is missing"},
        {"unknown field", [](engine::json& j) { j["thunder"] = "audio/tap.json"; }, "unknown field \"thunder\""},
        {"missing patch", [](engine::json& j) { j["tap"] = "audio/none.json"; }, "\"tap\""},
        {"not a name", [](engine::json& j) { j["wooshs"][0] = 3; }, "\"wooshs\"[0]"},
    };
    for (const Case& c : cases) {
        // Each case changes its own copy, so faults do not pile up and a message can only come
        // from the one change.
        engine::json index = good;
        c.change(index);
        try {
            AudioContent::FromIndex(index, "clips.json");
            ADD_FAILURE() << c.what << " was accepted";
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
            // rfind with position 0 matches only at the start, so the message has to begin with
            // the source name passed to FromIndex.
            EXPECT_EQ(std::string(e.what()).rfind("clips.json", 0), 0u) << e.what();
        }
    }
    // The untouched index must still load; otherwise the rejections above could come from
    // something other than the changes.
    EXPECT_NO_THROW(AudioContent::FromIndex(good, "clips.json"));
}

}  // namespace
