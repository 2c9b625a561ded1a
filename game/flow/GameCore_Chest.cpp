// GameCore: the golden chest that closes boss levels, spaceship levels that call for it and
// every level of the "Chest" cohort.
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "game/audio/AudioManager.h"
#include "game/batter/Boy.h"
#include "game/data/GameData.h"
#include "game/flow/GameCore.h"
#include "game/flow/GameManager.h"
#include "game/ui/GameUI.h"
#include "game/ui/PerfectScoringUI.h"
#include "game/world/GoldenChestAnimator.h"
#include "game/world/Level.h"
#include "game/world/PlayZone.h"

bool GameCore::ChestAllowed() const {
    return gameData && (gameData->MyCohort() == "Chest" || gameData->currentEnemies == GameData::IsCastle ||
                        gameData->levelType == GameData::LevelTypeSpaceships);
}

void GameCore::ChestUnlocking() {
    ++chestUnlockingCalls;
    if (!ChestAllowed()) return;
    // One chest per attempt: a second call (a castle's fall, then the level's end) must not pay
    // twice or end the level twice.
    if (gameData->CurrentGoldenChest) return;
    Level* level = gameData->CurrentLevel.Get();
    if (!level) {
        engine::Log::Error("ChestUnlocking without a level: no chest");
        return;
    }
    const engine::TemplateRef chestTemplate = gameData->GoldenChestTemplate();
    if (!chestTemplate) {
        engine::Log::Error("ChestUnlocking: no golden chest template");
        return;
    }
    engine::Object& levelObject = level->GetObject();
    const engine::Vector3 at = levelObject.transform.TransformPoint(level->bossSpawnPoint);
    // Under the level, so the chest's thrown coins (made under its parent) go with the level.
    engine::Object& chest = engine::Instantiate(chestTemplate, at, engine::kIdentity, &levelObject);
    const PlayZone* zone = level->CurrentPlayZone();
    const float size = 5.0f * (zone ? zone->ChestSizeModifier() : 1.0f);
    chest.transform.SetLocalScale(engine::Vector3(size));
    gameData->CurrentGoldenChest = chest.GetComponentInChildren<GoldenChestAnimator>(true);
    if (!gameData->CurrentGoldenChest) {
        engine::Log::Error("Golden chest template " + chestTemplate->name + " has no GoldenChestAnimator");
        engine::Destroy(&chest);
    }
}

void GameCore::ChestUnlockingDelayed() { StartRoutine(ChestUnlockingDelayedRoutine()); }

engine::Routine GameCore::ChestUnlockingDelayedRoutine() {
    co_await engine::WaitGameTime{0.5f};
    ChestUnlocking();
}

void GameCore::FinishChestOpening() {
    RestoreNormalTime();
    if (AudioManager* audio = gameData->audioManager.Get()) audio->StopPlayWoosh();
    if (Boy* boy = gameData->boy.Get()) boy->StopChestRotation();
}

void GameCore::SpawnFloatingMoneyIncr(int amount, const engine::Vector3& position) {
    if (gameUI)
        if (PerfectScoringUI* layer = gameUI->GetPerfectScoringUI()) layer->SpawnFloatingMoney(std::to_string(amount), position);
}
