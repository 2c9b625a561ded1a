/*
 * Holds the process-wide haptics state and puts the enabled switch in front of every backend, so a
 * DoPulse override need not check it.
 */
#include "engine/haptics/Haptics.h"

#include "engine/haptics/NullHaptics.h"

namespace engine {
namespace {

struct HapticsState {
    NullHaptics fallback;
    std::unique_ptr<Haptics> installed;
    bool enabled = true;
};

HapticsState& State() {
    static HapticsState state;
    return state;
}

}  // namespace

void Haptics::Pulse(HapticKind kind) {
    if (State().enabled) DoPulse(kind);
}

Haptics& Haptics::Current() {
    HapticsState& s = State();
    return s.installed ? *s.installed : static_cast<Haptics&>(s.fallback);
}

std::unique_ptr<Haptics> Haptics::SetBackend(std::unique_ptr<Haptics> backend) {
    // Moved out first, so the old backend reaches the caller alive instead of being destroyed by
    // the next assignment.
    std::unique_ptr<Haptics> previous = std::move(State().installed);
    State().installed = std::move(backend);
    return previous;
}

void Haptics::SetEnabled(bool enabled) {
    State().enabled = enabled;
}

bool Haptics::Enabled() {
    return State().enabled;
}

}  // namespace engine
