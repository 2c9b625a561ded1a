#pragma once
// Helpers shared by the audio suites: signal measurements and small fixtures.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/ScopedEnv.h"
#include "engine/audio/AudioClip.h"
#include "engine/platform/Log.h"

namespace audio_tests {

// Seconds to a frame index at the clip rate.
inline std::size_t At(double seconds) {
    return static_cast<std::size_t>(std::lround(seconds * engine::AudioClip::kSampleRate));
}

// Sign changes of a mono signal between frames [from, to).
inline int ZeroCrossings(const std::vector<float>& s, std::size_t from, std::size_t to) {
    int count = 0;
    for (std::size_t i = from + 1; i < std::min(to, s.size()); ++i)
        if ((s[i - 1] < 0.0f) != (s[i] < 0.0f)) ++count;
    return count;
}

// Largest absolute value of samples [from, to).
inline float PeakIn(const std::vector<float>& s, std::size_t from, std::size_t to) {
    float peak = 0.0f;
    for (std::size_t i = from; i < std::min(to, s.size()); ++i) peak = std::max(peak, std::fabs(s[i]));
    return peak;
}

// One channel (0 left, 1 right) of interleaved stereo.
inline std::vector<float> Channel(const std::vector<float>& stereo, int channel) {
    std::vector<float> out;
    for (std::size_t i = static_cast<std::size_t>(channel); i < stereo.size(); i += 2)
        out.push_back(stereo[i]);
    return out;
}

// A clip holding the same value in every sample: mixing it shows gains exactly.
inline engine::ClipRef ConstantClip(float value, std::size_t frames, int channels = 1) {
    return engine::MakeClip(
        engine::AudioClip("constant", channels, std::vector<float>(frames * channels, value)));
}

using testing_support::ScopedEnv;

// Collects the log lines written while alive.
class LogLines {
  public:
    LogLines() {
        id_ = engine::Log::Subscribe([this](engine::LogLevel, const std::string& line) {
            std::lock_guard lock(mutex_);
            lines_.push_back(line);
        });
    }
    ~LogLines() { engine::Log::Unsubscribe(id_); }
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;
    // Lines that contain the text.
    std::vector<std::string> Containing(const std::string& text) const {
        std::lock_guard lock(mutex_);
        std::vector<std::string> out;
        for (const auto& l : lines_)
            if (l.find(text) != std::string::npos) out.push_back(l);
        return out;
    }

  private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    int id_ = 0;
};

}  // namespace audio_tests
