/*
 * Checks how JSON patches become synth voices, and above all what the loader says when they are
 * wrong. The first tests hand parsed JSON straight to LoadSynthPatch; the fixture at the end goes
 * through LoadResource and real files in a temporary content folder. Failure is an empty result
 * plus a message that names the faulty field by its path, such as voices[1].attack with indices
 * from zero, and LoadResource puts the file name in front.
 */
#include "engine/audio/SynthPatchLoader.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/Paths.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

// For text that is valid JSON, however wrong as a patch. Malformed text is covered through
// LoadResource, which turns it into an error message.
json Parse(const std::string& text) {
    return json::parse(text);
}

TEST(SynthPatchLoader, ReadsEveryFieldOfEveryVoice) {
    const json value = Parse(R"({
        "name": "coin", "volume": 0.9,
        "voices": [
          { "waveform": "triangle", "startFrequency": 880, "endFrequency": 1320, "duration": 0.12,
            "attack": 0.002, "decay": 0.03, "sustain": 0.4, "release": 0.05, "volume": 0.8,
            "vibratoDepth": 0.5, "vibratoRate": 6, "lowPass": 5000, "delay": 0.01, "seed": 7 },
          { "waveform": "noise", "startFrequency": 3000, "duration": 0.05 } ] })");
    std::string error;
    const auto patch = LoadSynthPatch(value, &error);
    // ASSERT, because the lines below dereference the patch; the loader's message is printed if
    // there is none.
    ASSERT_TRUE(patch) << error;
    EXPECT_EQ(patch->name, "coin");
    EXPECT_FLOAT_EQ(patch->volume, 0.9f);
    ASSERT_EQ(patch->voices.size(), 2u);

    const SynthParams& a = patch->voices[0];
    EXPECT_EQ(a.waveform, Waveform::Triangle);
    EXPECT_FLOAT_EQ(a.startFrequency, 880.0f);
    EXPECT_FLOAT_EQ(a.endFrequency, 1320.0f);
    EXPECT_FLOAT_EQ(a.duration, 0.12f);
    EXPECT_FLOAT_EQ(a.attack, 0.002f);
    EXPECT_FLOAT_EQ(a.decay, 0.03f);
    EXPECT_FLOAT_EQ(a.sustain, 0.4f);
    EXPECT_FLOAT_EQ(a.release, 0.05f);
    EXPECT_FLOAT_EQ(a.volume, 0.8f);
    EXPECT_FLOAT_EQ(a.vibratoDepth, 0.5f);
    EXPECT_FLOAT_EQ(a.vibratoRate, 6.0f);
    EXPECT_FLOAT_EQ(a.lowPass, 5000.0f);
    EXPECT_FLOAT_EQ(a.delay, 0.01f);
    EXPECT_EQ(a.seed, 7u);

    // Left-out fields keep the voice defaults; the end pitch follows the start pitch.
    const SynthParams& b = patch->voices[1];
    // Compared with a default-constructed voice instead of literals, so the test still holds when
    // the defaults in SynthParams are changed.
    const SynthParams defaults;
    EXPECT_EQ(b.waveform, Waveform::Noise);
    EXPECT_FLOAT_EQ(b.endFrequency, 3000.0f);
    EXPECT_FLOAT_EQ(b.sustain, defaults.sustain);
    EXPECT_FLOAT_EQ(b.attack, defaults.attack);
    EXPECT_FLOAT_EQ(b.release, defaults.release);
    EXPECT_EQ(b.seed, defaults.seed);
}

