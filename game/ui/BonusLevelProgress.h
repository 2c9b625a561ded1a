#pragma once
// The bonus level's timer bar at the top of the screen: fills from 0 to 1 as the bonus time
// runs.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Object;
class Text;
}  // namespace engine

class BonusLevelProgress : public engine::Component {
public:
    // Builds the bar under the canvas, hidden until ActivateTab (scene build).
    void BuildInterface(engine::Object& canvas);

    void ActivateTab();
    void DeactivateTab();
    bool IsShown() const { return shown_; }
    // Share of the bonus time run, clamped to 0..1.
    void UpdateProgress(float progress);
    float Progress() const { return progress_; }

    engine::Ref<engine::Object> bonusLevelProgressBar;
    engine::Ref<engine::Image> progressStripe;
    engine::Ref<engine::Text> caption;

private:
    bool shown_ = false;
    float progress_ = 0.0f;
};
