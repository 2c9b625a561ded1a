#pragma once
// An arrow hint that rises by upMoveModifier while growing to scaleModifier times its size over
// `timer` seconds, then sinks and shrinks back, over and over. The motion starts whenever the
// arrow is enabled and continues where it stopped: a hidden arrow's routine ends with the hide.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

class ArrowsAnim : public engine::Component {
public:
    float timer = 1.0f;          // seconds of one rise (or one fall)
    float scaleModifier = 2.0f;  // size factor at the top
    float upMoveModifier = 1.0f;  // world units risen at the top (local y)
    bool moveUp = true;          // the current half of the motion
    engine::Vector3 startPos{0.0f};   // local position, taken at creation
    engine::Vector3 startSize{1.0f};  // local scale, taken at creation

    bool IsAnimating() const { return animation.Running(); }
    engine::RoutineHandle animation;

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    engine::Routine Animate();
    float s_ = 0.0f;  // seconds into the current half
};
