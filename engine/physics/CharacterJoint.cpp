#include "engine/physics/CharacterJoint.h"

#include "engine/physics/PhysicsInternal.h"

namespace engine {

std::unique_ptr<btTypedConstraint> CharacterJoint::CreateConstraint(const detail::JointFrames& f) const {
    return std::make_unique<btConeTwistConstraint>(*f.a, *f.b, f.frameA, f.frameB);
}

void CharacterJoint::UpdateConstraint(btTypedConstraint& constraint, const detail::JointFrames&) const {
    auto& c = static_cast<btConeTwistConstraint&>(constraint);
    // Bullet's frame: x is the twist axis, swing span 1 turns about z, swing span 2 about y.
    c.setLimit(swing2Limit * kDeg2Rad, swing1Limit * kDeg2Rad, twistLimit * kDeg2Rad);
}

void CharacterJoint::JointAxes(Vector3& primary, Vector3& secondary) const {
    primary = axis;
    secondary = swingAxis;
}

void CharacterJoint::AppendBuildKey(std::vector<float>& key) const {
    Joint::AppendBuildKey(key);
    key.insert(key.end(), {axis.x, axis.y, axis.z, swingAxis.x, swingAxis.y, swingAxis.z});
}

}  // namespace engine
