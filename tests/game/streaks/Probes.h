#pragma once
// The one place the streak, fever, coin and bridge tests read what the overlays show and which
// sounds and pulses were asked for: the floating texts from the perfect layer's record of what it
// showed, the sounds and pulses from what the managers played.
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

// The floating texts shown since the layer was last cleared, with their world points (the layer
// shows them only while it is on: in play).
inline std::vector<std::string> FloatingTexts(const GameManager& gm) {
    std::vector<std::string> out;
    for (const auto& s : gm.perfectScoringUI->spawned)
        if (s.kind != "perfect") out.push_back(s.text);
    return out;
}
inline std::vector<engine::Vector3> FloatingPoints(const GameManager& gm) {
    std::vector<engine::Vector3> out;
    for (const auto& s : gm.perfectScoringUI->spawned)
        if (s.kind != "perfect") out.push_back(s.worldPoint);
    return out;
}
// The streak multipliers the perfect words were shown for.
inline std::vector<int> PerfectWords(const GameManager& gm) {
    std::vector<int> out;
    for (const auto& s : gm.perfectScoringUI->spawned)
        if (s.kind == "perfect") out.push_back(s.perfectMult);
    return out;
}

// The fever bar: on screen, its fill, its fever look, and how often it was shown.
inline const FeverUI& FeverBar(const GameManager& gm) { return *gm.gameUI->FeverUI(); }
inline bool FeverBarShown(const GameManager& gm) { return FeverBar(gm).TabIsActive(); }
inline float FeverBarFill(const GameManager& gm) { return FeverBar(gm).Progress(); }
inline bool FeverBarInFeverLook(const GameManager& gm) { return FeverBar(gm).FeverLook(); }
inline int FeverBarShownCount(const GameManager& gm) { return FeverBar(gm).ShownCount(); }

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
