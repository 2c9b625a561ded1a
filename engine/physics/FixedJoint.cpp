/*
 * Supplies only the constraint; build key, joint axes and empty per-step update come from Joint.
 */
#include "engine/physics/FixedJoint.h"

#include "engine/physics/PhysicsInternal.h"

namespace engine {

std::unique_ptr<btTypedConstraint> FixedJoint::CreateConstraint(const detail::JointFrames& f) const {
    return std::make_unique<btFixedConstraint>(*f.a, *f.b, f.frameA, f.frameB);
}

}  // namespace engine
