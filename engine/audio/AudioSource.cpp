/*
 * Ties one mixer voice to an object's component. Play starts the voice and keeps its id, each late
 * update passes the current fields and position on, and disabling or destroying the component
 * stops it.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Object.h"

namespace engine {

void AudioSource::Play() {
    AudioSystem* audio = AudioSystem::Current();
    if (audio == nullptr || !clip || !IsActiveAndEnabled()) return;
    // Without this the old voice would play on while its id is overwritten below.
    if (voice_ != kNoVoice) audio->Stop(voice_);
    const Vector3 position = GetTransform().Position();
    voice_ = audio->StartVoice(clip, loop, volume, spatial, position);
    // StartVoice takes no mute argument, so a muted source is silenced in a second call.
    if (mute) audio->UpdateVoice(voice_, volume, mute, spatial, position);
}

void AudioSource::Stop() {
    if (voice_ == kNoVoice) return;
    if (AudioSystem* audio = AudioSystem::Current()) audio->Stop(voice_);
    voice_ = kNoVoice;
}

bool AudioSource::IsPlaying() const {
    AudioSystem* audio = AudioSystem::Current();
    return voice_ != kNoVoice && audio != nullptr && audio->IsPlaying(voice_);
}

void AudioSource::OnEnable() {
    if (playOnEnable) Play();
}

void AudioSource::OnLateUpdate() {
    if (voice_ == kNoVoice) return;
    AudioSystem* audio = AudioSystem::Current();
    if (audio == nullptr || !audio->IsPlaying(voice_)) {
        voice_ = kNoVoice;
        return;
    }
    audio->UpdateVoice(voice_, volume, mute, spatial, GetTransform().Position());
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

}  // namespace engine
