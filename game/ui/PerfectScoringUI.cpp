#include "game/ui/PerfectScoringUI.h"

void PerfectScoringUI::Initialize() {
    // not yet built: everything but being wired.
    initialized_ = true;
}

void PerfectScoringUI::ShowText(const std::string& text, const engine::Vector3& /*worldPosition*/) {
    // not yet built: the floating words themselves.
    shownTexts.push_back(text);
}

void PerfectScoringUI::SpawnFloatingMoney(const std::string& text, const engine::Vector3& worldPosition) {
    ShowText("+" + text, worldPosition);
}

void PerfectScoringUI::SpawnFloatingScore(const std::string& text, const engine::Vector3& worldPoint) {
    shownTexts.push_back(text);
    shownPoints.push_back(worldPoint);
}

void PerfectScoringUI::SpawnFloatingPerfect(int perfectMult) { shownPerfects.push_back(perfectMult); }

void PerfectScoringUI::ClearLayer() {
    shownTexts.clear();
    shownPoints.clear();
    shownPerfects.clear();
    ++cleared;
}
