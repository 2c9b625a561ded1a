/*
 * Passes the object's position and rotation to the current audio system, or does nothing without
 * one.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Object.h"

namespace engine {

void AudioListener::Apply() const {
    if (AudioSystem* audio = AudioSystem::Current())
        audio->SetListener(GetTransform().Position(), GetTransform().Rotation());
}

}  // namespace engine
