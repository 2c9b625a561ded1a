#pragma once
// One half of a bridge lays out its coins along its deck, in one of four patterns: a straight
// row (the first levels), a row on one of three lines, a wave, or lanes that step from side to
// side. Coins come from the game's pool; when the half is switched off its coins go back.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace engine {
class Object;
}

class GameCore;
class GameData;

class BridgeCoinSpawner : public engine::Component {
public:
    // --- template ---
    float bridgeLength = 35.0f;          // length of the half's deck
    float bridgeWidth = 6.0f;            // divisor of the wave pattern's angle
    float newPatternBridgeWidth = 4.0f;  // width the line and lane patterns use
    float spawnCoinHeight = 2.0f;        // coins float this high above the deck
    engine::Vector3 xSpawnPos{0.0f};     // sideways offset of the coin being placed
    bool sin = true;                     // the wave uses sine (else cosine)
    engine::Ref<engine::Object> bridgeBody;  // the deck; its position is the centre of the coin run

    // --- run state ---
    std::vector<engine::Ref<engine::Object>> m_spawnedCoins;
    engine::Ref<GameData> gameData;
    engine::Ref<GameCore> gameCore;

    // bridgeLength x the tuning's length modifier.
    float BridgeLength() const;
    // Lays this half's coins (secondPart: the far half; powerUpSpawned: a power-up lies on the
    // bridge, so the coins next to it are left out).
    void SpawnCoins(bool secondPart, bool powerUpSpawned);
    // The four patterns over n coins (drawn once per half by SpawnCoins).
    void SpawnCoinsStraight(int n);
    void SpawnCoinsOnLine(int n, bool secondPart, bool powerUpSpawned);
    void SpawnCoinsSinCos(int n, bool secondPart, bool powerUpSpawned);
    void SpawnCoinsInLanes(bool secondPart, bool powerUpSpawned);
    // The world point of a coin at fraction f of the run (clamped) with the current xSpawnPos.
    engine::Vector3 CoinPoint(float fraction) const;

protected:
    void OnDisable() override;

private:
    void TakeReferences();
    void SpawnCoin(float fraction);
};
