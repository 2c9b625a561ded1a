#pragma once
// The coins that fly from the level-passed screen's coin row to the coin counter after a watched
// multiplier ad. Cosmetic: the reward credited the coins already. The flying coin is drawn in the
// interface (SpawnedMultCoin); disabling the animation removes every coin still flying.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace engine {
class Object;
}

class GameData;

class CoinsMultAnim : public engine::Component {
public:
    // Parent of the spawned coins (an interface rectangle over the whole canvas, origin bottom left).
    engine::Ref<engine::Object> coinsParents;
    // Start and finish in canvas units of coinsParents; when the objects are set, their centres are used.
    engine::Vector2 spawnPoint{540.0f, 960.0f};
    engine::Vector2 finishPoint{900.0f, 1700.0f};
    engine::Ref<engine::Object> spawnObject, finishObject;
    float minPushPower = 10.0f;
    float maxPushPower = 30.0f;
    // Canvas units of the first flight per unit of push (the push powers are scene values made for
    // a smaller canvas: 10..30 becomes 120..360 units, a short burst out of the coin row).
    static constexpr float kPushUnits = 12.0f;
    std::vector<engine::Ref<engine::Object>> spawnedCoins;
    engine::Ref<GameData> gameData;

    // Creates SpawnCoinsAmountOnMult coins at the spawn point, each pushed in a random direction.
    void SpawnCoins();
    // Coins still in the scene.
    int LiveCoins() const;

protected:
    void OnDisable() override;
};
