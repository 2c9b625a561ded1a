#pragma once
// The next-character bar's arrival: when its panel is shown it waits arrivePause (the level-passed
// card pops in first), slides in from the right over arriveTimer with a small overshoot, and tells
// the bar it has arrived (NextCharacterBarUI::BarArrived). Game time.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

class NextCharacterBarUI;

class AnimationHelperNextSkinBar : public engine::Component {
public:
    engine::Ref<NextCharacterBarUI> nextCharacterBarUI;  // found in the scene when enabled
    float arrivePause = 0.3f;    // seconds of game time before the slide
    float arriveTimer = 0.45f;   // seconds of game time the slide takes
    float arriveDistance = 1100.0f;  // canvas units to the right where it starts

    // NextCharacterBarUI::BarArrived.
    void BarArrived();
    bool IsArriving() const { return routine_.Running(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine ArriveRoutine();
    void SetOffset(float x);

    bool placeRemembered_ = false;
    engine::Vector2 place_{0.0f};
    engine::RoutineHandle routine_;
};
