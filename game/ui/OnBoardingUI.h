#pragma once
// The onboarding hint: how to move the batter ("Drag to move and turn"), over the lower part of
// the screen until the player's first touch.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
class Text;
}  // namespace engine

class OnBoardingUI : public engine::Component {
public:
    // The hint object (it carries the OnBoardingTouchTrigger that hides it at the first touch).
    engine::Ref<engine::Object> onBoarding;
    engine::Ref<engine::Text> hintText;

    // Builds the hint under the canvas, hidden (scene build).
    void BuildInterface(engine::Object& canvas);
    // Shows the hint in the player's language.
    void ShowOnBoarding();
    void DeactivateTab();
    bool IsShown() const;
};
