#pragma once
// Picks what lies under a screen point: a ray from the camera through the point into the physics
// scene. Header-only so that the toolkit itself does not depend on the physics module.
#include "engine/math/Math.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"

namespace engine {

// Nearest collider (triggers excluded) on layers in layerMask (-1: all) along the ray through
// screenPoint (pixels, origin bottom left, y up), within maxDistance world units of the ray's
// start on the camera's near plane (hit.distance is measured from there too).
// False, with `hit` untouched, when nothing is hit.
inline bool ScreenRaycast(const Camera& camera, PhysicsWorld& world, const Vector2& screenPoint, float maxDistance,
                          int layerMask, RaycastHit& hit) {
    const Ray ray = camera.ScreenPointToRay(screenPoint);
    return world.Raycast(ray.origin, ray.direction, maxDistance, static_cast<unsigned>(layerMask), hit);
}

// The same through the main camera (Camera::Main()) into the running engine's physics world;
// false when either is missing.
inline bool ScreenRaycast(const Vector2& screenPoint, float maxDistance, int layerMask, RaycastHit& hit) {
    Camera* camera = Camera::Main();
    PhysicsWorld* world = PhysicsWorld::Current();
    if (!camera || !world) return false;
    return ScreenRaycast(*camera, *world, screenPoint, maxDistance, layerMask, hit);
}

}  // namespace engine
