/*
 * Registers a collider with the physics world on enable and removes it on disable.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Collider::~Collider() {
    // Covers destruction while still registered, so the world keeps no dangling pointer.
    if (world_) world_->Remove(*this);
}

void Collider::OnEnable() {
    if (PhysicsWorld* w = detail::FindPhysicsWorld()) w->Add(*this);
}

void Collider::OnDisable() {
    if (world_) world_->Remove(*this);
}

Rigidbody* Collider::AttachedRigidbody() const {
    return record_ && record_->owner ? record_->owner->component : nullptr;
}

}  // namespace engine
