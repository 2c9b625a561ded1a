#pragma once
// The onboarding level's own bar at the top: one long stripe that fills with the balls returned
// towards the level's goal.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Object;
}  // namespace engine

class OnBoardingBar : public engine::Component {
public:
    engine::Ref<engine::Object> onBoardingBarTab;
    engine::Ref<engine::Image> progressStripe;

    // Builds the bar under the canvas, hidden (scene build).
    void BuildInterface(engine::Object& canvas);
    void ActivateTab();
    void DeactivateTab();
    bool IsShown() const;
    // The stripe's fill: balls returned / balls needed, clamped to [0, 1].
    void UpdateProgress(float progress);
    float Progress() const;
};
