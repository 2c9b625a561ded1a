#pragma once
// A marker on the interface under the pointer while it is held, for testers recording the
// screen: a press moves it there, a hold keeps moving it, a release leaves it where it was.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace engine {
class Camera;
class Canvas;
class Object;
}  // namespace engine

class DebugFingerTracker : public engine::Component {
public:
    engine::Ref<engine::Object> fingerTrackPoint;  // the marker (hidden until tracking starts)
    engine::Ref<engine::Canvas> canvas;            // the canvas the marker is drawn on
    engine::Ref<engine::Camera> mainCamera;        // unset: the scene's main camera
    float planeDistance = 3.0f;                    // world units in front of the camera
    bool tracking = false;
    bool pressed = false;
    // Where the marker stands in the world: the screen-to-world point of the pointer at planeDistance.
    engine::Vector3 markerWorldPosition{0.0f};

    void StartTracking();
    void StopTracking();

protected:
    void OnUpdate() override;

private:
    void MoveMarker();
};
