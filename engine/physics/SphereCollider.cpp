/*
 * Turns the radius and the scale's largest axis into a Bullet sphere whose radius is held at
 * 0.0001 or more, even for a zero radius.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsInternal.h"

namespace engine {

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const Vector3& scale) const {
    const float s = std::max({scale.x, scale.y, scale.z});
    return std::make_unique<btSphereShape>(std::max(std::fabs(radius) * s, 0.0001f));
}

void SphereCollider::AppendShapeKey(std::vector<float>& key) const {
    key.push_back(radius);
}

}  // namespace engine
