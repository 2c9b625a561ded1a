#pragma once
// A sound attached to an object: the footstep and whoosh loops, or any clip an object replays.
// Fields are read when Play is called and again after every frame, so changing volume or mute
// while it plays takes effect within a frame.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Component {
  public:
    ClipRef clip;
    // Repeats the clip without a gap until Stop.
    bool loop = false;
    // Gain of the clip (above 1 allowed, as for one-shots).
    float volume = 1.0f;
    // Keeps playing but silently.
    bool mute = false;
    // Starts playing each time the component is enabled on an active object.
    bool playOnEnable = false;
    // Placed at the object's position relative to the listener; off plays at full presence.
    bool spatial = false;

    // Starts the clip from its beginning (restarting it if it plays). Does nothing without a clip,
    // without an audio system or while the component is not active and enabled.
    void Play();
    // Stops at once; nothing happens if it is not playing.
    void Stop();
    // True while the clip sounds (a one-shot until its end, a loop until Stop).
    bool IsPlaying() const;

  protected:
    void OnEnable() override;
    void OnLateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    VoiceId voice_ = kNoVoice;
};

}  // namespace engine
