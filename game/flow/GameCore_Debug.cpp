// GameCore: the operations only the debug console calls (progress reset, camera offset and
// rotation) and the stop of the delayed level end and death that every console rebuild runs first.
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "game/batter/GameCamera.h"
#include "game/data/GameData.h"
#include "game/data/UserData.h"
#include "game/flow/GameCore.h"
#include "game/ui/GameUI.h"

void GameCore::StopDelayedEnds() {
    // Clearing the scene leaves these two waiting: run on the rebuilt scene, the first would pass
    // (and save) a level never played, the second open the game-over screen over the main screen.
    StopRoutine(levelPassedDelayedRoutine);
    StopRoutine(delayedDeathRoutine);
}

void GameCore::DEBUG_ResetData(bool dataOnly) {
    gameData->SetLevel(1);
    gameData->SetMoney(0);
    gameData->SetOnBoardingPassed(false);
    gameData->SetBestScore(0);
    gameData->Score = 0;
    gameData->SetSkinIndex(0);
    gameData->SetLastBonusLevelWasAt(0);
    gameData->SetLastCompletedDragonLevel(0);
    gameData->DEBUG_freezeBallRate = false;
    gameData->DEBUG_freezeBallSpeed = false;
    gameData->DEBUG_freezeCameraRotation = false;
    gameData->DEBUG_freezeBoyIndex = false;
    gameData->DEBUG_freezeBallIndex = false;
    gameData->DEBUG_freezeEnvIndex = false;
    // Every character is locked again but the first, which a player always owns: locked, the
    // selected starter would show as locked in the shop until the next launch unlocks it.
    std::vector<bool> locks(UserData::kSkinsLockStateSize, false);
    locks[0] = true;
    gameData->SetSkinsUnlockedState(std::move(locks));
    if (dataOnly) return;

    StopDelayedEnds();
    if (gameCamera) {
        gameCamera->StopMoveAfterBoy();
        gameCamera->ResetPositionHard();
    }
    gameData->UpdateCohort();
    ClearScene();
    InitScene(gameData->IsDragonLevelAvailable(), false);
    if (gameUI) gameUI->ShowMainScreen(gameData->IsDragonLevelAvailable(), true);
}

void GameCore::DEBUG_SetCameraOffset(float x, float y, float z) {
    if (!gameCamera) return;
    gameCamera->offset = engine::Vector3(x, y, z);
    gameCamera->StockPosition();
}

void GameCore::DEBUG_SetCameraRotation(float x, float y, float z) {
    gameData->DEBUG_freezeCameraRotation = true;
    engine::Camera* view = gameCamera ? gameCamera->view.Get() : nullptr;
    if (view) view->GetObject().transform.SetRotation(engine::Euler(engine::Vector3(x, y, z)));
}
