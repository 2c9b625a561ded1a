/*
 * Keeps a marker on the batter's screen position: StartTracking and StopTracking show and hide the
 * marker object, and each update in between finds the batter and camera again and places the
 * marker through MarkerPosition.
 */
#include "game/debug/DebugCharacterTracker.h"

#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/batter/Boy.h"
#include "game/data/GameData.h"
#include "game/flow/GameManager.h"

void DebugCharacterTracker::StartTracking() {
    tracking = true;
    if (engine::Object* point = trackPoint.Get()) point->SetActive(true);
}

void DebugCharacterTracker::StopTracking() {
    tracking = false;
    if (engine::Object* point = trackPoint.Get()) point->SetActive(false);
}

engine::Vector2 DebugCharacterTracker::MarkerPosition(const engine::Vector3& v, const engine::Vector2& size,
                                                      const engine::Vector2& p) {
    // Scales the 0..1 point to canvas units, then shifts the origin to the pivot: x 0.75 on a
    // canvas 1000 wide with pivot 0.5 gives 750 - 500 = 250.
    return engine::Vector2(v.x * size.x - size.x * p.x, v.y * size.y - size.y * p.y);
}

void DebugCharacterTracker::OnUpdate() {
    if (!tracking) return;
    // Looked up only while unset, so a record assigned beforehand is kept.
    if (!gameData)
        if (GameManager* gm = GameManager::instance()) gameData = gm->gameData;
    GameData* data = gameData.Get();
    Boy* boy = data ? data->boy.Get() : nullptr;
    engine::Camera* camera = mainCamera ? mainCamera.Get() : engine::Camera::Main();
    engine::RectTransform* canvas = canvasRect.Get();
    engine::Object* point = trackPoint.Get();
    // With one of these missing the marker stays where it was, and the next update tries again.
    if (!boy || !camera || !canvas || !point) return;
    engine::RectTransform* marker = point->GetComponent<engine::RectTransform>();
    if (!marker) return;
    const engine::Vector3 v = camera->WorldToViewportPoint(boy->GetTransform().Position());
    const engine::Vector2 pivot = canvas->pivot;
    // Anchored at the canvas rectangle's pivot, the anchored position is the local position.
    marker->anchorMin = marker->anchorMax = pivot;
    marker->pivot = engine::Vector2(0.5f, 0.5f);  // centred on the batter
    marker->anchoredPosition = MarkerPosition(v, canvas->Rect().Size(), pivot);
}
