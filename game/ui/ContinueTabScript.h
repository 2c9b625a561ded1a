#pragma once
// The continue screen's behaviour: when it opens, the continue control grows in over
// scaleGainTimer, then a countdown of lastChanceTimer / 10000 s of game time empties the radial
// timer and, run out, leads to the game-over screen; the skip control grows in only after
// skipTimer of real time, so a player who wants the revive sees it first. lastChanceTimer 0
// means no countdown: the screen waits for one of the two controls.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace engine {
class Image;
class Object;
class Text;
}  // namespace engine

class GameCore;
class GameData;

class ContinueTabScript : public engine::Component {
public:
    float continueTimer = 4.0f;     // seconds of game time, replaced when shown
    float skipTimer = 2.0f;         // seconds of real time before the skip control grows in
    float scaleGainTimer = 0.3f;    // seconds of game time a control takes to grow in
    engine::Ref<engine::Object> continueButton;
    engine::Ref<engine::Object> skipButton;
    engine::Ref<engine::Image> continueTimerImage;  // radial fill 0..1
    engine::Ref<engine::Text> countdownLabel;       // whole seconds left (not shown without a countdown)
    engine::Ref<GameCore> gameCore;
    engine::Ref<GameData> gameData;
    engine::Vector3 continueStartScale{1.0f};
    engine::Vector3 skipStartScale{1.0f};

    // Seconds of game time the running countdown has counted (0 before it starts).
    float Elapsed() const { return elapsed_; }
    bool CountdownRunning() const { return countdownRoutine_.Running(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine GrowRoutine();
    engine::Routine CountdownRoutine();
    engine::Routine SkipRoutine();
    static void SetScale(const engine::Ref<engine::Object>& o, const engine::Vector3& scale);

    bool sizesRemembered_ = false;
    float elapsed_ = 0.0f;
    engine::RoutineHandle growRoutine_, countdownRoutine_, skipRoutine_;
};
