// GameCore: the pool of coin objects the bridges lay out, and every coin gain, which is credited
// to the saved money at once (an attempt lost after picking coins up keeps them).
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "game/audio/AudioManager.h"
#include "game/audio/VibrationManager.h"
#include "game/characters/ChallengesManager.h"
#include "game/data/GameData.h"
#include "game/flow/GameCore.h"
#include "game/ui/GameUI.h"

namespace {

// A pooled coin taken out again shows at this size (a new one keeps its template's own scale).
constexpr float kPooledCoinScale = 1.3f;

}  // namespace

void GameCore::CreateCoinsPool() {
    if (!gameData->coinTemplate) {
        // Shipped content names the coin; without it no coin can be laid, and play goes on.
        engine::Log::Error("No coin template: the bridges lay no coins");
        return;
    }
    engine::Object* parent = gameData->coinsParent.Get();
    for (int i = 0; i < kCoinsPoolSize; ++i) {
        engine::Object& coin = engine::Instantiate(gameData->coinTemplate, engine::Vector3(0.0f), engine::kIdentity, parent);
        coin.SetActive(false);
        m_coinsPool.emplace_back(&coin);
    }
}

engine::Object* GameCore::SpawnCoin(const engine::Vector3& position, const engine::Quaternion& rotation,
                                    engine::Object* parent) {
    for (const engine::Ref<engine::Object>& pooled : m_coinsPool) {
        engine::Object* coin = pooled.Get();
        if (!coin || coin->ActiveSelf()) continue;
        coin->transform.SetParent(parent);
        coin->transform.SetPositionAndRotation(position, rotation);
        coin->transform.SetLocalScale(engine::Vector3(kPooledCoinScale));
        coin->SetActive(true);
        return coin;
    }
    // Every pooled coin is out: the pool grows, it never runs dry.
    if (!gameData->coinTemplate) return nullptr;
    engine::Object& coin = engine::Instantiate(gameData->coinTemplate, position, rotation, parent);
    m_coinsPool.emplace_back(&coin);
    return &coin;
}

void GameCore::CoinCollected() {
    CoinCollected(static_cast<int>(std::ceil(gameData->CoinBonusModifier())));
}

void GameCore::CoinCollected(int amount) {
    Hit("CoinCollected");
    gameData->CollectedCoinsOnCurrentLevel += amount;
    if (AudioManager* audio = gameData->audioManager.Get()) audio->PlayCoinCollectBonusLevel();
    if (VibrationManager* haptics = gameData->vibrationManager.Get()) haptics->VibrateCoin();
    gameData->SetMoney(gameData->Money() + amount);
    // Testers and end-to-end runs follow the coins through the log.
    engine::Log::Info("COINS collected: +" + std::to_string(amount) + ", money " + std::to_string(gameData->Money()));
    if (ChallengesManager* challenges = gameData->challengesManager.Get()) challenges->CheckCollect5000Coins();
    if (gameUI) gameUI->UpdateMoneyPopUp();
}
