#pragma once
// The floating-text layer ("Miss:(", perfect words). Stand-in: records the texts; the layer is not yet built.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
class PerfectScoringUI : public engine::Component {
public:
    // Takes its references at the wiring of the game scene.
    void Initialize();
    bool IsInitialized() const { return initialized_; }

    // Shows a floating text at a world position.
    void ShowText(const std::string& text, const engine::Vector3& worldPosition);
    // A floating coin amount ("+" and the text) at a world position.
    void SpawnFloatingMoney(const std::string& text, const engine::Vector3& worldPosition);
    // A floating text rising from a world point (the game's markup kept as given).
    void SpawnFloatingScore(const std::string& text, const engine::Vector3& worldPoint);
    // The praise word for a streak multiplier.
    void SpawnFloatingPerfect(int perfectMult);
    std::vector<engine::Vector3> shownPoints;
    std::vector<int> shownPerfects;
    // Removes every floating text.
    void ClearLayer();
    std::vector<std::string> shownTexts;
    int cleared = 0;

private:
    bool initialized_ = false;
};