TEST(SynthPatchLoader, ErrorsNameTheBadField) {
    struct Case {
        const char* text;
        const char* expected;  // part of the message
    };
    // Each row has a single fault, so the message cannot come from some other check. Misspelt keys
    // such as "atack" must be refused: if they were ignored, the voice would play with its default
    // attack and nobody would be told. When adding a row, keep the rest of the patch valid.
    const Case cases[] = {
        {R"([1, 2])", "must be a JSON object"},
        {R"({"name": "x"})", R"("voices" is missing)"},
        {R"({"voices": []})", R"("voices" must be a list of 1 to 16)"},
        {R"({"voices": {"waveform": "sine"}})", R"("voices" must be a list)"},
        {R"({"voices": [5]})", R"("voices[0]" must be an object)"},
        {R"({"voices": [{"startFrequency": 440, "duration": 1}]})", R"("voices[0].waveform" is missing)"},
        {R"({"voices": [{"waveform": "sqare", "startFrequency": 440, "duration": 1}]})",
         R"("voices[0].waveform" must be one of sine, square, saw, triangle, noise (not "sqare"))"},
        {R"({"voices": [{"waveform": "sine", "startFrequency": "high", "duration": 1}]})",
         R"("voices[0].startFrequency" must be a number)"},
        {R"({"voices": [{"waveform": "sine", "duration": 1}]})", R"("voices[0].startFrequency" is missing)"},
        {R"({"voices": [{"waveform": "sine", "startFrequency": 30000, "duration": 1}]})",
         R"("voices[0].startFrequency" must lie between 1 and 22050)"},
        {R"({"voices": [{"waveform": "sine", "startFrequency": 440}]})",
         R"("voices[0].duration" is missing)"},
        {R"({"voices": [{"waveform": "sine", "startFrequency": 440, "duration": 0}]})",
         R"("voices[0].duration" must lie between)"},
        {R"({"voices": [{"waveform": "sine", "startFrequency": 440, "duration": 1},
                        {"waveform": "saw", "startFrequency": 440, "duration": 1, "attack": -1}]})",
         R"("voices[1].attack" must lie between 0 and 10)"},
        {R"({"voices": [{"waveform": "sine", "startFrequency": 440, "duration": 1, "sustain": 2}]})",
         R"("voices[0].sustain" must lie between 0 and 1)"},
        {R"({"voices": [{"waveform": "sine", "startFrequency": 440, "duration": 1, "atack": 0.1}]})",
         R"("voices[0].atack" is not a known field)"},
        {R"({"voices": [{"waveform": "sine", "startFrequency": 440, "duration": 1, "seed": -3}]})",
         R"("voices[0].seed" is out of range)"},
        {R"({"voices": [{"waveform": "sine", "startFrequency": 440, "duration": 1}], "volumme": 1})",
         R"("volumme" is not a known field)"},
        {R"({"voices": [{"waveform": "sine", "startFrequency": 440, "duration": 1}], "volume": 9})",
         R"("volume" must lie between 0 and 4)"},
        {R"({"voices": [{"waveform": "sine", "startFrequency": 440, "duration": 1}], "name": 3})",
         R"("name" must be a string)"},
    };
    for (const Case& c : cases) {
        // Fresh for each row, so a message left from the previous one cannot satisfy this check.
        std::string error;
        EXPECT_FALSE(LoadSynthPatch(Parse(c.text), &error)) << c.text;
        // The expected text only has to occur somewhere in the message, which lets rows leave out
        // details such as the exact bounds for duration.
        EXPECT_NE(error.find(c.expected), std::string::npos) << "got: " << error << "\nfor: " << c.text;
    }
}

TEST(SynthPatchLoader, WaveformNamesRoundTrip) {
    // The list is written out by hand, so a new Waveform has to be added here to be covered. An
    // unknown name gives an empty result, which never equals a waveform.
    for (Waveform w : {Waveform::Sine, Waveform::Square, Waveform::Saw, Waveform::Triangle, Waveform::Noise})
        EXPECT_EQ(SynthPatchLoader::WaveformFromName(SynthPatchLoader::WaveformName(w)), w);
    // Names are matched by exact case; the JSON spelling is "sine".
    EXPECT_FALSE(SynthPatchLoader::WaveformFromName("Sine"));
}

class SynthPatchResource : public ::testing::Test {
  protected:
    // The content folder is global state. TearDown resets it while the temporary folder still
    // exists, as members are destroyed only afterwards, so later tests do not inherit a path that
    // is gone.
    void SetUp() override { Paths::SetContentFolder(dir.Path()); }
    void TearDown() override { Paths::SetContentFolder({}); }
    // Parent folders are created first because std::ofstream does not make them. The stream is a
    // temporary that closes at the end of its statement, so the text is on disk before a test
    // loads it.
    void Write(const std::string& name, const std::string& text) {
        std::filesystem::create_directories((dir.Path() / name).parent_path());
        std::ofstream(dir.Path() / name) << text;
    }
    testing_support::TempDir dir;
};

TEST_F(SynthPatchResource, LoadsAFileAndPrefixesErrorsWithItsName) {
    // One file for each stage that can be reached: a good patch, valid JSON that lacks the
    // duration, and text cut off in the middle. The fourth name, missing.json, is deliberately
    // never written.
    Write("audio/tap.json", R"({"voices": [{"waveform": "sine", "startFrequency": 660, "duration": 0.05}]})");
    Write("audio/broken.json", R"({"voices": [{"waveform": "sine", "startFrequency": 660}]})");
    Write("audio/garbled.json", R"({"voices": [)");

    std::string error;
    const auto tap = SynthPatchLoader::LoadResource("audio/tap.json", &error);
    ASSERT_TRUE(tap) << error;
    // The clip is as long as the voice's duration, rounded to whole frames: 0.05 * 44100 + 0.5 =
    // 2205.5, cut to 2205.
    EXPECT_EQ(Synth::Render(*tap).Frames(), static_cast<std::size_t>(0.05 * AudioClip::kSampleRate + 0.5));

    EXPECT_FALSE(SynthPatchLoader::LoadResource("audio/broken.json", &error));
    // Whole messages are compared here, and the same string is reused for all three failures, so
    // each call has to replace the old text instead of appending to it.
    EXPECT_EQ(error, R"(audio/broken.json: "voices[0].duration" is missing)");
    EXPECT_FALSE(SynthPatchLoader::LoadResource("audio/garbled.json", &error));
    EXPECT_EQ(error, "audio/garbled.json: not valid JSON");
    EXPECT_FALSE(SynthPatchLoader::LoadResource("audio/missing.json", &error));
    EXPECT_EQ(error, "audio/missing.json: cannot be read");
}

}  // namespace
}  // namespace engine
