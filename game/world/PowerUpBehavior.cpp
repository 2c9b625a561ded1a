/*
 * Takes a pick-up once and hands its power-up to the game controller. A body entering the trigger
 * reaches PickUp only while a trigger collider is enabled, whereas a direct call to PickUp needs
 * no trigger, so an offer with its triggers switched off can still be granted. PickUp starts the
 * power-up that matches the code, counts it, then deactivates and destroys the object.
 */
#include "game/world/PowerUpBehavior.h"

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "game/data/GameData.h"
#include "game/flow/GameCore.h"
#include "game/flow/GameManager.h"

const char* PowerUpBehavior::NameOf(int code) {
    if (code == kClones) return GameData::PowerUpNameClons;
    if (code == kSuperSpin) return GameData::PowerUpNameSuperSpin;
    return GameData::PowerUpNameBigBat;
}

void PowerUpBehavior::FetchReferences() {
    if (GameManager* gm = GameManager::instance()) {
        if (!gameData) gameData = gm->gameData;
        if (!gameCore) gameCore = gm->gameCore;
    }
}

void PowerUpBehavior::OnCreate() { FetchReferences(); }

void PowerUpBehavior::OnTriggerEnter(engine::Collider& /*other*/) {
    // Any body takes it: the batter, a clone or the bat.
    if (!IsTriggerEnabled()) return;
    PickUp();
}

void PowerUpBehavior::PickUp() {
    if (picked_) return;
    // Set before anything else is called, so a second body or a repeated call cannot start or
    // count the power-up twice.
    picked_ = true;
    FetchReferences();
    // The controller's power-up operations: sound, pulse, flash, then the batter and the name.
    if (GameCore* core = gameCore.Get()) {
        if (buffCode == kClones) core->SuperClonesPowerUp();
        else if (buffCode == kSuperSpin) core->SuperSpinPowerUp();
        else core->SuperBitPowerUp();
    }
    if (GameData* data = gameData.Get()) data->PowerUpPicked += 1;
    DisableTrigger();
    GetObject().SetActive(false);
    engine::Destroy(&GetObject());
}

void PowerUpBehavior::DisableTrigger() {
    for (engine::Collider* c : GetObject().GetComponentsInChildren<engine::Collider>(true))
        if (c->isTrigger) c->SetEnabled(false);
}

bool PowerUpBehavior::IsTriggerEnabled() const {
    for (engine::Collider* c : GetObject().GetComponentsInChildren<engine::Collider>(true))
        if (c->isTrigger && c->Enabled()) return true;
    return false;
}
