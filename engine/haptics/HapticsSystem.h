#pragma once
// Drives the current haptics backend once a frame (timed patterns, controller hot-plug).
#include "engine/core/Engine.h"

namespace engine {

class HapticsSystem : public FrameSystem {
  public:
    // Calls Haptics::Current().Update with the frame's real seconds.
    void BeginFrame() override;
};

}  // namespace engine
