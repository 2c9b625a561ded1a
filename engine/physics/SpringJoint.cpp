#include "engine/physics/SpringJoint.h"

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsInternal.h"

namespace engine {

std::unique_ptr<btTypedConstraint> SpringJoint::CreateConstraint(const detail::JointFrames& f) const {
    auto c = std::make_unique<btGeneric6DofSpring2Constraint>(*f.a, *f.b, f.frameA, f.frameB);
    // Lower above upper leaves an axis free: the springs alone hold the anchors together.
    c->setLinearLowerLimit(btVector3(1, 1, 1));
    c->setLinearUpperLimit(btVector3(0, 0, 0));
    c->setAngularLowerLimit(btVector3(1, 1, 1));
    c->setAngularUpperLimit(btVector3(0, 0, 0));
    for (int i = 0; i < 3; ++i) c->enableSpring(i, true);
    return c;
}

void SpringJoint::UpdateConstraint(btTypedConstraint& constraint, const detail::JointFrames& f) const {
    auto& c = static_cast<btGeneric6DofSpring2Constraint&>(constraint);
    // Offset of the connected anchor seen from this anchor's frame, as the constraint measures it.
    const btTransform worldA = f.a->getWorldTransform() * f.frameA;
    const btTransform worldB = f.b->getWorldTransform() * f.frameB;
    const btVector3 diff = worldA.getBasis().transpose() * (worldB.getOrigin() - worldA.getOrigin());
    // The spring rests anywhere in the allowed range: aim it at the nearest point of that range.
    const float lo = std::max(0.0f, std::min(minDistance, maxDistance) - tolerance);
    const float hi = std::max(minDistance, maxDistance) + tolerance;
    const float dist = diff.length();
    btVector3 target = diff;
    if (dist > hi) target = diff * (hi / dist);
    if (dist < lo) target = dist > 1e-6f ? diff * (lo / dist) : btVector3(lo, 0, 0);
    for (int i = 0; i < 3; ++i) {
        c.setStiffness(i, std::max(spring, 0.0f));
        c.setDamping(i, std::max(damper, 0.0f));
        c.setEquilibriumPoint(i, target[i]);
    }
}

}  // namespace engine
