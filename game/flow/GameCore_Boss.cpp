// GameCore: boss fights - the decision at the scene build, the fight in the last zone, the rage
// phases, the boss's health and its defeat with the bounty.
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/platform/Log.h"
#include "engine/render/AnimationController.h"
#include "engine/render/Camera.h"
#include "game/data/GameData.h"
#include "game/flow/GameCore.h"
#include "game/flow/GameManager.h"
#include "game/ui/GameUI.h"
#include "game/ui/LevelProgressUI.h"
#include "game/ui/PerfectScoringUI.h"
#include "game/world/Level.h"
#include "game/world/PlayZone.h"
#include "game/world/Target.h"

void GameCore::CheckForBossLevel(bool dragonOrSpaceLevel) {
    gameData->isBossLevel = gameData->bossesEnabled &&
                            (gameData->IsReadyForBossFight() || (gameData->IsDragonLevelAvailable() && dragonOrSpaceLevel));
}

void GameCore::CheckForBossFight() {
    const Level* current = gameData->CurrentLevel.Get();
    if (gameData->isBossLevel && current && current->isFinalZone()) StartBossFight();
}

int GameCore::DrawBossStartHealth() const {
    const int h = engine::Random::Range(gameData->bossStartHealthMin, gameData->bossStartHealthMax + 1);
    return BossStartHealthFor(h);
}

int GameCore::BossStartHealthFor(int base) const {
    const float m = std::max(1.0f, gameData->RateModifierCalculated() * gameData->EnemiesHpModifie());
    int health = static_cast<int>(static_cast<float>(base) * m);
    const Level* current = gameData->CurrentLevel.Get();
    health *= (current && current->isDragonLevel) ? gameData->dragonHealthModifier : gameData->castleHealthModifier;
    return health;
}

void GameCore::StartBossFight() {
    gameData->isBossFight = true;
    gameData->currentEnemies = GameData::IsCastle;
    gameData->targetsReadyToShot = false;
    Level* current = gameData->CurrentLevel.Get();
    if (current)
        if (PlayZone* zone = current->CurrentPlayZone()) zone->KillTargets();

    gameData->CurrentBossStartHealth = DrawBossStartHealth();
    gameData->currentBossHealth = gameData->CurrentBossStartHealth;

    SpawnBossShip();

    GameManager* gm = GameManager::instance();
    if (LevelProgressUI* bar = gm ? gm->levelProgressUI.Get() : nullptr) bar->DeactivateTab();
    if (gameUI && UIShown()) gameUI->ShowBossFightBar();

    if (current) current->ConnectBossShip();
    if (Target* boss = gameData->CurrentBossShip.Get()) boss->SetNeedHitsToDie(gameData->CurrentBossStartHealth);

    StartBossRageRoutine();
    if (OnFirstBossLevel() && gameUI && UIShown()) gameUI->ShowBossHints();
}

void GameCore::SpawnBossShip() {
    Level* current = gameData->CurrentLevel.Get();
    const engine::TemplateRef chosen = current ? current->RandomBoss() : nullptr;
    if (!chosen) {
        // Content validation gives every boss-capable level its bosses; without one the fight has
        // no target and the zone plays without it.
        engine::Log::Error("StartBossFight: the level has no boss template");
        return;
    }
    // Boss descriptions stand upright facing the batter: their own rotation is none.
    engine::Object& built = engine::Instantiate(chosen, current->bossSpawnPoint, engine::kIdentity);
    Target* boss = built.GetComponentInChildren<Target>(true);
    if (!boss) {
        engine::Log::Error("StartBossFight: the boss template " + chosen->name + " has no target");
        engine::Destroy(&built);
        return;
    }
    gameData->CurrentBossShip = boss;
    if (current->isDragonLevel) {
        if (engine::Camera* view = engine::Camera::Main()) {
            engine::Vector3 toCamera = view->GetTransform().Position() - built.transform.Position();
            toCamera.y = 0.0f;
            // Our models show their front on -z (towards the batter): that side turns to the camera.
            if (engine::Magnitude(toCamera) > 0.001f) built.transform.SetRotation(engine::LookRotation(-toCamera));
        }
        if (auto* animator = built.GetComponentInChildren<engine::AnimationController>(true))
            animator->SetBool("Fly Idle", true);
    }
    // The zone brings the boss in with its other targets.
    built.SetActive(false);
}

