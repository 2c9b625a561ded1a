/*
 * Carries game code's calls to the Bullet body and holds them back while there is none. Without a
 * record, velocities wait in the component, moves go straight to the transform, and forces and
 * torques are dropped. With one, velocity and force calls first run ApplySettings so that fields
 * changed a moment ago count, then leave kinematic bodies alone. Moves of a simulated body only
 * note a target in the record, which the next Sync hands to Bullet.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

using detail::ToBt;
using detail::ToVec;

// The body record points back at this component, so it must leave the world before the component
// is gone.
Rigidbody::~Rigidbody() {
    if (world_) world_->Remove(*this);
}

void Rigidbody::OnEnable() {
    // If there is no physics world, the body simply stays unsimulated.
    if (PhysicsWorld* w = detail::FindPhysicsWorld()) w->Add(*this);
}

void Rigidbody::OnDisable() {
    if (world_) world_->Remove(*this);
}

Vector3 Rigidbody::Velocity() const {
    return record_ ? ToVec(record_->body->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
    if (!record_) {
        velocity_ = velocity;
        return;
    }
    world_->state_->ApplySettings(*record_);
    if (record_->kinematic) return;  // a kinematic body's velocity comes from its moves
    btRigidBody& body = *record_->body;
    // The factor drops frozen axes: (3, 4, 0) with Y frozen becomes (3, 0, 0).
    body.setLinearVelocity(ToBt(velocity) * body.getLinearFactor());
    // Setting zero does not wake a sleeping body, so clearing velocities each frame lets it rest.
    if (velocity != Vector3(0.0f)) body.activate(true);
}

Vector3 Rigidbody::AngularVelocity() const {
    return record_ ? ToVec(record_->body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& angularVelocity) {
    if (!record_) {
        angularVelocity_ = angularVelocity;
        return;
    }
    world_->state_->ApplySettings(*record_);
    if (record_->kinematic) return;
    btRigidBody& body = *record_->body;
    body.setAngularVelocity(ToBt(angularVelocity) * body.getAngularFactor());
    if (angularVelocity != Vector3(0.0f)) body.activate(true);
}

Vector3 Rigidbody::Position() const {
    // A kinematic body follows its transform and Bullet only learns the pose at the next step, so
    // the transform is the current answer.
    if (record_ && !record_->kinematic) return ToVec(record_->body->getWorldTransform().getOrigin());
    return GetTransform().Position();
}

Quaternion Rigidbody::Rotation() const {
    if (record_ && !record_->kinematic)
        return detail::ToQuat(record_->body->getWorldTransform().getRotation());
    return GetTransform().Rotation();
}

void Rigidbody::ApplyImpulseOrForce(const Vector3& force, const Vector3* at, ForceMode mode) {
    if (!record_) return;
    world_->state_->ApplySettings(*record_);
    if (record_->kinematic) return;
    btRigidBody& body = *record_->body;
    // The same floor as in UpdateMass, so the factor below cancels exactly the mass Bullet divides
    // by.
    const float m = std::max(mass, 0.0001f);
    const btVector3 f = ToBt(force);
    // Bullet wants the lever arm from the centre of mass, not a world point.
    const btVector3 rel = at ? ToBt(*at) - body.getCenterOfMassPosition() : btVector3(0, 0, 0);
    switch (mode) {
        case ForceMode::Force:
            at ? body.applyForce(f, rel) : body.applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            // Multiplying by the mass makes the result independent of it: an acceleration of 10 on
            // a 3 kg body becomes a force of 30.
            at ? body.applyForce(f * m, rel) : body.applyCentralForce(f * m);
            break;
        case ForceMode::Impulse:
            at ? body.applyImpulse(f, rel) : body.applyCentralImpulse(f);
            // Impulses change the velocity at once, whereas forces add up until the next step.
            break;
        case ForceMode::VelocityChange:
            at ? body.applyImpulse(f * m, rel) : body.applyCentralImpulse(f * m);
            break;
    }
    body.activate(true);
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    ApplyImpulseOrForce(force, nullptr, mode);
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) {
    ApplyImpulseOrForce(Rotation() * force, nullptr, mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
    ApplyImpulseOrForce(force, &position, mode);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (!record_) return;
    world_->state_->ApplySettings(*record_);
    if (record_->kinematic) return;
    btRigidBody& body = *record_->body;
    const btVector3 t = ToBt(torque);
    switch (mode) {
        case ForceMode::Force:
            body.applyTorque(t);
            break;
        case ForceMode::Impulse:
            body.applyTorqueImpulse(t);
            break;
        // With a step of 0.02 s, a torque of 5 adds 0.1 radians per second, whatever the inertia.
        case ForceMode::Acceleration:
            // Mass-independent modes change the angular velocity directly (over one step here).
            body.setAngularVelocity(body.getAngularVelocity() +
                                    t * Time::PhysicsStep() * body.getAngularFactor());
            break;
        case ForceMode::VelocityChange:
            body.setAngularVelocity(body.getAngularVelocity() + t * body.getAngularFactor());
            break;
    }
    body.activate(true);
}

void Rigidbody::AddRelativeTorque(const Vector3& torque, ForceMode mode) {
    AddTorque(Rotation() * torque, mode);
}

void Rigidbody::AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier,
                                  ForceMode mode) {
    const Vector3 here = Position();
    const float distance = Distance(here, position);
    if (radius > 0.0f && distance >= radius) return;
    // At distance 4 with radius 10, 0.6 of the force is left. The distance is measured to the real
    // centre, not to the lowered point used for the direction.
    const float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
    Vector3 dir = Normalized(here - (position - axis::up * upwardsModifier));
    // A body exactly at the point it is pushed from has no direction, so it goes up.
    if (dir == Vector3(0.0f)) dir = axis::up;
    AddForce(dir * (force * falloff), mode);
}

void Rigidbody::MovePosition(const Vector3& position) {
    if (!record_) {
        GetTransform().SetPosition(position);
        return;
    }
    detail::BodyRecord& b = *record_;
    // Only the first move since the last step starts from the transform. A later one keeps the
    // target, so MovePosition and MoveRotation combine instead of undoing each other.
    if (!b.movePending) b.moveTarget = detail::ToBt(GetTransform().Position(), GetTransform().Rotation());
    b.moveTarget.setOrigin(ToBt(position));
    b.movePending = true;
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
    if (!record_) {
        GetTransform().SetRotation(rotation);
        return;
    }
    detail::BodyRecord& b = *record_;
    if (!b.movePending) b.moveTarget = detail::ToBt(GetTransform().Position(), GetTransform().Rotation());
    b.moveTarget.setRotation(ToBt(Normalized(rotation)));
    b.movePending = true;
}

void Rigidbody::Sleep() {
    if (!record_ || record_->kinematic) return;
    btRigidBody& body = *record_->body;
    // The velocities are cleared first, or the body would resume its old motion on waking.
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    body.setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (record_ && !record_->kinematic) record_->body->activate(true);
}

bool Rigidbody::IsSleeping() const {
    // Unsimulated and kinematic bodies do not count as sleeping.
    return record_ && !record_->kinematic && !record_->body->isActive();
}

}  // namespace engine
