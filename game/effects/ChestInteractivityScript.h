#pragma once
// The golden chest model's lid: Open and Close play the object's sound and its animation states
// "OpenAnimation_" / "CloseAnimation_" followed by the object's name, and a press of the pointer
// on the chest toggles it, at most once every 1.25 s of game time.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
}

class ChestInteractivityScript : public engine::Component {
public:
    // Seconds a press locks out the next one.
    static constexpr float kPressLock = 1.25f;

    // Opens the lid when it is closed.
    void Open();
    // Closes it when it is open.
    void Close();
    // A press of the pointer, landing on the chest or not: toggles the chest when it landed there
    // and no earlier press locks it; true when it toggled. The frame hook calls it on a press.
    bool Press(bool pressedOnChest);

    // Gives the object the lid's clips: an animation controller (added when missing) with the
    // state "Closed" and the states this script plays, "OpenAnimation_" / "CloseAnimation_" + the
    // object's name, turning the node at lidPath ("" the object itself) about its x axis from 0 to
    // openAngle degrees and back over `seconds`.
    static void AddLidClips(engine::Object& object, const std::string& lidPath, float openAngle, float seconds);

    // --- scene ---
    bool UseAnimations = false;
    bool UseSoundEffects = false;
    // Not read (kept as the scene sets them).
    bool OpenAnimation = true;
    bool CloseAnimation = true;
    bool isInteractive = false;
    // What a press must land on: this object's subtree when unset (the chest's root is usual).
    engine::Ref<engine::Object> pressArea;

    // --- state ---
    bool isClosed = true;
    float AnimationCounter = 0.0f;  // seconds until a press may toggle again (counts below 0)

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    // Sound (when the sound setting is on) and, with UseSoundEffects, the animation state.
    void Play(const char* prefix);
    bool PointerOnChest() const;
};