bool GameCore::OnFirstBossLevel() const { return SavedLevel() == gameData->firstBossFightLevel; }

void GameCore::StartBossRageRoutine() {
    gameData->isBossRage = false;
    StopRoutine(bossRageRoutine);
    bossRageRoutine = StartRoutine(BossRageRoutine());
}

void GameCore::StopBossRageRoutine() { StopRoutine(bossRageRoutine); }

void GameCore::DrawBossRagePhases() {
    bossRagePause = engine::Random::Range(gameData->bossRagePauseTimerMin, gameData->bossRagePauseTimerMax);
    bossRageLength = engine::Random::Range(gameData->bossRageTimerMin, gameData->bossRageTimerMax);
}

engine::Routine GameCore::BossRageRoutine() {
    bossRageTime = 0.0f;
    DrawBossRagePhases();
    for (;;) {
        co_await engine::NextFrame{};
        bossRageTime += engine::Time::DeltaTime();
        if (gameData->isBossRage && bossRageTime > bossRageLength) {
            gameData->isBossRage = false;
            DrawBossRagePhases();
            bossRageTime = 0.0f;
            if (OnFirstBossLevel() && gameData->BoyCanMove && gameUI) gameUI->ShowBossAttackHint();
        } else if (!gameData->isBossRage && bossRageTime > bossRagePause) {
            gameData->isBossRage = true;
            DrawBossRagePhases();
            bossRageTime = 0.0f;
            if (OnFirstBossLevel() && gameData->BoyCanMove && gameUI) gameUI->ShowBossHideHint();
        }
    }
}

bool GameCore::BossBarEmpty() const { return gameUI && gameUI->IsBossFightPassed(); }

void GameCore::BossHit() {
    ++bossHits;
    gameData->currentBossHealth -= 1;
    if (gameData->currentBossHealth <= 0 && !BossBarEmpty()) StopBossFight();
    if (gameUI) gameUI->UpdateBossFightBar();
}

void GameCore::FinishBoss() {
    // The final hit of a fight that is still on: the boss falls with it, and the win (with its
    // bounty) counts once, however many hits arrive.
    gameData->currentBossHealth = 0;
    if (!BossBarEmpty()) StopBossFight();
    if (gameUI) gameUI->UpdateBossFightBar();
}

int GameCore::DrawBossBounty(bool dragon) const {
    // 50..98 and 150..298: the upper bounds 99 and 299 are excluded.
    const int bounty = dragon ? engine::Random::Range(150, 299) : engine::Random::Range(50, 99);
    return static_cast<int>(std::ceil(gameData->CoinBonusModifier() * static_cast<float>(bounty)));
}

void GameCore::StopBossFight() {
    const Level* current = gameData->CurrentLevel.Get();
    const bool dragon = current && current->isDragonLevel;
    const int amount = DrawBossBounty(dragon);
    ++bossBountiesPaid;
    lastBossBounty = amount;
    CoinCollected(amount);
    GameManager* gm = GameManager::instance();
    if (PerfectScoringUI* words = gm ? gm->perfectScoringUI.Get() : nullptr) {
        const Target* boss = gameData->CurrentBossShip.Get();
        words->SpawnFloatingMoney(std::to_string(amount),
                                  boss ? boss->GetTransform().Position() : engine::Vector3(0.0f));
    }
    StopBossRageRoutine();
    gameData->isBossRage = false;
    if (gameUI) gameUI->BossFightPassed();
    // The won fight leaves the screen with the win, not at the level's end: a castle's chest show
    // runs for seconds before it. The bar keeps the win (it counts once), and the level bar is back
    // in its place, as at the level's end. The hints go whatever the saved level reads by now.
    if (gameUI) {
        gameUI->HideBossHints();
        gameUI->HideBossFightBar();
    }
    if (UIShown())
        if (LevelProgressUI* bar = gm ? gm->levelProgressUI.Get() : nullptr) bar->ActivateTab();
}
