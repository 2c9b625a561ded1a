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

bool SoundOn() {
    GameManager* gm = GameManager::instance();
    GameData* data = gm ? gm->GetGameData() : nullptr;
    return data && data->Sound();
}

bool IsUnder(const engine::Object* node, const engine::Object* root) {
    for (const engine::Object* o = node; o; o = o->transform.Parent())
        if (o == root) return true;
    return false;
}
}  // namespace

void ChestInteractivityScript::OnStart() { isClosed = true; }

void ChestInteractivityScript::OnUpdate() {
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
