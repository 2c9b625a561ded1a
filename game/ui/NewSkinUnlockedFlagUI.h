#pragma once
// The new-character flag's own behaviour: each time it is made active it slides down from the top
// edge, stays a moment and slides back, then makes itself inactive. It takes no presses, so it never
// stands between the player (or the bot) and the screen below. Real time: it is a notice, not play.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class NewSkinUnlockedFlagUI : public engine::Component {
public:
    float slideSeconds = 0.3f;  // real time, each way
    float holdSeconds = 2.4f;   // real time on screen
    float hiddenOffset = 420.0f;  // canvas units above its resting place while hidden

    // Makes the flag object inactive.
    void Disable();
    bool IsShowing() const { return routine_.Running(); }

protected:
    void OnEnable() override;

private:
    engine::Routine ShowRoutine();
    void Place(float offset);

    float restY_ = 0.0f;
    bool restTaken_ = false;
    engine::RoutineHandle routine_;
};
