/*
 * Lays pooled coins along one half of a bridge and switches them off when that half is disabled.
 * SpawnCoins picks one pattern from the game data; the pattern writes the sideways offset into
 * xSpawnPos and then calls SpawnCoin with a fraction of the run. CoinPoint combines the two into a
 * world point, so xSpawnPos has to be set before SpawnCoin is called. The coins obtained are
 * remembered in m_spawnedCoins until OnDisable.
 */
#include "game/world/BridgeCoinSpawner.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/math/Random.h"
#include "game/data/GameData.h"
#include "game/flow/GameCore.h"
#include "game/flow/GameManager.h"

using engine::Vector3;

void BridgeCoinSpawner::TakeReferences() {
    if (GameManager* gm = GameManager::instance()) {
        if (!gameData) gameData = gm->gameData;
        if (!gameCore) gameCore = gm->gameCore;
    }
}

// While gameData is not set the modifier counts as 1. SpawnCoins takes the references first, so
// the patterns it starts see the tuned length.
float BridgeCoinSpawner::BridgeLength() const {
    return bridgeLength * (gameData ? gameData->BridgeLengthModifier() : 1.0f);
}

Vector3 BridgeCoinSpawner::CoinPoint(float fraction) const {
    const engine::Object* deck = bridgeBody.Get() ? bridgeBody.Get() : &GetObject();
    const Vector3 centre = deck->transform.Position();
    const Vector3 up(0.0f, spawnCoinHeight, 0.0f);
    // The run is not symmetric about the deck's centre: it starts 1/2.5 of the length before it
    // and ends half the length after it. A length of 35 gives z from -14 to +17.5, so fraction 0.5
    // lies at +1.75. The offsets follow the world axes; the deck's rotation is not used.
    const Vector3 start = centre + Vector3(0.0f, 0.0f, -1.0f) * (BridgeLength() / 2.5f) + up;
    const Vector3 finish = centre + Vector3(0.0f, 0.0f, 1.0f) * (BridgeLength() * 0.5f) + up;
    return start + (finish - start) * engine::Clamp01(fraction) + Vector3(xSpawnPos.x, 0.0f, 0.0f);
}

void BridgeCoinSpawner::SpawnCoins(bool secondPart, bool powerUpSpawned) {
    TakeReferences();
    GameData* data = gameData.Get();
    if (!data) return;
    if (!data->bridgeSpawnCoins || data->MyCohort() == "NoRunner" || data->DEBUG_thinBridge ||
        !data->DEBUG_coinsOnWideBridge)
        return;
    const int n = data->RandomCoinSpawnAmountOnPartOfBridge();
    // The level limit is tested first, so up to that level the pattern switches have no effect.
    // The straight row takes no power-up flag and leaves no coins out; the lane pattern ignores n
    // and uses its own section counts.
    if (data->Level() <= data->spawnCoinsStraightTillLevel)
        SpawnCoinsStraight(n);
    else if (!data->DEBUG_curvedCoinsSpawn)
        SpawnCoinsOnLine(n, secondPart, powerUpSpawned);
    else if (data->coinSpawnNewPattern)
        SpawnCoinsInLanes(secondPart, powerUpSpawned);
    else
        SpawnCoinsSinCos(n, secondPart, powerUpSpawned);
}

void BridgeCoinSpawner::SpawnCoinsStraight(int n) {
    xSpawnPos = Vector3(0.0f);
    // Counting from 1 puts the last coin at the very end of the run: n = 4 gives 0.25, 0.5, 0.75
    // and 1. With n at 0 or below the loop does not run, so nothing is divided by zero.
    for (int k = 1; k <= n; ++k) SpawnCoin(static_cast<float>(k) / static_cast<float>(n));
}

void BridgeCoinSpawner::SpawnCoinsOnLine(int n, bool secondPart, bool powerUpSpawned) {
    const int line = gameData ? gameData->CoinsSpawnOnBridgePosition : 0;
    // Only the sign of the setting counts. With a width of 4 the row lies at x = -2, 0 or +2.
    xSpawnPos = Vector3(0.5f * newPatternBridgeWidth * static_cast<float>(line < 0 ? -1 : line > 0 ? 1 : 0), 0.0f, 0.0f);
    for (int k = 1; k <= n; ++k) {
        // The coins next to a power-up are left out: its near half's last two, the far half's first.
        if (powerUpSpawned && !secondPart && k > n - 2) continue;
        // With n = 6 the near half keeps coins 1 to 4 and the far half 2 to 6. The fraction still
        // divides by the full n, so the remaining coins do not move up into the gap.
        if (powerUpSpawned && secondPart && k < 2) continue;
        SpawnCoin(static_cast<float>(k) / static_cast<float>(n));
    }
}

