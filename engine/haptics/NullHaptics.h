#pragma once
// Haptics that do nothing: headless runs and machines without a rumble device.
#include "engine/haptics/Haptics.h"

namespace engine {

class NullHaptics : public Haptics {
  public:
    bool Available() const override { return false; }
    const char* BackendName() const override { return "null"; }

  protected:
    void DoPulse(HapticKind) override {}
};

}  // namespace engine
