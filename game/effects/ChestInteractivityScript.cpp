/*
 * Turns a pointer press into a lid toggle: OnUpdate runs the lock down and tests what the pointer
 * hit, and Press decides whether to call Open or Close. Those two do nothing when the lid is
 * already in the wanted state, and calling them directly neither checks nor starts the lock.
 * AddLidClips builds state names from the same prefixes and object name that Play uses, so the two
 * have to change together.
 */
#include "game/effects/ChestInteractivityScript.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/AnimationController.h"
#include "engine/ui/ScreenRaycast.h"
#include "game/data/GameData.h"
#include "game/flow/GameManager.h"

namespace {
// How far a press reaches into the scene (world units).
constexpr float kPressReach = 1000.0f;

// Without a game manager or its data the answer is no, so the chest stays silent.
bool SoundOn() {
    GameManager* gm = GameManager::instance();
    GameData* data = gm ? gm->GetGameData() : nullptr;
    return data && data->Sound();
}

// Climbs from the node through its parents; the root itself counts as under it, and a null node
// gives false.
bool IsUnder(const engine::Object* node, const engine::Object* root) {
    for (const engine::Object* o = node; o; o = o->transform.Parent())
        if (o == root) return true;
    return false;
}
}  // namespace

void ChestInteractivityScript::OnStart() { isClosed = true; }

void ChestInteractivityScript::OnUpdate() {
    // Counted down before the press is looked at, so a press in the very frame the lock runs out
    // is accepted.
    AnimationCounter -= engine::Time::DeltaTime();
    if (engine::Input::PointerPressed()) Press(PointerOnChest());
}

bool ChestInteractivityScript::PointerOnChest() const {
    engine::RaycastHit hit;
    if (!engine::ScreenRaycast(engine::Input::PointerPosition(), kPressReach, -1, hit)) return false;
    const engine::Object* area = pressArea ? pressArea.Get() : &GetObject();
    return IsUnder(hit.object, area);
}

bool ChestInteractivityScript::Press(bool pressedOnChest) {
    // A refused press returns before the lock is set, so repeated tapping does not lengthen the
    // wait.
    if (!pressedOnChest || AnimationCounter > 0.0f) return false;
    if (isClosed)
        Open();
    else
        Close();
    AnimationCounter = kPressLock;
    return true;
}

void ChestInteractivityScript::Open() {
    if (!isClosed) return;
    // The sound is started inside Play as well, so with UseAnimations off only the state flips,
    // silently.
    if (UseAnimations) Play("OpenAnimation_");
    isClosed = false;
}

void ChestInteractivityScript::Close() {
    if (isClosed) return;
    if (UseAnimations) Play("CloseAnimation_");
    isClosed = true;
}

void ChestInteractivityScript::Play(const char* prefix) {
    if (SoundOn())
        if (engine::AudioSource* source = GetObject().GetComponent<engine::AudioSource>()) source->Play();
    if (!UseSoundEffects) return;
    if (auto* animator = GetObject().GetComponentInChildren<engine::AnimationController>(true))
        animator->Play(prefix + GetObject().Name());
}

void ChestInteractivityScript::AddLidClips(engine::Object& object, const std::string& lidPath, float openAngle,
                                           float seconds) {
    engine::AnimationController* animator = object.GetComponent<engine::AnimationController>();
    if (!animator) animator = &object.AddComponent<engine::AnimationController>();
    auto state = [&](const std::string& name, float from, float to) {
        engine::AnimatorState s;
        s.name = name;
        s.clip.name = name;
        s.clip.length = seconds;
        s.clip.interpolation = engine::AnimationInterpolation::Smooth;
        // With no duration both keys would fall on time 0, so the clip is left without a track.
        if (seconds > 0.0f) {
            engine::AnimationTrack track;
            track.path = lidPath;
            track.property = engine::AnimationProperty::Rotation;
            track.keys = {{0.0f, engine::Vector3(from, 0.0f, 0.0f)}, {seconds, engine::Vector3(to, 0.0f, 0.0f)}};
            s.clip.tracks.push_back(std::move(track));
        }
        animator->AddState(std::move(s));
    };
    // Both keys are 0, so this state holds the lid shut.
    state("Closed", 0.0f, 0.0f);
    // The object's name is fixed into the state here; renaming the object afterwards would make
    // Play ask for a state that was not added.
    state("OpenAnimation_" + object.Name(), 0.0f, openAngle);
    state("CloseAnimation_" + object.Name(), openAngle, 0.0f);
    animator->SetDefaultState("Closed");
}
