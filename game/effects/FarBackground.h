#pragma once
// A far backdrop (hills, skyline, planet) that slides across with the camera so it never seems to
// move: after every frame its x is the camera's x; its height and depth stay.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
}

class FarBackground : public engine::Component {
public:
    // The game camera, taken at start (the scene's main camera); tests may set it.
    engine::Ref<engine::Camera> gameCamera;

protected:
    void OnStart() override;
    // After the frame: the camera has followed the batter by then.
    void OnLateUpdate() override;
};
