#pragma once
// The counter hit's explanation: a panel that says a ball got past the batter, the tap caption and
// a tapping finger. The flow shows one of three stages while the tutorial lasts; any press takes it
// down (CounterHitTapHandler). The finger pulses on real time, as play is all but frozen meanwhile.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace engine {
class Object;
}

class CounterHitExplainControlUI : public engine::Component {
public:
    // Stage one: panel, caption and animation. Stage two: caption and animation. Stage three: the
    // animation only.
    void ShowCounterHitOnboardingStageOne();
    void ShowCounterHitOnboardingStageTwo();
    void ShowCounterHitOnboardingStageThree();
    // Hides all three.
    void DeactivateAll();
    // Something of the explanation is on screen.
    bool IsShown() const;

    // Builds the three objects on the canvas and this overlay (with its tap handler) on `holder`.
    static CounterHitExplainControlUI& Build(engine::Object& canvas, engine::Object& holder);

    // --- scene ---
    engine::Ref<engine::Object> counterHitOnboardingTab;  // the panel
    engine::Ref<engine::Object> coutnerHitTapText;        // the tap caption
    engine::Ref<engine::Object> coutnerHitTapAnim;        // the tap animation
    float tapAnimPeriod = 0.6f;  // seconds of real time of one tap of the finger

protected:
    void OnUpdate() override;

private:
    void Show(bool panel, bool text, bool anim);
    float animTime_ = 0.0f;
    engine::Vector3 animScale_{1.0f};
    bool animScaleTaken_ = false;
};
