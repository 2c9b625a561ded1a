#pragma once
// Base of the collision shapes. A collider on an object with a Rigidbody (or below one) is part of
// that body's shape; without a body above it, it is static. Sizes are in the object's local units and
// scale with the object's lossy scale. A trigger collides with nothing and reports overlaps instead.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

class btCollisionShape;

namespace engine {

class PhysicsWorld;
class Rigidbody;
namespace detail {
struct ColliderRecord;
struct WorldState;
}  // namespace detail

class Collider : public Component {
  public:
    ~Collider() override;

    bool isTrigger = false;
    Vector3 center{0.0f};  // local offset of the shape from the object's origin

    // The body this collider belongs to in the simulation, or nullptr when static or not simulated.
    Rigidbody* AttachedRigidbody() const;
    // True while the collider lives in a physics world.
    bool IsSimulated() const { return record_ != nullptr; }

  protected:
    void OnEnable() override;
    void OnDisable() override;

    // The shape around its own origin, with the given (positive) scale applied.
    virtual std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const = 0;
    // Appends every shape parameter; the world rebuilds the shape when they change.
    virtual void AppendShapeKey(std::vector<float>& key) const = 0;

  private:
    friend class PhysicsWorld;
    friend struct detail::WorldState;

    PhysicsWorld* world_ = nullptr;
    detail::ColliderRecord* record_ = nullptr;
};

}  // namespace engine
