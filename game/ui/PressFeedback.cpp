#include "game/ui/PressFeedback.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/Selectable.h"

void PressFeedback::OnUpdate() {
    engine::Selectable* c = control.Get();
    if (!c) c = GetObject().GetComponent<engine::Selectable>();
    const bool pressed = c && c->IsPressed() && c->IsInteractable();
    const float dt = engine::Time::UnscaledDeltaTime();
    engine::Transform& t = GetObject().transform;
    if (pressed && !held_) {
        // Remember the laid-out (or grown) size once per press; the feel is relative to it.
        if (springTime_ < 0.0f) base_ = t.LocalScale();
        held_ = true;
        springTime_ = -1.0f;
    }
    if (held_) {
        if (!pressed) {
            held_ = false;
            springTime_ = 0.0f;
            springFrom_ = factor_;
        } else {
            const float step = (1.0f - kPressedScale) * dt / kDownSeconds;
            factor_ = std::max(kPressedScale, factor_ - step);
        }
    }
    if (springTime_ >= 0.0f) {
        springTime_ += dt;
        const float u = std::min(1.0f, springTime_ / kSpringSeconds);
        // Ease out with a little overshoot: 1 + c3 (u-1)^3 + c1 (u-1)^2 with c1 = 1.7.
        const float c1 = 1.70158f, c3 = c1 + 1.0f;
        const float e = 1.0f + c3 * std::pow(u - 1.0f, 3.0f) + c1 * std::pow(u - 1.0f, 2.0f);
        factor_ = springFrom_ + (1.0f - springFrom_) * e;
        if (u >= 1.0f) {
            factor_ = 1.0f;
            springTime_ = -1.0f;
            t.SetLocalScale(base_);
            return;
        }
    }
    if (held_ || springTime_ >= 0.0f) {
        t.SetLocalScale(base_ * factor_);
    }
}

void PressFeedback::OnDisable() {
    // A screen hidden mid-press comes back at its laid-out size.
    if (held_ || springTime_ >= 0.0f) GetObject().transform.SetLocalScale(base_);
    held_ = false;
    springTime_ = -1.0f;
    factor_ = 1.0f;
}
