#pragma once
// The seven haptic pulses the game asks for, and the rumble pattern each one maps to.
#include <array>
#include <vector>

namespace engine {

enum class HapticKind { Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact };

inline constexpr std::array<HapticKind, 7> kAllHapticKinds{
    HapticKind::Selection,   HapticKind::Success,      HapticKind::Warning,    HapticKind::Failure,
    HapticKind::LightImpact, HapticKind::MediumImpact, HapticKind::HeavyImpact};

// "Selection", "Success", ..., "HeavyImpact".
const char* HapticKindName(HapticKind kind);

// One burst of a two-motor rumble. Intensities 0..1, times in seconds of real time.
struct HapticPulse {
    // From the start of the pattern.
    float delay = 0.0f;
    // Heavy, slow motor (thuds) and light, fast motor (buzz).
    float lowFrequency = 0.0f;
    float highFrequency = 0.0f;
    float duration = 0.0f;
};

// Impacts are one burst whose strength grows from light to heavy; the notification kinds
// (success, warning, failure) are short sequences so they read differently from any impact.
struct HapticPattern {
    std::vector<HapticPulse> pulses;  // in order of delay
};

const HapticPattern& HapticPatternFor(HapticKind kind);

}  // namespace engine
