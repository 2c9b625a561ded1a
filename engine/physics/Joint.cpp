/*
 * Registers joints with the physics world while they are enabled, and gives concrete joints their
 * defaults for the per-step update, the joint axes and the build key.
 */
#include "engine/physics/Joint.h"

#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Joint::~Joint() {
    if (world_) world_->Remove(*this);
}

void Joint::OnEnable() {
    if (PhysicsWorld* w = detail::FindPhysicsWorld()) w->Add(*this);
}

void Joint::OnDisable() {
    if (world_) world_->Remove(*this);
}

bool Joint::IsBuilt() const {
    return record_ && record_->constraint;
}

void Joint::UpdateConstraint(btTypedConstraint&, const detail::JointFrames&) const {}

void Joint::JointAxes(Vector3& primary, Vector3& secondary) const {
    primary = axis::right;
    secondary = axis::up;
}

// An override must call this too, as CharacterJoint does, or a changed anchor would no longer
// alter the key.
void Joint::AppendBuildKey(std::vector<float>& key) const {
    key.insert(key.end(),
               {anchor.x, anchor.y, anchor.z, connectedAnchor.x, connectedAnchor.y, connectedAnchor.z,
                autoConfigureConnectedAnchor ? 1.0f : 0.0f, enableCollision ? 1.0f : 0.0f});
}

}  // namespace engine