void BridgeCoinSpawner::SpawnCoinsSinCos(int n, bool secondPart, bool powerUpSpawned) {
    for (int k = 1; k <= n; ++k) {
        // The wave leaves a wider gap than the line: the near half drops its last five coins, the
        // far half its first four. With n = 12 that keeps 1 to 7 and 5 to 12; a near half of five
        // or fewer lays none.
        if (powerUpSpawned && !secondPart && k > n - 5) continue;
        if (powerUpSpawned && secondPart && k < 5) continue;
        // The angle is in radians and depends on k alone, so a larger n makes the wave longer in
        // coins, not tighter. With a divisor of 6 the sixth coin has angle 1, and sine puts it at
        // x of about 1.68.
        const float angle = static_cast<float>(k) / bridgeWidth;
        xSpawnPos = Vector3(2.0f * (sin ? std::sin(angle) : std::cos(angle)), 0.0f, 0.0f);
        SpawnCoin(static_cast<float>(k) / static_cast<float>(n));
    }
}

void BridgeCoinSpawner::SpawnCoinsInLanes(bool secondPart, bool powerUpSpawned) {
    const int lanes = gameData ? gameData->coinSpawnNewPatternXPosSectionsAmount : 3;
    const int sections = gameData ? gameData->coinSpawnNewPatternSectionsAmount : 4;
    const int perSection = gameData ? gameData->coinSpawnNewPatternSectionCoinsAmount : 3;
    if (lanes < 1 || sections < 1 || perSection < 1) return;
    const int direction = engine::Random::Value() > 0.5f ? 1 : -1;
    int lane = engine::Random::Range(0, lanes);
    int counter = 0;
    const float w = newPatternBridgeWidth;
    const float laneWidth = w / static_cast<float>(lanes);
    for (int i = 0; i < sections; ++i) {
        // The direction is drawn once per half, so the lane moves the same way at every section
        // and wraps within 1 to lanes. With three lanes, 3 steps up to 4 and becomes 1, while 1
        // steps down to 0 and becomes 3.
        lane += direction;
        if (lane > lanes)
            lane -= lanes;
        else if (lane <= 0)
            lane += lanes;
        // With a width of 4 and three lanes a lane is 1.33 wide, which puts lanes 1, 2 and 3 at x
        // = -1.33, 0 and +1.33.
        xSpawnPos = Vector3(laneWidth - w + laneWidth * static_cast<float>(lane), 0.0f, 0.0f);
        // The counter is not advanced here, so with 4 sections of 3 coins the near half covers
        // fractions 0 to 8/12 and stops short of the run's end. The far half beside a power-up
        // does advance it and covers 3/12 to 11/12.
        if (i == 0 && !secondPart) continue;  // the near half's first section stays free
        if (i == 0 && secondPart && powerUpSpawned) {
            counter += perSection;  // the far half's first section is the power-up's
            continue;
        }
        for (int j = 0; j < perSection; ++j)
            SpawnCoin(static_cast<float>(counter + j) / static_cast<float>(perSection * sections));
        counter += perSection;
    }
}

void BridgeCoinSpawner::SpawnCoin(float fraction) {
    GameCore* core = gameCore.Get();
    GameData* data = gameData.Get();
    if (!core || !data) return;
    const engine::Quaternion turn = engine::AngleAxis(engine::Random::Range(0.0f, 360.0f), engine::axis::up);
    // The coin is parented to coinsParent, not to this half, so OnDisable relies on this list to
    // find it. A null result is not recorded.
    if (engine::Object* coin = core->SpawnCoin(CoinPoint(fraction), turn, data->coinsParent.Get()))
        m_spawnedCoins.emplace_back(coin);
}

void BridgeCoinSpawner::OnDisable() {
    // The half is switched off with its bridge: its coins go back to the pool. The list is
    // emptied, as pooled coins will be laid by other halves.
    for (const engine::Ref<engine::Object>& ref : m_spawnedCoins)
        if (engine::Object* coin = ref.Get()) coin->SetActive(false);
    m_spawnedCoins.clear();
}
