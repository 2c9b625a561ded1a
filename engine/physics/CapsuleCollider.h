#pragma once
// A capsule along one local axis; height is the full length including both caps.
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
  public:
    float radius = 0.5f;  // local units; scaled by the larger of the two cross axes
    float height = 2.0f;  // local units, tip to tip (never shorter than 2 * radius)
    int direction = 1;    // axis of the capsule: 0 = x, 1 = y, 2 = z

  protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;
    void AppendShapeKey(std::vector<float>& key) const override;
};

}  // namespace engine
