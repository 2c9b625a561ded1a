#pragma once
// A simulated body. The colliders on its object and on descendants without a body of their own form
// its shape; its centre of mass is the object's origin. Dynamic bodies write their pose back to the
// object's transform after every step; kinematic bodies follow the transform (or MovePosition).
#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class PhysicsWorld;
namespace detail {
struct BodyRecord;
struct WorldState;
}  // namespace detail

class Rigidbody : public Component {
  public:
    ~Rigidbody() override;

    // --- settings (applied at the next physics step or the next call below) ---
    float mass = 1.0f;          // kilograms (values below 0.0001 count as 0.0001)
    float drag = 0.0f;          // linear velocity decays as exp(-drag * seconds)
    float angularDrag = 0.05f;  // angular velocity decays as exp(-angularDrag * seconds)
    bool useGravity = true;
    bool isKinematic = false;  // moved by its transform; pushes dynamic bodies, ignores forces
    int constraints = RigidbodyConstraints::None;  // freeze flags on world axes
    CollisionDetectionMode collisionDetectionMode = CollisionDetectionMode::Discrete;

    // --- motion ---
    // World units per second.
    Vector3 Velocity() const;
    void SetVelocity(const Vector3& velocity);
    // Radians per second about world axes.
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(const Vector3& angularVelocity);
    // Pose of the body as the simulation sees it (the transform's when not simulated).
    Vector3 Position() const;
    Quaternion Rotation() const;

    // --- forces (ignored by kinematic bodies) ---
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    // Force along the body's local axes.
    void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    // Torque about world axes.
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    // Force applied at a world point (also turns the body).
    void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
    // Pushes the body away from `position`: full force at the centre, falling linearly to none at
    // `radius` (radius 0: no falloff, any distance). The push is aimed from a point
    // `upwardsModifier` units below `position`, which lifts bodies.
    void AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    // --- kinematic moves ---
    // Moves a kinematic body through the next step (it sweeps and pushes); teleports a dynamic one.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    // --- sleeping ---
    // Stops the body until something touches or wakes it.
    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    // True while the body lives in a physics world.
    bool IsSimulated() const { return record_ != nullptr; }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsWorld;
    friend struct detail::WorldState;

    void ApplyImpulseOrForce(const Vector3& force, const Vector3* at, ForceMode mode);

    PhysicsWorld* world_ = nullptr;
    detail::BodyRecord* record_ = nullptr;
    // Velocities set while not simulated, handed to the body when it is created.
    Vector3 velocity_{0.0f};
    Vector3 angularVelocity_{0.0f};
};

}  // namespace engine
