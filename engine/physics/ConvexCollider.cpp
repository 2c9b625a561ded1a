#include "engine/physics/ConvexCollider.h"

#include "engine/physics/PhysicsInternal.h"

namespace engine {

std::unique_ptr<btCollisionShape> ConvexCollider::CreateShape(const Vector3& scale) const {
    if (points.size() < 4) return std::make_unique<btSphereShape>(0.0001f);
    auto hull = std::make_unique<btConvexHullShape>();
    for (const Vector3& p : points) hull->addPoint(detail::ToBt(p * scale), false);
    hull->recalcLocalAabb();
    hull->optimizeConvexHull();
    // Bullet inflates a hull by its margin; keep that small so the hull stays close to its points.
    hull->setMargin(0.005f);
    return hull;
}

void ConvexCollider::AppendShapeKey(std::vector<float>& key) const {
    for (const Vector3& p : points) key.insert(key.end(), {p.x, p.y, p.z});
}

}  // namespace engine
