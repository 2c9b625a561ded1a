#pragma once
// Holds the two bodies in the relative pose they had when the joint was built.
#include "engine/physics/Joint.h"

namespace engine {

class FixedJoint : public Joint {
  protected:
    std::unique_ptr<btTypedConstraint> CreateConstraint(const detail::JointFrames& frames) const override;
};

}  // namespace engine
