#include "game/batter/Border.h"

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"

namespace {
constexpr const char* kTagBall = "Ball";

// The ball's own object: the body that carries the touching collider, else the collider's object.
engine::Object* BodyObject(engine::Collider& collider) {
    if (engine::Rigidbody* body = collider.AttachedRigidbody()) return &body->GetObject();
    return &collider.GetObject();
}
}  // namespace

void Border::OnContactEnter(const engine::Collision& collision) {
    if (collision.object) RemoveIfBall(collision.object);
}

void Border::OnTriggerEnter(engine::Collider& other) { RemoveIfBall(BodyObject(other)); }

void Border::RemoveIfBall(engine::Object* other) {
    if (other && other->CompareTag(kTagBall)) other->SetActive(false);
}
