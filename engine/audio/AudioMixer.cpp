/*
 * Keeps a list of playing voices and sums them into stereo output on demand. Play adds a voice at
 * the back, Mix advances each one and removes one-shots that have ended, and the setters change
 * what the next Mix produces. The public calls, apart from the stateless Limit, take the same
 * mutex, so a change lands between two mixes rather than inside one.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioMixer::AudioMixer(int voiceLimit) : voiceLimit_(std::max(1, voiceLimit)) {}

VoiceId AudioMixer::Play(const ClipRef& clip, float gain, float pan, bool loop) {
    if (!clip || clip->Empty()) return kNoVoice;
    std::lock_guard lock(mutex_);
    if (static_cast<int>(voices_.size()) >= voiceLimit_ && !StealOne(false)) return kNoVoice;
    Voice v;
    v.id = nextId_++;
    v.clip = clip;
    // With 0.0f as the first argument, std::max also turns a NaN gain into 0.
    v.gain = std::max(0.0f, gain);
    v.pan = std::isfinite(pan) ? std::clamp(pan, -1.0f, 1.0f) : 0.0f;
    v.loop = loop;
    voices_.push_back(std::move(v));
    return voices_.back().id;
}

bool AudioMixer::StealOne(bool allowLoops) {
    // New voices are appended, so the first match from the front is the oldest. The caller must
    // already hold mutex_, which is not recursive and cannot be locked again here.
    const auto it =
        std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return allowLoops || !v.loop; });
    if (it == voices_.end()) return false;
    voices_.erase(it);
    ++stolen_;
    return true;
}

void AudioMixer::Stop(VoiceId voice) {
    std::lock_guard lock(mutex_);
    std::erase_if(voices_, [&](const Voice& v) { return v.id == voice; });
}

void AudioMixer::StopAll() {
    std::lock_guard lock(mutex_);
    voices_.clear();
}

bool AudioMixer::IsPlaying(VoiceId voice) const {
    std::lock_guard lock(mutex_);
    return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == voice; });
}

void AudioMixer::SetVoice(VoiceId voice, float gain, float pan, bool muted) {
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_)
        if (v.id == voice) {
            v.gain = std::max(0.0f, gain);
            v.pan = std::isfinite(pan) ? std::clamp(pan, -1.0f, 1.0f) : 0.0f;
            v.muted = muted;
        }
}

int AudioMixer::ActiveVoices() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(voices_.size());
}

void AudioMixer::SetMasterVolume(float volume) {
    std::lock_guard lock(mutex_);
    masterVolume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
}

float AudioMixer::MasterVolume() const {
    std::lock_guard lock(mutex_);
    return masterVolume_;
}

void AudioMixer::SetMuted(bool muted) {
    std::lock_guard lock(mutex_);
    muted_ = muted;
}

bool AudioMixer::Muted() const {
    std::lock_guard lock(mutex_);
    return muted_;
}

void AudioMixer::SetVoiceLimit(int limit) {
    std::lock_guard lock(mutex_);
    voiceLimit_ = std::max(1, limit);
    while (static_cast<int>(voices_.size()) > voiceLimit_) StealOne(true);
}

int AudioMixer::VoiceLimit() const {
    std::lock_guard lock(mutex_);
    return voiceLimit_;
}

std::uint64_t AudioMixer::VoicesStolen() const {
    std::lock_guard lock(mutex_);
    return stolen_;
}

float AudioMixer::Limit(float sample) {
    const float magnitude = std::fabs(sample);
    if (magnitude <= kLimiterKnee) return sample;
    // tanh keeps slope 1 at the knee (no audible corner) and stays below full scale.
    constexpr float range = 1.0f - kLimiterKnee;
    // An input of 1.0 gives 0.8 + 0.2 * tanh(1), about 0.95.
    const float limited = kLimiterKnee + range * std::tanh((magnitude - kLimiterKnee) / range);
    return std::copysign(limited, sample);
}

void AudioMixer::Mix(float* out, int frames) {
    if (frames <= 0) return;
    const std::size_t count = static_cast<std::size_t>(frames);
    std::lock_guard lock(mutex_);
    scratch_.assign(count * 2, 0.0f);
    for (Voice& v : voices_) {
        const AudioClip& clip = *v.clip;
        const std::size_t length = clip.Frames();
        // Balance law: the centre plays both sides at full; panning only lowers the far side.
        const float left = v.muted ? 0.0f : v.gain * std::min(1.0f, 1.0f - v.pan);
        // At pan 0.5 the left side drops to half the gain while the right keeps all of it.
        const float right = v.muted ? 0.0f : v.gain * std::min(1.0f, 1.0f + v.pan);
        const bool stereo = clip.Channels() == 2;
        const float* samples = clip.Samples().data();
        for (std::size_t i = 0; i < count; ++i) {
            // The end is tested before reading, so a loop wraps in the middle of a buffer without
            // a gap. Play rejects empty clips, so frame 0 exists after the wrap.
            if (v.frame >= length) {
                if (!v.loop) break;
                v.frame = 0;
            }
            const float l = stereo ? samples[v.frame * 2] : samples[v.frame];
            const float r = stereo ? samples[v.frame * 2 + 1] : l;
            scratch_[i * 2] += l * left;
            scratch_[i * 2 + 1] += r * right;
            ++v.frame;
        }
    }
    // A one-shot whose last frame filled the end of this buffer goes now, so IsPlaying is false
    // right after this call.
    std::erase_if(voices_, [](const Voice& v) { return !v.loop && v.frame >= v.clip->Frames(); });

    const float master = muted_ ? 0.0f : masterVolume_;
    // The limiter acts after the master volume: two voices summing to 1.4 at volume 0.5 give 0.7,
    // below the knee and unchanged.
    for (std::size_t i = 0; i < count * 2; ++i) out[i] = Limit(scratch_[i] * master);
}

}  // namespace engine
