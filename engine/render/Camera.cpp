/*
 * Converts points between world, viewport and screen space and builds the view and projection
 * matrices. Going out, a point passes through both matrices; coming back, it is rebuilt from the
 * field of view, the aspect and the object's transform, so a change to the projection must be made
 * on both paths. The screen versions only scale the viewport ones by Input::ScreenSize().
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

namespace engine {

// Stays clear of 0 and 180 degrees, where the tangent of the half angle is zero or unbounded.
void Camera::SetFieldOfView(float degrees) { fieldOfView_ = std::clamp(degrees, 0.01f, 179.0f); }

float Camera::Aspect() const {
    const Vector2 screen = Input::ScreenSize();
    return screen.y > 0.0f ? screen.x / screen.y : 1.0f;
}

Matrix4 Camera::ViewMatrix() const {
    const Transform& t = GetTransform();
    // Scale is fixed at 1, as ViewportToWorldPoint also leaves it out; using it in one place only
    // would stop the two from being inverses.
    return glm::inverse(TRS(t.Position(), t.Rotation(), Vector3(1.0f)));
}

Matrix4 Camera::ProjectionMatrix(float aspect) const {
    // GL's clip space is itself left-handed (NDC z grows into the screen), so our view space maps
    // onto it without a mirror: x right, y up, +z forward -> depth -1 at near, +1 at far.
    const float nearPlane = std::max(nearClipPlane, 1e-4f);
    // Equal planes would divide by zero in the depth terms: near 10 with far 5 gives a far plane
    // of 10.01.
    const float farPlane = std::max(farClipPlane, nearPlane * 1.001f);
    return glm::perspectiveLH_NO(fieldOfView_ * kDeg2Rad, std::max(aspect, 1e-4f), nearPlane, farPlane);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Vector4 view = ViewMatrix() * Vector4(world, 1.0f);
    const Vector4 clip = ProjectionMatrix(Aspect()) * view;
    // A point in the camera plane has no projection; report the centre rather than dividing by zero.
    if (std::abs(clip.w) < 1e-12f) return Vector3(0.5f, 0.5f, view.z);
    return Vector3((clip.x / clip.w + 1.0f) * 0.5f, (clip.y / clip.w + 1.0f) * 0.5f, view.z);
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    const float tanHalf = std::tan(fieldOfView_ * kDeg2Rad * 0.5f);
    const float z = viewport.z;
    // Half the view's height at depth z is tanHalf * z: at 90 degrees and z = 10, viewport y = 1
    // lies 10 units up and y = 0.5 on the axis.
    const Vector3 view((viewport.x * 2.0f - 1.0f) * tanHalf * Aspect() * z, (viewport.y * 2.0f - 1.0f) * tanHalf * z, z);
    const Transform& t = GetTransform();
    return t.Position() + t.Rotation() * view;
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
    const Vector2 screen = Input::ScreenSize();
    return Vector3(viewport.x * screen.x, viewport.y * screen.y, viewport.z);
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
    const Vector2 size = Input::ScreenSize();
    return Vector3(size.x > 0.0f ? screen.x / size.x : 0.0f, size.y > 0.0f ? screen.y / size.y : 0.0f, screen.z);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const Vector2& viewport) const {
    const Vector3 origin = ViewportToWorldPoint(Vector3(viewport, nearClipPlane));
    // Depth 1 gives a direction that does not depend on nearClipPlane.
    const Vector3 far = ViewportToWorldPoint(Vector3(viewport, 1.0f));
    return Ray{origin, Normalized(far - GetTransform().Position())};
}

Ray Camera::ScreenPointToRay(const Vector2& screen) const {
    const Vector3 vp = ScreenToViewportPoint(Vector3(screen, 0.0f));
    return ViewportPointToRay(Vector2(vp.x, vp.y));
}

Camera* Camera::Main() {
    Camera* first = nullptr;
    for (Camera* camera : FindObjectsOfType<Camera>()) {
        if (!camera->IsActiveAndEnabled()) continue;
        if (camera->GetObject().CompareTag("MainCamera")) return camera;
        // Only a fallback: the loop goes on, since a tagged camera may come later.
        if (!first) first = camera;
    }
    return first;
}

}  // namespace engine
