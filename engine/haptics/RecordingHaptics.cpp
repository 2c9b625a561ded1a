/*
 * Appends one record for each pulse that reaches the backend, so pulses asked for while haptics
 * are disabled leave no trace. Kinds and Count work from the records afresh on each call.
 */
#include "engine/haptics/RecordingHaptics.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace engine {

std::vector<HapticKind> RecordingHaptics::Kinds() const {
    std::vector<HapticKind> kinds;
    kinds.reserve(records_.size());
    for (const HapticRecord& r : records_) kinds.push_back(r.kind);
    return kinds;
}

std::size_t RecordingHaptics::Count(HapticKind kind) const {
    return static_cast<std::size_t>(std::count_if(records_.begin(), records_.end(),
                                                  [&](const HapticRecord& r) { return r.kind == kind; }));
}

void RecordingHaptics::DoPulse(HapticKind kind) {
    records_.push_back({kind, Time::RealTimeSinceStart()});
}

}  // namespace engine
