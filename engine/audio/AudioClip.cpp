/*
 * Turns 16-bit PCM or WAV files into interleaved float samples and reads them back. FromInt16 and
 * LoadWav both finish in the main constructor, which checks the channel count and cuts the data to
 * whole frames. LoadWav reports the failures it detects through nullopt and the optional message.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

AudioClip::AudioClip(std::string name, int channels, std::vector<float> samples)
    : name_(std::move(name)), channels_(channels), samples_(std::move(samples)) {
    // This check has to come before the next step, where a channel count of 0 would be a division
    // by zero.
    if (channels != 1 && channels != 2) throw std::invalid_argument("AudioClip: channels must be 1 or 2");
    // Seven stereo samples become 7 - 7 % 2 = 6, so three whole frames remain.
    samples_.resize(samples_.size() - samples_.size() % static_cast<std::size_t>(channels));
}

AudioClip AudioClip::FromInt16(std::string name, int channels, const std::vector<std::int16_t>& samples) {
    std::vector<float> out(samples.size());
    std::transform(samples.begin(), samples.end(), out.begin(),
                   [](std::int16_t s) { return static_cast<float>(s) / 32768.0f; });
    return AudioClip(std::move(name), channels, std::move(out));
}

std::optional<AudioClip> AudioClip::LoadWav(const std::string& path, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<AudioClip> {
        if (error != nullptr) *error = path + ": " + why;
        return std::nullopt;
    };
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV(path.c_str(), &spec, &buffer, &length) == nullptr) return fail(SDL_GetError());
    const int outChannels = spec.channels >= 2 ? 2 : 1;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS,
                          static_cast<Uint8>(outChannels), kSampleRate) < 0) {
        SDL_FreeWAV(buffer);
        return fail(SDL_GetError());
    }
    // SDL converts in place and may need more room than the input while it does so, hence
    // len_mult.
    std::vector<Uint8> work(static_cast<std::size_t>(length) *
                            static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
    std::copy(buffer, buffer + length, work.begin());
    SDL_FreeWAV(buffer);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed != 0 && SDL_ConvertAudio(&cvt) < 0) return fail(SDL_GetError());
    // Without a conversion the data still has its original length; len_cvt is only filled in by
    // SDL_ConvertAudio.
    const int bytes = cvt.needed != 0 ? cvt.len_cvt : cvt.len;
    std::vector<float> samples(static_cast<std::size_t>(bytes) / sizeof(float));
    std::copy_n(reinterpret_cast<const float*>(work.data()), samples.size(), samples.data());
    std::string name = path;
    if (const auto slash = name.find_last_of('/'); slash != std::string::npos) name = name.substr(slash + 1);
    return AudioClip(std::move(name), outChannels, std::move(samples));
}

float AudioClip::Sample(std::size_t frame, int channel) const {
    if (channels_ == 1) return samples_[frame];
    // Frame 3 of a stereo clip sits at indices 6 and 7; any nonzero channel picks the right one.
    return samples_[frame * 2 + static_cast<std::size_t>(channel != 0)];
}

float AudioClip::Peak() const {
    float peak = 0.0f;
    for (float s : samples_) peak = std::max(peak, std::fabs(s));
    return peak;
}

std::vector<std::int16_t> AudioClip::ToInt16() const {
    std::vector<std::int16_t> out(samples_.size());
    std::transform(samples_.begin(), samples_.end(), out.begin(), [](float s) {
        // Full scale 1.0 scales to 32768, one above the largest 16-bit value, so it is clamped to
        // 32767.
        const float scaled = std::round(s * 32768.0f);
        return static_cast<std::int16_t>(std::clamp(scaled, -32768.0f, 32767.0f));
    });
    return out;
}

}  // namespace engine
