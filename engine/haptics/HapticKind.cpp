/*
 * Maps a haptic kind to its printable name and to its rumble pattern through two separate
 * switches. The patterns are function-local constants, built on the first lookup and returned by
 * const reference, so the reference stays usable for the rest of the run and a lookup copies
 * nothing.
 */
#include "engine/haptics/HapticKind.h"

namespace engine {

const char* HapticKindName(HapticKind kind) {
    switch (kind) {
        case HapticKind::Selection:
            return "Selection";
        case HapticKind::Success:
            return "Success";
        case HapticKind::Warning:
            return "Warning";
        case HapticKind::Failure:
            return "Failure";
        case HapticKind::LightImpact:
            return "LightImpact";
        case HapticKind::MediumImpact:
            return "MediumImpact";
        case HapticKind::HeavyImpact:
            return "HeavyImpact";
    }
    // Reached only when the value matches no enumerator, such as one cast from an integer.
    return "Selection";
}

const HapticPattern& HapticPatternFor(HapticKind kind) {
    // A selection is a tick on the light motor only; impacts add the heavy motor as they grow.
    // Success rises, warning repeats evenly, failure ends on its strongest burst.
    static const HapticPattern kSelection{{{0.0f, 0.0f, 0.3f, 0.015f}}};
    static const HapticPattern kLight{{{0.0f, 0.25f, 0.35f, 0.03f}}};
    static const HapticPattern kMedium{{{0.0f, 0.5f, 0.55f, 0.045f}}};
    static const HapticPattern kHeavy{{{0.0f, 0.9f, 0.8f, 0.07f}}};
    static const HapticPattern kSuccess{{{0.0f, 0.2f, 0.45f, 0.04f}, {0.1f, 0.35f, 0.7f, 0.06f}}};
    // The first burst ends at 0.06 s and the second starts at 0.14 s, a gap of 0.08 s.
    static const HapticPattern kWarning{{{0.0f, 0.5f, 0.5f, 0.06f}, {0.14f, 0.5f, 0.5f, 0.06f}}};
    // Bursts must stay in rising delay, because RumbleHaptics stops at the first one not yet due.
    // These run 0 to 0.06, 0.12 to 0.18 and 0.24 to 0.34 s.
    static const HapticPattern kFailure{
        {{0.0f, 0.6f, 0.5f, 0.06f}, {0.12f, 0.6f, 0.5f, 0.06f}, {0.24f, 0.85f, 0.7f, 0.1f}}};
    switch (kind) {
        case HapticKind::Selection:
            return kSelection;
        case HapticKind::Success:
            return kSuccess;
        case HapticKind::Warning:
            return kWarning;
        case HapticKind::Failure:
            return kFailure;
        case HapticKind::LightImpact:
            return kLight;
        case HapticKind::MediumImpact:
            return kMedium;
        case HapticKind::HeavyImpact:
            return kHeavy;
    }
    return kSelection;
}

}  // namespace engine
