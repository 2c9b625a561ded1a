#pragma once
// A sound held in memory: 32-bit float PCM at 44100 Hz, mono or stereo (interleaved L, R).
// Clips are shared read-only (ClipRef) so a voice keeps its clip alive while it plays.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
  public:
    // The one rate of every clip and of the mixer, in frames per second.
    static constexpr int kSampleRate = 44100;

    AudioClip() = default;
    // Takes interleaved samples (channels 1 or 2; anything else throws std::invalid_argument).
    // A trailing partial frame is dropped.
    AudioClip(std::string name, int channels, std::vector<float> samples);
    // Converts 16-bit PCM (-32768..32767 maps to -1..1).
    static AudioClip FromInt16(std::string name, int channels, const std::vector<std::int16_t>& samples);
    // Reads a WAV file (any format SDL reads) and converts it to float at 44100 Hz; stereo stays
    // stereo, more channels are mixed down to stereo. Nullopt and a message on failure.
    static std::optional<AudioClip> LoadWav(const std::string& path, std::string* error = nullptr);

    const std::string& Name() const { return name_; }
    // 1 (mono) or 2 (stereo); 0 for an empty default clip.
    int Channels() const { return channels_; }
    int SampleRate() const { return kSampleRate; }
    // Number of frames (one sample per channel each).
    std::size_t Frames() const { return channels_ == 0 ? 0 : samples_.size() / channels_; }
    // Length in seconds.
    float DurationSeconds() const { return static_cast<float>(Frames()) / kSampleRate; }
    bool Empty() const { return Frames() == 0; }

    // Interleaved samples.
    const std::vector<float>& Samples() const { return samples_; }
    // One sample; for a mono clip the channel is ignored.
    float Sample(std::size_t frame, int channel) const;
    // Largest absolute sample value.
    float Peak() const;
    // The samples as 16-bit PCM, clamped to the 16-bit range.
    std::vector<std::int16_t> ToInt16() const;

  private:
    std::string name_;
    int channels_ = 0;
    std::vector<float> samples_;
};

using ClipRef = std::shared_ptr<const AudioClip>;

// Wraps a clip for sharing.
inline ClipRef MakeClip(AudioClip clip) {
    return std::make_shared<const AudioClip>(std::move(clip));
}

}  // namespace engine
