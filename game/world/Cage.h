#pragma once
// The cage some targets carry in the "SmallStory" cohort, with an animal inside. When the target
// goes down the cage comes off it, its bars fly apart and the animal is set free.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
class Rigidbody;
}  // namespace engine

class Animal;
class GameData;

class Cage : public engine::Component {
public:
    // --- template ---
    engine::Ref<engine::Object> animalPos;                // where the animal is placed
    std::vector<engine::Ref<engine::Rigidbody>> cageParts;  // the bars that fly apart

    // --- state ---
    engine::Ref<Animal> myAnimal;  // the animal inside (created when the cage is first enabled)
    engine::Ref<GameData> gameData;

    // Creates a random animal of GameData.animals at animalPos, unrotated, inside the cage. An
    // empty list leaves the cage empty, with a log line.
    void SpawnAnimal();
    // The target went down: the cage leaves it (and stays under the current level, so the next
    // attempt's clearing removes its bars), the bars burst away from its centre at cageBreakPower
    // with a random spin, and the animal is freed. A cage breaks once; later calls do nothing.
    void ReleaseAnimal();
    bool IsBroken() const { return broken_; }

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    bool spawned_ = false;
    bool broken_ = false;
};
