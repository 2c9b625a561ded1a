#pragma once
// The press feel of every button: while the finger holds it the button sinks to 92% of its size
// within 0.06 s, and on release it springs back with a small overshoot over 0.18 s. Real time,
// so a slowed game still answers the thumb at once. Idle, it leaves the scale alone, so screens
// may grow or shrink the same control (the continue screen's controls grow in).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace engine {
class Selectable;
}

class PressFeedback : public engine::Component {
public:
    static constexpr float kPressedScale = 0.92f;
    static constexpr float kDownSeconds = 0.06f;   // real time
    static constexpr float kSpringSeconds = 0.18f;  // real time

    // The control whose pressed state drives the feel (the Selectable on this object when unset).
    engine::Ref<engine::Selectable> control;

    // The scale multiplier this frame (1 at rest; below 1 while held; past 1 in the spring).
    float Factor() const { return factor_; }

protected:
    void OnUpdate() override;
    void OnDisable() override;

private:
    engine::Vector3 base_{1.0f};
    float factor_ = 1.0f;
    float springTime_ = -1.0f;  // seconds since release; < 0 when not springing
    float springFrom_ = 1.0f;
    bool held_ = false;
};
