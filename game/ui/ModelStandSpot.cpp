/*
 * Puts the spot and all its descendants back on the hidden layer every late update, and destroys
 * the spot once its stand is gone.
 */
#include "game/ui/ModelStandSpot.h"

#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "game/ui/ModelStand.h"

void ModelStandSpot::HideFromCameras(engine::Object& object) {
    object.SetLayer(engine::Camera::kHiddenLayer);
    for (engine::Object* child : object.transform.Children()) HideFromCameras(*child);
}

void ModelStandSpot::OnLateUpdate() {
    if (!stand) {
        engine::Destroy(&GetObject());
        return;
    }
    HideFromCameras(GetObject());
}
