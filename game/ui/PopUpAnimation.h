#pragma once
// A pop for any interface object: when enabled it remembers the object's scale (and stops a
// running pop), when disabled it puts that scale back. Its routine (scale 0, wait animPause, grow
// back to the remembered scale over animTimer) is started by screens through Pop(); the grow
// eases out with a small overshoot so a screen lands with a bounce. Game time.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

class PopUpAnimation : public engine::Component {
public:
    engine::Vector3 startScale{1.0f};
    float animTimer = 0.1f;  // seconds of game time the grow takes
    float animPause = 0.0f;  // seconds of game time at scale 0 before the grow

    // Stops a running pop (the object keeps the scale it has).
    void AnimatePop();
    // Starts the pop routine from scale 0.
    void Pop();
    bool IsPopping() const { return routine_.Running(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine PopRoutine();
    engine::RoutineHandle routine_;
};
