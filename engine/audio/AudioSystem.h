#pragma once
// The sound output of the engine: owns the audio device and the mixer, the listener pose, the
// global mute and volume. The app adds it to the engine; game code reaches it with Current().
//
// Without a sound card (headless runs, CI) the device does not open: one info line is logged and
// the system runs on the null device, which mixes on the main thread (one frame's worth of audio
// per engine frame, so one-shots still end and voices free up) and keeps the latest output for
// inspection. Tests render exact samples with MixForTests.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"
#include "engine/math/Math.h"

namespace engine {

enum class AudioDeviceKind {
    Sdl,   // a device opened through SDL (SDL_AUDIODRIVER=dummy opens one too)
    Null,  // no device: mixing on the main thread into a buffer
};

// How a sound's position relative to the listener changes its loudness and side.
struct SpatialSettings {
    // Full loudness up to this distance (world units); beyond it the gain is minDistance / distance.
    float minDistance = 2.0f;
    // The gain stops falling here (a far sound stays faintly audible rather than vanishing).
    float maxDistance = 60.0f;
    // How far a sound fully to one side pans (0 none, 1 hard to that side).
    float panAmount = 0.5f;
};

struct AudioSystemOptions {
    // False skips the device and runs on the null device at once (headless runs, tests).
    bool openDevice = true;
    int voiceLimit = 32;
    SpatialSettings spatial;
    // The null device mixes one frame of real time each engine frame; tests that render by hand
    // with MixForTests may turn that off.
    bool advanceNullDeviceEachFrame = true;
    // How many of the latest stereo frames the null device keeps (CapturedOutput).
    int nullDeviceCaptureFrames = AudioClip::kSampleRate;
};

// Gain and pan of a sound at some position, as heard by the listener.
struct SpatialMix {
    float gain = 1.0f;
    float pan = 0.0f;
};

class AudioSystem : public FrameSystem {
  public:
    explicit AudioSystem(AudioSystemOptions options = {});
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The running engine's audio system, or nullptr (no engine, or none added).
    static AudioSystem* Current();

    AudioDeviceKind DeviceKind() const { return device_ == 0 ? AudioDeviceKind::Null : AudioDeviceKind::Sdl; }

    // --- global output ---
    // Silences everything; sounds keep running, so loops are in step when sound returns.
    void SetMuted(bool muted);
    bool Muted() const;
    // Master volume, clamped to [0, 1].
    void SetVolume(float volume);
    float Volume() const;

    // --- listener (the AudioListener component keeps it up to date) ---
    void SetListener(const Vector3& position, const Quaternion& rotation);
    const Vector3& ListenerPosition() const { return listenerPosition_; }
    const Quaternion& ListenerRotation() const { return listenerRotation_; }

    // --- playing ---
    // Plays a clip once at a world position; volumeFactor scales it (above 1 is louder, the
    // limiter keeps the sum from clipping). Returns the voice, or kNoVoice if nothing started.
    VoiceId PlayOneShot(const ClipRef& clip, const Vector3& position, float volumeFactor = 1.0f);
    // Plays a clip once at full presence, without position.
    VoiceId PlayOneShot(const ClipRef& clip, float volumeFactor = 1.0f);
    // Starts a voice (AudioSource uses this); spatial voices are placed at position.
    VoiceId StartVoice(const ClipRef& clip, bool loop, float volume, bool spatial, const Vector3& position);
    // Updates a playing voice's loudness, mute flag and (for spatial voices) position.
    void UpdateVoice(VoiceId voice, float volume, bool muted, bool spatial, const Vector3& position);
    void Stop(VoiceId voice);
    void StopAll();
    bool IsPlaying(VoiceId voice) const;
    int ActiveVoices() const;

    // Gain and pan for a sound at position, for the current listener.
    SpatialMix Spatialize(const Vector3& position) const;
    const SpatialSettings& Spatial() const { return options_.spatial; }
    AudioMixer& Mixer() { return mixer_; }

    // --- null device ---
    // Mixes `frames` stereo frames now and returns them interleaved (L, R, ...). Only on the null
    // device; with a real device the audio thread owns the mix and this returns nothing.
    std::vector<float> MixForTests(int frames);
    // The latest output of the null device's per-frame mixing, interleaved stereo, oldest first.
    const std::vector<float>& CapturedOutput() const;

    // Null device: mixes the real time of the frame that just ended.
    void EndFrame() override;

  private:
    static void DeviceCallback(void* user, std::uint8_t* stream, int bytes);
    bool OpenDevice(std::string& why);

    AudioSystemOptions options_;
    AudioMixer mixer_;  // outlives the device: the destructor closes the device first
    std::uint32_t device_ = 0;
    bool subsystemStarted_ = false;
    Vector3 listenerPosition_{0.0f};
    Quaternion listenerRotation_ = kIdentity;
    double pendingFrames_ = 0.0;
    // The capture is a ring (a frame writes over the oldest samples instead of moving the whole
    // second down), laid out in order only when CapturedOutput is asked for.
    std::vector<float> ring_;
    std::size_t ringStart_ = 0;  // oldest sample
    std::size_t ringSize_ = 0;
    std::vector<float> block_;
    mutable std::vector<float> captured_;
    mutable bool capturedStale_ = false;
};

}  // namespace engine
