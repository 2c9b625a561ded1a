#pragma once
// The one place the ads and chest suites read the recording stand-ins of the sound, haptics and
// floating-text layers, so their real classes can be pointed at here alone.
#include <algorithm>
#include <string>

#include "game/audio/AudioManager.h"
#include "game/audio/VibrationManager.h"
#include "game/data/GameData.h"
#include "game/ui/GameUI.h"
#include "game/ui/PerfectScoringUI.h"

namespace recorded {

inline int SoundsPlayed(const GameData& data, const std::string& name) {
    const auto& calls = data.audioManager->calls;
    return static_cast<int>(std::count(calls.begin(), calls.end(), name));
}
inline int PulsesFelt(const GameData& data, const std::string& name) {
    const auto& calls = data.vibrationManager->calls;
    return static_cast<int>(std::count(calls.begin(), calls.end(), name));
}
inline int FloatingTexts(const GameUI& ui, const std::string& text) {
    const auto& shown = ui.GetPerfectScoringUI()->spawned;
    return static_cast<int>(
        std::count_if(shown.begin(), shown.end(), [&](const PerfectScoringUI::Spawned& s) { return s.text == text; }));
}

}  // namespace recorded
