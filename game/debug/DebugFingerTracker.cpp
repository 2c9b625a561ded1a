/*
 * Follows the pointer frame by frame while tracking is on, with one pointer reading in MoveMarker
 * giving both the world point and the marker's place on the canvas.
 */
#include "game/debug/DebugFingerTracker.h"

#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

void DebugFingerTracker::StartTracking() {
    tracking = true;
    if (engine::Object* point = fingerTrackPoint.Get()) point->SetActive(true);
}

void DebugFingerTracker::StopTracking() {
    tracking = false;
    // Forgetting the press means a pointer still held when tracking restarts moves nothing until
    // it is pressed again.
    pressed = false;
    if (engine::Object* point = fingerTrackPoint.Get()) point->SetActive(false);
}

void DebugFingerTracker::OnUpdate() {
    if (!tracking) return;
    if (engine::Input::PointerPressed()) {
        pressed = true;
        MoveMarker();
    } else if (pressed) {
        MoveMarker();
    }
    // Checked after the move, so the marker still follows the pointer in the frame of its release.
    if (engine::Input::PointerReleased()) pressed = false;
}

void DebugFingerTracker::MoveMarker() {
    const engine::Vector2 pointer = engine::Input::PointerPosition();
    engine::Camera* camera = mainCamera ? mainCamera.Get() : engine::Camera::Main();
    if (camera) markerWorldPosition = camera->ScreenToWorldPoint(engine::Vector3(pointer.x, pointer.y, planeDistance));
    // On the screen that world point is the pointer itself: the marker stands there on the canvas.
    engine::Object* point = fingerTrackPoint.Get();
    engine::RectTransform* marker = point ? point->GetComponent<engine::RectTransform>() : nullptr;
    const engine::Canvas* on = canvas.Get();
    // The world position is already updated by now; only the canvas part is skipped, which also
    // avoids dividing by a zero scale.
    if (!marker || !on || on->ScaleFactor() <= 0.0f) return;
    marker->anchorMin = marker->anchorMax = engine::Vector2(0.0f, 0.0f);
    marker->pivot = engine::Vector2(0.5f, 0.5f);  // centred on the pointer
    // Pixels become canvas units: a pointer at (600, 300) with scale 2 gives (300, 150).
    marker->anchoredPosition = pointer / on->ScaleFactor();
}
