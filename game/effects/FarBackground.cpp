/*
 * Once its camera is settled at start, copies that camera's x to the backdrop on each late update.
 * A camera set beforehand wins over GameManager's view, and the main camera is the last choice.
 */
#include "game/effects/FarBackground.h"

#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "game/batter/GameCamera.h"
#include "game/flow/GameManager.h"

void FarBackground::OnStart() {
    if (gameCamera) return;
    if (GameManager* gm = GameManager::instance())
        if (GameCamera* camera = gm->GetGameCamera()) gameCamera = camera->view;
    if (!gameCamera) gameCamera = engine::Camera::Main();
}

void FarBackground::OnLateUpdate() {
    const engine::Camera* camera = gameCamera.Get();
    if (!camera) return;
    engine::Vector3 p = GetTransform().Position();
    p.x = camera->GetTransform().Position().x;
    GetTransform().SetPosition(p);
}
