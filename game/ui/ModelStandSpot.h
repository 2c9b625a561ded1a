#pragma once
// The spot of a ModelStand: the world object its models stand on. It keeps everything under it
// on the hidden layer every frame, also while the stand's panel is hidden (the screens create
// their models before they show their panels), and it goes when its stand goes, models and all,
// even a stand whose panel was never shown.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class ModelStand;

class ModelStandSpot : public engine::Component {
public:
    // The stand this spot belongs to.
    engine::Ref<ModelStand> stand;

    // Puts the object and everything under it on Camera::kHiddenLayer.
    static void HideFromCameras(engine::Object& object);

    void OnLateUpdate() override;
};
