#pragma once
// A marker on the interface that follows the batter's place on screen, for testers who hide the
// batter (DEBUG_showPlayer off). Each frame while tracking and a batter exists, the marker's
// position on the canvas is the batter's viewport point scaled to the canvas rectangle, taken
// from the rectangle's pivot.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace engine {
class Camera;
class Object;
class RectTransform;
}  // namespace engine

class GameData;

class DebugCharacterTracker : public engine::Component {
public:
    engine::Ref<engine::Object> trackPoint;           // the marker (hidden until tracking starts)
    engine::Ref<engine::RectTransform> canvasRect;   // the canvas rectangle the conversion uses
    engine::Ref<engine::Camera> mainCamera;          // unset: the scene's main camera
    engine::Ref<GameData> gameData;                  // unset: the game scene's record
    bool tracking = false;

    void StartTracking();
    void StopTracking();
    // The marker's place on the canvas (canvas units from the rectangle's pivot) for a viewport
    // point v (0..1 from the bottom left), a canvas size and pivot.
    static engine::Vector2 MarkerPosition(const engine::Vector3& viewport, const engine::Vector2& canvasSize,
                                          const engine::Vector2& pivot);

protected:
    void OnUpdate() override;
};
