/*
 * Builds a Bullet capsule from the collider's scaled sizes and lists the parameters that decide
 * its shape.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsInternal.h"

namespace engine {

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const Vector3& scale) const {
    // A direction outside 0 to 2 falls back to y.
    const int axis = direction < 0 || direction > 2 ? 1 : direction;
    const float along = scale[axis];
    const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    // With the default sizes at scale (1, 3, 2), r is 0.5 * 2 = 1 and the straight part is 2 * 3 -
    // 2 = 4.
    const float r = std::max(std::fabs(radius) * across, 0.0001f);
    // Bullet's height is the straight part between the two caps.
    const float straight = std::max(std::fabs(height) * along - 2.0f * r, 0.0f);
    if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, straight);
    if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, straight);
    return std::make_unique<btCapsuleShape>(r, straight);
}

void CapsuleCollider::AppendShapeKey(std::vector<float>& key) const {
    key.insert(key.end(), {radius, height, static_cast<float>(direction)});
}

}  // namespace engine
