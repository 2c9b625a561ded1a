#pragma once
// The one place the streak, fever, coin and bridge tests read what the overlays show and which
// sounds and pulses were asked for. The overlays and the sound and haptics managers are still
// recording stand-ins; when the real ones land, only this header changes.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "game/audio/AudioManager.h"
#include "game/audio/VibrationManager.h"
#include "game/flow/GameManager.h"
#include "game/ui/FeverUI.h"
#include "game/ui/GameUI.h"
#include "game/ui/PerfectScoringUI.h"

namespace probes {

// The floating texts spawned since the layer was last cleared, with their world points.
inline std::vector<std::string> FloatingTexts(const GameManager& gm) { return gm.perfectScoringUI->shownTexts; }
inline std::vector<engine::Vector3> FloatingPoints(const GameManager& gm) { return gm.perfectScoringUI->shownPoints; }
// The streak multipliers the perfect words were spawned for.
inline std::vector<int> PerfectWords(const GameManager& gm) { return gm.perfectScoringUI->shownPerfects; }

// The fever bar: on screen, its fill, its fever look, and how often it was shown.
inline const FeverUI& FeverBar(const GameManager& gm) { return *gm.gameUI->FeverUI(); }
inline bool FeverBarShown(const GameManager& gm) { return FeverBar(gm).TabIsActive(); }
inline float FeverBarFill(const GameManager& gm) { return FeverBar(gm).Progress(); }
inline bool FeverBarInFeverLook(const GameManager& gm) { return FeverBar(gm).FeverLook(); }
inline int FeverBarShownCount(const GameManager& gm) {
    const auto& calls = FeverBar(gm).calls;
    return static_cast<int>(std::count(calls.begin(), calls.end(), "ActivateTab"));
}

// Sounds and pulses asked for.
inline int Sounds(const GameManager& gm, const std::string& name) {
    const auto& calls = gm.audioManager->calls;
    return static_cast<int>(std::count(calls.begin(), calls.end(), name));
}
inline int Pulses(const GameManager& gm, const std::string& name) {
    const auto& calls = gm.vibrationManager->calls;
    return static_cast<int>(std::count(calls.begin(), calls.end(), name));
}

}  // namespace probes
