// Writes every sound effect of the game (the synth patches named by content/audio/clips.json) as
// a 16-bit WAV file, and prints each clip's length, peak, loudness and shape, so the sounds can be
// heard in any player and checked at a glance without one.
//
//   clip_writer --out DIR
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/Synth.h"
#include "engine/audio/SynthPatchLoader.h"
#include "engine/platform/Json.h"
#include "engine/platform/Resources.h"
#include "game/audio/AudioContent.h"
#include "game/audio/ClipWav.h"

int main(int argc, char** argv) {
    std::filesystem::path out = "clips";
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--out" && i + 1 < argc) out = argv[++i];
        else {
            std::fprintf(stderr, "usage: clip_writer --out DIR\n");
            return 2;
        }
    }
    const auto text = engine::Resources::LoadText(AudioContent::kIndexFile);
    if (!text) {
        std::fprintf(stderr, "%s: missing\n", AudioContent::kIndexFile);
        return 1;
    }
    std::string why;
    const auto index = engine::ParseJson(*text, &why);
    if (!index) {
        std::fprintf(stderr, "%s: %s\n", AudioContent::kIndexFile, why.c_str());
        return 1;
    }
    std::filesystem::create_directories(out);
    int failures = 0;
    std::printf("%-22s %6s %6s %6s  %s\n", "clip", "sec", "peak", "rms", "shape (peak over time)");
    for (const std::string& file : AudioContent::PatchFiles(*index)) {
        auto patch = engine::SynthPatchLoader::LoadResource(file, &why);
        if (!patch) {
            std::fprintf(stderr, "%s\n", why.c_str());
            ++failures;
            continue;
        }
        const engine::AudioClip clip = engine::Synth::Render(*patch);
        const auto bytes = ClipWav::Bytes(clip);
        const std::filesystem::path path = out / (patch->name + ".wav");
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        const ClipWav::Levels levels = ClipWav::Measure(clip);
        std::printf("%-22s %6.2f %6.3f %6.3f  |%s|\n", patch->name.c_str(), levels.seconds, levels.peak, levels.rms,
                    ClipWav::Envelope(clip).c_str());
    }
    std::printf("written to %s\n", out.string().c_str());
    return failures == 0 ? 0 : 1;
}
