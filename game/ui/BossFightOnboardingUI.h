#pragma once
// The boss hints of the first boss level: "Hide!" when the boss flies into a rage and "Attack!"
// when it calms down. Each hint is shown a limited number of times per activation, so the
// player is taught and then left alone.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
class Text;
}  // namespace engine

class BossFightOnboardingUI : public engine::Component {
public:
    // Builds the hint labels under the canvas, hidden until ActivateTab (scene build).
    void BuildInterface(engine::Object& canvas);

    // Shows the hint layer with both texts hidden and the counters back at 0.
    void ActivateTab();
    // Hides the layer and both texts.
    void DeactivateTab();
    bool IsShown() const { return shown_; }
    // The hide text (the attack text goes), at most hideCounterMax times per activation; nothing
    // while the layer is not shown.
    void ShowHideText();
    // The attack text (the hide text goes), at most attackCounterMax times per activation.
    void ShowAttackText();
    bool IsHideTextShown() const;
    bool IsAttackTextShown() const;

    engine::Ref<engine::Object> bossFightOnboardingTab;
    engine::Ref<engine::Text> hideText;
    engine::Ref<engine::Text> attackText;
    int hideCounterMax = 5;
    int hideCounter = 0;
    int attackCounterMax = 3;
    int attackCounter = 0;

private:
    void RefreshTexts();
    bool shown_ = false;
};
