#pragma once
// Marks the object whose ears the game hears through (usually on the camera). Each frame it
// hands its world position and rotation to the audio system.
#include "engine/core/Component.h"

namespace engine {

class AudioListener : public Component {
  public:
    // Sends the current pose to the audio system now (also done after every frame).
    void Apply() const;

  protected:
    void OnEnable() override { Apply(); }
    void OnLateUpdate() override { Apply(); }
};

}  // namespace engine
