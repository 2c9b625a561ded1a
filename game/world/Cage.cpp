/*
 * Fills the cage with one random animal when it is first enabled and, on release, throws the bars
 * outward and lets the animal go. OnCreate fetches the game data that SpawnAnimal needs. Two flags
 * that are never reset limit the filling on enable and the breaking to one time each. If no animal
 * was made, myAnimal stays unset and the release moves only the bars.
 */
#include "game/world/Cage.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "game/data/GameData.h"
#include "game/flow/GameManager.h"
#include "game/world/Animal.h"
#include "game/world/Level.h"

void Cage::OnCreate() {
    if (!gameData)
        if (GameManager* gm = GameManager::instance()) gameData = gm->GetGameData();
}

void Cage::OnEnable() {
    if (spawned_) return;
    // Set before the attempt, so a cage that stayed empty for lack of data or animals is not
    // filled by a later enable.
    spawned_ = true;
    SpawnAnimal();
}

void Cage::SpawnAnimal() {
    GameData* data = gameData.Get();
    if (!data) return;
    if (data->animals.empty()) {
        engine::Log::Warning("Cage: the animals list is empty; the cage stays empty");
        return;
    }
    const engine::TemplateRef animal = data->RandomAnimalTemplate();
    if (!animal) return;
    engine::Object* at = animalPos ? animalPos.Get() : &GetObject();
    engine::Object& created = engine::Instantiate(animal, at->transform.Position(), engine::kIdentity, &GetObject());
    Animal* component = created.GetComponentInChildren<Animal>(true);
    if (!component) {
        engine::Log::Warning("Cage: the animal \"" + animal->name + "\" has no Animal; it stays still");
        return;
    }
    myAnimal = component;
}

void Cage::ReleaseAnimal() {
    if (broken_) return;
    broken_ = true;
    GameData* data = gameData.Get();
    // Off the sinking target, but still part of the level: cleared with it.
    engine::Object* level = nullptr;
    if (data)
        if (Level* current = data->CurrentLevel.Get()) level = &current->GetObject();
    GetTransform().SetParent(level, true);
    const engine::Vector3 centre = GetTransform().Position();
    const float power = data ? data->cageBreakPower : 5.0f;
    for (const auto& ref : cageParts) {
        engine::Rigidbody* bar = ref.Get();
        if (!bar) continue;
        // A kinematic body does not respond to velocity or torque, so this has to be switched off
        // before the push.
        bar->isKinematic = false;
        const engine::Vector3 away = bar->GetTransform().Position() - centre;
        // Normalizing gives the bars the same speed whatever their distance: at power 5, a bar 2
        // units to the right of the centre leaves at (5, 0, 0).
        bar->SetVelocity(engine::Normalized(away) * power);
        if (data) bar->AddTorque(data->RandomVector(), engine::ForceMode::Impulse);
    }
    if (Animal* animal = myAnimal.Get()) animal->ReleaseAnim();
}
