/*
 * Reads a clip's samples in three independent ways without changing the clip: as WAV bytes behind
 * a 44-byte header, as peak and loudness figures, and as a row of characters. Nothing is kept
 * between calls.
 */
#include "game/audio/ClipWav.h"

#include <algorithm>
#include <cmath>

namespace ClipWav {
namespace {

// Lowest byte first, as WAV asks, whatever the byte order of the machine: 0x01020304 is written as
// 04 03 02 01.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

}  // namespace

std::vector<std::uint8_t> Bytes(const engine::AudioClip& clip) {
    const std::vector<std::int16_t> pcm = clip.ToInt16();
    // A clip that reports no channels is written as mono, so the frame size and byte rate below
    // never become zero.
    const std::uint16_t channels = static_cast<std::uint16_t>(std::max(1, clip.Channels()));
    const std::uint32_t rate = engine::AudioClip::kSampleRate;
    const std::uint32_t data = static_cast<std::uint32_t>(pcm.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + data);
    for (char c : std::string("RIFF")) out.push_back(static_cast<std::uint8_t>(c));
    // The size of all that follows this field: the 44 header bytes less the 8 already covered,
    // plus the data. 100 samples make 200 data bytes and give 236 here.
    Put32(out, 36 + data);
    for (char c : std::string("WAVEfmt ")) out.push_back(static_cast<std::uint8_t>(c));
    // Length of the format block, the fields up to "data": 2 + 2 + 4 + 4 + 2 + 2 bytes.
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, channels);
    Put32(out, rate);
    Put32(out, rate * channels * 2);
    Put16(out, static_cast<std::uint16_t>(channels * 2));
    Put16(out, 16);
    for (char c : std::string("data")) out.push_back(static_cast<std::uint8_t>(c));
    Put32(out, data);
    for (std::int16_t s : pcm) Put16(out, static_cast<std::uint16_t>(s));
    return out;
}

Levels Measure(const engine::AudioClip& clip) {
    Levels levels;
    levels.seconds = clip.DurationSeconds();
    // Summed in double, because a float total would lose the small squares of a long clip.
    double sum = 0.0;
    for (float s : clip.Samples()) {
        levels.peak = std::max(levels.peak, std::fabs(s));
        sum += static_cast<double>(s) * s;
    }
    // An empty clip keeps the default 0 and avoids a division by zero.
    if (!clip.Samples().empty()) levels.rms = static_cast<float>(std::sqrt(sum / clip.Samples().size()));
    return levels;
}

std::string Envelope(const engine::AudioClip& clip, int columns) {
    static const std::string kShades = " .:-=+*#%@";
    const std::vector<float>& samples = clip.Samples();
    std::string row;
    if (samples.empty() || columns <= 0) return row;
    for (int c = 0; c < columns; ++c) {
        // Slices are cut in proportion: with 100 samples and 48 columns, column 0 takes samples 0
        // and 1, column 1 takes 2 and 3. With fewer samples than columns the `from + 1` below
        // still gives a slice one sample, so 2 samples in 4 columns show twice each.
        const std::size_t from = samples.size() * static_cast<std::size_t>(c) / static_cast<std::size_t>(columns);
        const std::size_t to =
            std::max(from + 1, samples.size() * static_cast<std::size_t>(c + 1) / static_cast<std::size_t>(columns));
        float peak = 0.0f;
        for (std::size_t i = from; i < to && i < samples.size(); ++i) peak = std::max(peak, std::fabs(samples[i]));
        // Rounding up keeps a faint sound apart from silence: a peak of 0.01 gives ceil(0.09) = 1,
        // a dot, and 0.5 gives ceil(4.5) = 5, a plus. Peaks above full scale are held at the last
        // character.
        const int shade = std::clamp(static_cast<int>(std::ceil(peak * (kShades.size() - 1))), 0,
                                     static_cast<int>(kShades.size()) - 1);
        row += kShades[static_cast<std::size_t>(shade)];
    }
    return row;
}

}  // namespace ClipWav
