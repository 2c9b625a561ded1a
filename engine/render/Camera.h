#pragma once
// A perspective camera looking along its object's +z, with y up. Conversions between world,
// viewport (0..1 from the bottom left) and screen pixels (origin bottom left, y up). GL-free.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

struct Ray {
    Vector3 origin;
    Vector3 direction;  // unit length
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

enum class CameraClear { Sky, SolidColor };

class Camera : public Component {
public:
    // The layer no camera draws unless its mask asks for it. Objects shown some other way (a model
    // standing on an interface panel, a model a picture is rendered from) live there, so no camera
    // of the game has to be told about them.
    static constexpr int kHiddenLayer = 31;
    static constexpr unsigned kDefaultCullingMask = ~(1u << kHiddenLayer);

    // Vertical field of view in degrees, kept within (0, 179].
    float FieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees);
    // Clip planes in world units from the camera.
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    // Sky: RenderSettings' sky; SolidColor: backgroundColor.
    CameraClear clearFlags = CameraClear::Sky;
    // Layers (bit n for Object::Layer() n) whose renderers, effects and lights this camera shows.
    unsigned cullingMask = kDefaultCullingMask;
    // True when the camera's mask holds that layer (0..31).
    bool DrawsLayer(int layer) const { return (cullingMask >> (layer & 31)) & 1u; }
    Vector4 backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};

    // Width over height of the screen (Input::ScreenSize()).
    float Aspect() const;

    // --- conversions ---
    // x, y in 0..1 from the bottom left of the view; z = distance along the view direction.
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    // Inverse of WorldToViewportPoint (z = distance along the view direction).
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    // x, y in screen pixels from the bottom left; z = distance along the view direction.
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    // Ray from the near plane through a screen pixel (x, y from the bottom left).
    Ray ScreenPointToRay(const Vector2& screen) const;
    Ray ViewportPointToRay(const Vector2& viewport) const;

    // --- matrices (view space: x right, y up, +z forward) ---
    // World to view space (ignores the object's scale).
    Matrix4 ViewMatrix() const;
    // View space to OpenGL clip space; the one place our left-handed view meets GL's conventions.
    Matrix4 ProjectionMatrix(float aspect) const;

    // The first active camera tagged "MainCamera", else the first active camera, else nullptr.
    static Camera* Main();

private:
    float fieldOfView_ = 60.0f;
};

}  // namespace engine
