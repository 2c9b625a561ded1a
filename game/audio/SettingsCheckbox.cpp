/*
 * Builds an animated switch and drives it through triggers. Build lays out the track, fill and
 * knob, then gives the controller four states, each reached by a trigger of its own. SetIdle and
 * SetAnim both go through Fire, which clears the other triggers before it sets the wanted one. The
 * controller moves the knob's local position and scales the fill, and OnLateUpdate carries the
 * knob's x over to its rectangle. Build registers the trigger names as they stand at that moment,
 * so a name changed afterwards no longer matches the controller.
 */
#include "game/audio/SettingsCheckbox.h"

#include "engine/core/Object.h"
#include "engine/render/AnimationController.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/ScreenParts.h"

using engine::Vector2;
using engine::Vector3;

engine::Vector4 SettingsCheckbox::TrackColour() { return ScreenParts::Shade(ScreenParts::Mist(), 0.72f); }

void SettingsCheckbox::SetIdle(bool state) { Fire(state ? onIdleKey : offIdleKey); }
void SettingsCheckbox::SetAnim(bool state) { Fire(state ? onAnimKey : offAnimKey); }

void SettingsCheckbox::Fire(const std::string& trigger) {
    // Stored before the animator is looked up, so the request can be read back even on a switch
    // that has no animator.
    lastTrigger_ = trigger;
    engine::AnimationController* animator = checkBoxAnimator.Get();
    if (!animator) return;
    // A trigger left set (its state was already current) would fire later at a wrong moment.
    for (const std::string* key : {&onIdleKey, &offIdleKey, &onAnimKey, &offAnimKey})
        if (animator->HasParameter(*key)) animator->ResetTrigger(*key);
    animator->SetTrigger(trigger);
    animator->Advance(0.0f);  // the resting states show in this very frame
}

void SettingsCheckbox::OnLateUpdate() {
    engine::Object* k = knob.Get();
    if (!k) return;
    // Only x is copied; the rectangle keeps the y that Build gave it.
    if (auto* rect = k->GetComponent<engine::RectTransform>()) rect->anchoredPosition.x = k->transform.LocalPosition().x;
}

SettingsCheckbox& SettingsCheckbox::Build(engine::Object& parent, const std::string& name, float switchSeconds) {
    // Half of the height, 46, serves as the corner radius below and makes the ends of the track
    // round.
    const Vector2 size(170.0f, 92.0f);
    engine::RectTransform& root = ScreenParts::Rect(parent, name, Vector2(1.0f, 0.5f), size, Vector2(-30.0f, 0.0f));
    engine::Object& o = root.GetObject();
    ScreenParts::Panel(o, name + " track", Vector2(0.5f, 0.5f), size, Vector2(0.0f), TrackColour(), size.y * 0.5f);
    engine::Image& fill = ScreenParts::Panel(o, "Fill", Vector2(0.0f, 0.5f), size, Vector2(size.x * 0.5f, 0.0f),
                                             ScreenParts::Leaf(), size.y * 0.5f);
    // With the pivot on the left edge, scaling x from 0 to 1 grows the fill rightwards from the
    // start of the track; a middle pivot would grow it both ways. The position is now measured
    // from that edge, so it goes back to zero.
    fill.GetObject().GetComponent<engine::RectTransform>()->pivot = Vector2(0.0f, 0.5f);
    fill.GetObject().GetComponent<engine::RectTransform>()->anchoredPosition = Vector2(0.0f);
    // The shadow is the part that moves, and the face is its child, so one animation track carries
    // both. The face's offset of +4 cancels the shadow's -4 and puts it on the middle line. The
    // tracks below find their objects by the names "Knob" and "Fill", so a new name must be
    // changed in both places.
    engine::Image& knobShadow = ScreenParts::Disc(o, "Knob", Vector2(0.5f, 0.5f), 76.0f, Vector2(0.0f, -4.0f),
                                                  engine::Vector4(0.07f, 0.12f, 0.26f, 0.25f));
    ScreenParts::Disc(knobShadow.GetObject(), "Knob face", Vector2(0.5f, 0.5f), 76.0f, Vector2(0.0f, 4.0f),
                      ScreenParts::Cream());

    SettingsCheckbox& box = o.AddComponent<SettingsCheckbox>();
    box.knob = &knobShadow.GetObject();
    box.fill = &fill;
    engine::AnimationController& animator = o.AddComponent<engine::AnimationController>();
    box.checkBoxAnimator = &animator;
    // Travel to either side of the middle. At 42 the edge of the 76-wide knob reaches 42 + 38 = 80
    // of the track's half width of 85, which leaves 5 units at each end.
    const float t = box.knobTravel;
    auto state = [&](const std::string& stateName, float fromX, float toX, float fromFill, float toFill, float length) {
        engine::AnimatorState s;
        s.name = stateName;
        s.clip.name = stateName;
        s.clip.length = length;
        s.clip.interpolation = engine::AnimationInterpolation::Smooth;
        // The y of -4 is repeated in both keys so that the shadow keeps its offset while only x
        // changes.
        s.clip.tracks.push_back({"Knob", engine::AnimationProperty::Position,
                                 {{0.0f, Vector3(fromX, -4.0f, 0.0f)}, {length, Vector3(toX, -4.0f, 0.0f)}}});
        s.clip.tracks.push_back({"Fill", engine::AnimationProperty::Scale,
                                 {{0.0f, Vector3(fromFill, 1.0f, 1.0f)}, {length, Vector3(toFill, 1.0f, 1.0f)}}});
        animator.AddState(std::move(s));
    };
    // The off state first: the controller's default.
    state("Off", -t, -t, 0.0f, 0.0f, 0.01f);
    // Equal start and end values make this a resting pose; the tiny length only gives the clip a
    // duration.
    state("On", t, t, 1.0f, 1.0f, 0.01f);
    // An animated state ends on the pose of the resting state for its side, so firing the idle
    // trigger afterwards causes no visible jump.
    state("Switching on", -t, t, 0.0f, 1.0f, switchSeconds);
    state("Switching off", t, -t, 1.0f, 0.0f, switchSeconds);
    const std::pair<std::string, std::string> links[] = {{box.offIdleKey, "Off"},
                                                         {box.onIdleKey, "On"},
                                                         {box.onAnimKey, "Switching on"},
                                                         {box.offAnimKey, "Switching off"}};
    // A transition names its target and its trigger but no source state. The parameter is added
    // before the transition that refers to it.
    for (const auto& [trigger, to] : links) {
        animator.AddParameter(trigger, engine::AnimatorParameterType::Trigger);
        engine::AnimatorTransition link;
        link.to = to;
        link.conditions.push_back({engine::AnimatorCondition::Kind::Trigger, trigger, 0.0f});
        animator.AddTransition(std::move(link));
    }
    return box;
}
