#pragma once
// Haptics for tests: remembers every pulse with the real time it was asked for.
#include <cstddef>
#include <vector>

#include "engine/haptics/Haptics.h"

namespace engine {

struct HapticRecord {
    HapticKind kind;
    // Time::RealTimeSinceStart() when the pulse was asked for, in seconds.
    double realTime;
};

class RecordingHaptics : public Haptics {
  public:
    bool Available() const override { return true; }
    const char* BackendName() const override { return "recording"; }

    const std::vector<HapticRecord>& Records() const { return records_; }
    // The kinds alone, in order.
    std::vector<HapticKind> Kinds() const;
    // How many pulses of the kind were recorded.
    std::size_t Count(HapticKind kind) const;
    void Clear() { records_.clear(); }

  protected:
    void DoPulse(HapticKind kind) override;

  private:
    std::vector<HapticRecord> records_;
};

}  // namespace engine
