#pragma once
// A ball-and-socket joint with a swing cone and a twist range, as for limbs: the anchors stay
// together, the connected body swings within the cone around `axis` and twists about it.
#include "engine/physics/Joint.h"

namespace engine {

class CharacterJoint : public Joint {
  public:
    Vector3 axis{1.0f, 0.0f, 0.0f};       // twist axis, local to this object
    Vector3 swingAxis{0.0f, 1.0f, 0.0f};  // local; swing1Limit turns about it
    float twistLimit = 20.0f;             // degrees either way about axis
    float swing1Limit = 40.0f;            // degrees either way about swingAxis
    float swing2Limit = 40.0f;            // degrees either way about axis x swingAxis

  protected:
    std::unique_ptr<btTypedConstraint> CreateConstraint(const detail::JointFrames& frames) const override;
    void UpdateConstraint(btTypedConstraint& constraint, const detail::JointFrames& frames) const override;
    void JointAxes(Vector3& primary, Vector3& secondary) const override;
    void AppendBuildKey(std::vector<float>& key) const override;
};

}  // namespace engine
