/*
 * Spawns a burst of coin icons and hands each to a SpawnedMultCoin component with its target and
 * first push. SpawnCoins adds to spawnedCoins, LiveCoins counts what is left of them, and
 * OnDisable destroys the rest.
 */
#include "game/ui/CoinsMultAnim.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/math/Random.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "game/data/GameData.h"
#include "game/flow/GameManager.h"
#include "game/ui/ScreenParts.h"
#include "game/world/SpawnedMultCoin.h"

namespace {

// On failure `out` is left alone, so the caller's point keeps its earlier value.
bool CentreOf(const engine::Ref<engine::Object>& object, engine::Vector2& out) {
    const engine::Object* o = object.Get();
    const engine::RectTransform* rect = o ? o->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return false;
    out = rect->Rect().Center();
    return true;
}

}  // namespace

void CoinsMultAnim::SpawnCoins() {
    if (!gameData)
        if (GameManager* gm = GameManager::instance()) gameData = gm->gameData;
    GameData* data = gameData.Get();
    engine::Object* parent = coinsParents.Get();
    if (!data || !parent) return;
    CentreOf(spawnObject, spawnPoint);
    CentreOf(finishObject, finishPoint);
    const int n = data->SpawnCoinsAmountOnMult();
    for (int i = 0; i < n; ++i) {
        engine::Object& coin = ScreenParts::CoinIcon(*parent, "MultCoin", engine::Vector2(0.0f, 0.0f), 90.0f, spawnPoint);
        if (auto* rect = coin.GetComponent<engine::RectTransform>()) rect->pivot = engine::Vector2(0.5f, 0.5f);
        engine::Vector3 v = data->RandomVector();
        engine::Vector2 dir(v.x, v.y);  // the depth component dropped
        const float length = std::sqrt(dir.x * dir.x + dir.y * dir.y);
        // Scales the direction to length 1, so (3, 4) becomes (0.6, 0.8) and only the push sets
        // the strength. A near-zero vector becomes no push instead of a division by almost zero.
        dir = length > 0.00001f ? dir / length : engine::Vector2(0.0f);
        const float push = engine::Random::Range(minPushPower, maxPushPower);
        // A push of 20 gives 20 x 12 = 240 canvas units.
        coin.AddComponent<SpawnedMultCoin>().InitCoin(finishObject, finishPoint, dir * push * kPushUnits);
        spawnedCoins.push_back(&coin);
    }
}

int CoinsMultAnim::LiveCoins() const {
    int n = 0;
    // A ref whose coin is gone counts 0; its entry stays in the list until OnDisable.
    for (const auto& coin : spawnedCoins) n += coin ? 1 : 0;
    return n;
}

void CoinsMultAnim::OnDisable() {
    for (auto& coin : spawnedCoins)
        if (engine::Object* o = coin.Get()) o->GetScene().Destroy(*o);
    spawnedCoins.clear();
}
