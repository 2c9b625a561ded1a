/*
 * Turns play requests into mixer voices, working out gain and pan from the listener pose, and
 * decides who pulls samples out of the mixer. When device_ is nonzero, SDL's audio thread does so
 * through DeviceCallback; when it is 0, EndFrame or MixForTests mixes on the calling thread, and
 * both back off if a device exists. Positions are resolved to gain and pan at the moment of a
 * call, so a moved listener reaches a running voice only through UpdateVoice.
 */
#include "engine/audio/AudioSystem.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/platform/Log.h"

namespace engine {

// With openDevice false the || stops before OpenDevice, so the log line keeps "not requested";
// otherwise it carries the SDL error. A failed open is not an error for the caller.
AudioSystem::AudioSystem(AudioSystemOptions options) : options_(options), mixer_(options.voiceLimit) {
    std::string why = "not requested";
    if (!options_.openDevice || !OpenDevice(why))
        Log::Info("Audio: no sound device (" + why + "); running muted on the null device");
}

AudioSystem::~AudioSystem() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);  // waits for a running callback
    // SDL counts subsystem starts, so this quits only the start this object still holds.
    if (subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioSystem::OpenDevice(std::string& why) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
        return false;
    }
    subsystemStarted_ = true;
    SDL_AudioSpec want{};
    want.freq = AudioClip::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;  // about 23 ms: short enough for a bat hit to feel immediate
    want.callback = &AudioSystem::DeviceCallback;
    want.userdata = &mixer_;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the hardware wants, our mix stays 44100 stereo.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        // The error text is copied before the next SDL call, which may replace it.
        why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        // Cleared so that the destructor does not quit the subsystem a second time.
        subsystemStarted_ = false;
        return false;
    }
    // SDL opens devices paused; no callback comes until this call.
    SDL_PauseAudioDevice(device_, 0);
    Log::Info(std::string("Audio: playing through SDL driver ") +
              (SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?"));
    return true;
}

void AudioSystem::DeviceCallback(void* user, std::uint8_t* stream, int bytes) {
    auto* mixer = static_cast<AudioMixer*>(user);
    // SDL counts bytes and the mixer counts stereo frames of two floats, 8 bytes each: a buffer of
    // 8192 bytes is 1024 frames.
    mixer->Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}

AudioSystem* AudioSystem::Current() {
    Engine* engine = Engine::Current();
    return engine ? engine->GetSystem<AudioSystem>() : nullptr;
}

void AudioSystem::SetMuted(bool muted) {
    mixer_.SetMuted(muted);
}
bool AudioSystem::Muted() const {
    return mixer_.Muted();
}
void AudioSystem::SetVolume(float volume) {
    mixer_.SetMasterVolume(volume);
}
float AudioSystem::Volume() const {
    return mixer_.MasterVolume();
}

void AudioSystem::SetListener(const Vector3& position, const Quaternion& rotation) {
    listenerPosition_ = position;
    listenerRotation_ = rotation;
}

SpatialMix AudioSystem::Spatialize(const Vector3& position) const {
    const SpatialSettings& s = options_.spatial;
    const Vector3 offset = position - listenerPosition_;
    const float distance = Magnitude(offset);
    SpatialMix mix;
    // The floor keeps a zero or negative setting from turning the gain to zero or below. Within
    // this distance mix.gain stays at its default of 1. With the defaults 2 and 60, a sound at 10
    // gets 2 / 10 = 0.2, and one at 60 or farther gets 2 / 60, about 0.033.
    const float minDistance = std::max(s.minDistance, kNormalizeEpsilon);
    if (distance > minDistance)
        mix.gain = minDistance / std::min(distance, std::max(s.maxDistance, minDistance));
    const Vector3 direction = Normalized(offset);
    // The dot product is 1 straight to the right, -1 to the left and 0 ahead or behind, so front
    // and back sound alike. With panAmount 0.5 a sound fully to the right pans 0.5.
    mix.pan = Clamp(Dot(direction, listenerRotation_ * axis::right), -1.0f, 1.0f) * Clamp01(s.panAmount);
    return mix;
}

VoiceId AudioSystem::PlayOneShot(const ClipRef& clip, const Vector3& position, float volumeFactor) {
    return StartVoice(clip, false, volumeFactor, true, position);
}

VoiceId AudioSystem::PlayOneShot(const ClipRef& clip, float volumeFactor) {
    return StartVoice(clip, false, volumeFactor, false, Vector3(0.0f));
}

VoiceId AudioSystem::StartVoice(const ClipRef& clip, bool loop, float volume, bool spatial,
                                const Vector3& position) {
    // A voice that is not spatial takes the default mix, gain 1 and pan 0, and its position is
    // ignored.
    const SpatialMix mix = spatial ? Spatialize(position) : SpatialMix{};
    return mixer_.Play(clip, volume * mix.gain, mix.pan, loop);
}

void AudioSystem::UpdateVoice(VoiceId voice, float volume, bool muted, bool spatial,
                              const Vector3& position) {
    const SpatialMix mix = spatial ? Spatialize(position) : SpatialMix{};
    mixer_.SetVoice(voice, volume * mix.gain, mix.pan, muted);
}

void AudioSystem::Stop(VoiceId voice) {
    mixer_.Stop(voice);
}
void AudioSystem::StopAll() {
    mixer_.StopAll();
}
bool AudioSystem::IsPlaying(VoiceId voice) const {
    return mixer_.IsPlaying(voice);
}
int AudioSystem::ActiveVoices() const {
    return mixer_.ActiveVoices();
}

std::vector<float> AudioSystem::MixForTests(int frames) {
    if (device_ != 0 || frames <= 0) return {};
    std::vector<float> out(static_cast<std::size_t>(frames) * 2);
    mixer_.Mix(out.data(), frames);
    return out;
}

void AudioSystem::EndFrame() {
    if (device_ != 0 || !options_.advanceNullDeviceEachFrame) return;
    // Unscaled time, so slowing the game does not slow the audio. The fraction is carried over: at
    // 144 frames a second each step adds 306.25, so three calls mix 306 frames and the fourth
    // mixes 307.
    pendingFrames_ += static_cast<double>(Time::UnscaledDeltaTime()) * AudioClip::kSampleRate;
    const int frames = static_cast<int>(pendingFrames_);
    if (frames <= 0) return;
    pendingFrames_ -= frames;
    block_.resize(static_cast<std::size_t>(frames) * 2);
    mixer_.Mix(block_.data(), frames);
    const std::size_t keep = static_cast<std::size_t>(std::max(0, options_.nullDeviceCaptureFrames)) * 2;
    // Turning the capture off comes after the mix, so voices still advance and end.
    if (keep == 0) return;
    if (ring_.size() != keep) {
        ring_.assign(keep, 0.0f);
        ringStart_ = 0;
        ringSize_ = 0;
    }
    // Only the latest `keep` samples of the block can survive.
    const std::size_t skip = block_.size() > keep ? block_.size() - keep : 0;
    for (std::size_t i = skip; i < block_.size(); ++i) {
        // While the ring fills, ringStart_ stays put and samples land behind the last one. Once it
        // is full, start + size wraps round to the start, so the oldest sample is overwritten and
        // the start moves on by one.
        ring_[(ringStart_ + ringSize_) % keep] = block_[i];
        if (ringSize_ < keep)
            ++ringSize_;
        else
            ringStart_ = (ringStart_ + 1) % keep;
    }
    capturedStale_ = true;
}

const std::vector<float>& AudioSystem::CapturedOutput() const {
    // The reference returned is to captured_, whose contents change on the next call made after
    // more audio was captured.
    if (capturedStale_) {
        captured_.resize(ringSize_);
        for (std::size_t i = 0; i < ringSize_; ++i) captured_[i] = ring_[(ringStart_ + i) % ring_.size()];
        capturedStale_ = false;
    }
    return captured_;
}

}  // namespace engine
