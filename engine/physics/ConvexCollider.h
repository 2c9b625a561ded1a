#pragma once
// The convex hull of a point list in the object's local space (e.g. a low-poly mesh's vertices).
#include "engine/physics/Collider.h"

namespace engine {

class ConvexCollider : public Collider {
  public:
    std::vector<Vector3> points;  // local units; fewer than 4 points make a tiny placeholder sphere

  protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;
    void AppendShapeKey(std::vector<float>& key) const override;
};

}  // namespace engine
