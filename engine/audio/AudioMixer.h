#pragma once
// Sums playing voices into interleaved stereo float frames at 44100 Hz. The device's audio thread
// (or the null device on the main thread) calls Mix; every other call comes from the main thread.
// All calls are serialized by one mutex, held only for short copies and the mix itself.
#include <cstdint>
#include <mutex>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// Names a voice; 0 (kNoVoice) is never used. Ids are not reused, so a stale id is harmless.
using VoiceId = std::uint64_t;
inline constexpr VoiceId kNoVoice = 0;

class AudioMixer {
  public:
    explicit AudioMixer(int voiceLimit = 32);

    // --- voices ---
    // Starts a clip. gain scales the clip (values above 1 are allowed; the limiter catches peaks),
    // pan runs from -1 (left only) through 0 (both at full) to 1 (right only). When every voice is
    // taken, the oldest one-shot is cut to make room; if all voices loop, nothing starts and
    // kNoVoice is returned. An empty clip starts nothing.
    VoiceId Play(const ClipRef& clip, float gain, float pan, bool loop);
    // Cuts a voice at once; unknown or finished ids are ignored.
    void Stop(VoiceId voice);
    void StopAll();
    // True until a one-shot reaches its end or the voice is stopped (or cut for a newer one).
    bool IsPlaying(VoiceId voice) const;
    // Changes gain and pan of a playing voice; a muted voice keeps its place but is silent.
    void SetVoice(VoiceId voice, float gain, float pan, bool muted);
    int ActiveVoices() const;

    // --- output ---
    // Gain on the whole mix, clamped to [0, 1].
    void SetMasterVolume(float volume);
    float MasterVolume() const;
    // A muted mixer outputs silence while voices still advance (loops resume in step on unmute).
    void SetMuted(bool muted);
    bool Muted() const;
    // Most voices playing at once (at least 1); lowering it cuts the oldest one-shots, then loops.
    void SetVoiceLimit(int limit);
    int VoiceLimit() const;
    // Voices cut to make room since start.
    std::uint64_t VoicesStolen() const;

    // Writes `frames` stereo frames (2 * frames floats) into out, advancing every voice.
    void Mix(float* out, int frames);

    // The clipping protection applied to each output sample: identity up to kLimiterKnee, then a
    // smooth curve that approaches full scale (1) and never passes it.
    static float Limit(float sample);
    static constexpr float kLimiterKnee = 0.8f;

  private:
    struct Voice {
        VoiceId id = kNoVoice;
        ClipRef clip;
        std::size_t frame = 0;
        float gain = 1.0f;
        float pan = 0.0f;
        bool loop = false;
        bool muted = false;
    };

    // Cuts the oldest one-shot (or, with allowLoops, the oldest voice); false when nothing qualifies.
    bool StealOne(bool allowLoops);

    mutable std::mutex mutex_;
    std::vector<Voice> voices_;  // oldest first
    std::vector<float> scratch_;
    VoiceId nextId_ = 1;
    int voiceLimit_;
    float masterVolume_ = 1.0f;
    bool muted_ = false;
    std::uint64_t stolen_ = 0;
};

}  // namespace engine
