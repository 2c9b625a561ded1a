#pragma once
// Pulls the two anchors together like a spring once their distance leaves [minDistance, maxDistance]
// (widened by tolerance); rotation stays free. The spring is solved implicitly, so stiff values stay stable.
#include "engine/physics/Joint.h"

namespace engine {

class SpringJoint : public Joint {
  public:
    float spring = 10.0f;      // stiffness, newtons per world unit of excess distance
    float damper = 0.2f;       // newtons per world unit per second
    float minDistance = 0.0f;  // world units
    float maxDistance = 0.0f;  // world units
    float tolerance = 0.025f;  // world units of slack on both ends of the range

  protected:
    std::unique_ptr<btTypedConstraint> CreateConstraint(const detail::JointFrames& frames) const override;
    void UpdateConstraint(btTypedConstraint& constraint, const detail::JointFrames& frames) const override;
};

}  // namespace engine
