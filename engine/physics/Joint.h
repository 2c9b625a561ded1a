#pragma once
// Base of the joints. A joint links the Rigidbody on its own object to connectedBody, or to the world
// when connectedBody is empty. Its constraint is built when both bodies are simulated and rebuilt when
// the anchors or the bodies change. The linked bodies do not collide unless enableCollision is set.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

class btTypedConstraint;

namespace engine {

class PhysicsWorld;
class Rigidbody;
namespace detail {
struct JointFrames;
struct JointRecord;
struct WorldState;
}  // namespace detail

class Joint : public Component {
  public:
    ~Joint() override;

    Ref<Rigidbody> connectedBody;  // empty: the joint holds on to the world
    Vector3 anchor{0.0f};          // in this object's local space
    // In the connected body's local space (world space without a connected body).
    Vector3 connectedAnchor{0.0f};
    // When set, connectedAnchor is computed at build time so the joint starts at rest.
    bool autoConfigureConnectedAnchor = true;
    bool enableCollision = false;

    // True while the constraint is built in a physics world.
    bool IsBuilt() const;

  protected:
    void OnEnable() override;
    void OnDisable() override;

    // The constraint between the two frames (each at an anchor, in its body's space).
    virtual std::unique_ptr<btTypedConstraint> CreateConstraint(const detail::JointFrames& frames) const = 0;
    // Refreshes tunable values (springs, limits) before each step.
    virtual void UpdateConstraint(btTypedConstraint& constraint, const detail::JointFrames& frames) const;
    // Local axes of the joint frame (x, y); the default is the object's own axes.
    virtual void JointAxes(Vector3& primary, Vector3& secondary) const;
    // Appends the values whose change needs a rebuild.
    virtual void AppendBuildKey(std::vector<float>& key) const;

  private:
    friend class PhysicsWorld;
    friend struct detail::WorldState;

    PhysicsWorld* world_ = nullptr;
    detail::JointRecord* record_ = nullptr;
};

}  // namespace engine
