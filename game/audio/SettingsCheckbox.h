#pragma once
// One animated switch of the settings panel (sound, vibration): a track with a knob that rests on
// the right while on and on the left while off. Its animation controller has a resting and an
// animated state for each side, reached by four triggers whose names the scene sets.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace engine {
class AnimationController;
class Image;
class Object;
}  // namespace engine

class SettingsCheckbox : public engine::Component {
public:
    engine::Ref<engine::AnimationController> checkBoxAnimator;
    // Trigger names: show the resting state at once (on, off) and animate into it (on, off).
    std::string onIdleKey = "OnIdle";
    std::string offIdleKey = "OffIdle";
    std::string onAnimKey = "SwitchOn";
    std::string offAnimKey = "SwitchOff";

    // Fires onIdleKey when state is true, else offIdleKey.
    void SetIdle(bool state);
    // Fires onAnimKey when state is true, else offAnimKey.
    void SetAnim(bool state);
    // The trigger fired last ("" before any), for tests.
    const std::string& LastTrigger() const { return lastTrigger_; }

    // --- building (scene build) ---
    // A switch under parent: the track, its green fill and the knob, with the controller and its
    // four states (switchSeconds: length of the animated ones).
    static SettingsCheckbox& Build(engine::Object& parent, const std::string& name, float switchSeconds);
    // The knob and the fill the animation moves.
    engine::Ref<engine::Object> knob;
    engine::Ref<engine::Image> fill;
    // The empty track (a switch that is off), darker than the panel's rows.
    static engine::Vector4 TrackColour();
    // Knob travel either side of the middle (canvas units).
    float knobTravel = 42.0f;

protected:
    // The interface lays rectangles out by anchors, not by local position: the knob's animated
    // x is copied onto its rectangle.
    void OnLateUpdate() override;

private:
    void Fire(const std::string& trigger);
    std::string lastTrigger_;
};
