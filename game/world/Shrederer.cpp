/*
 * Contacts and trigger overlaps both end in Shred, which switches an active ball off rather than
 * destroying it.
 */
#include "game/world/Shrederer.h"

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"

namespace {
constexpr const char* kTagBall = "Ball";
}

void Shrederer::OnContactEnter(const engine::Collision& collision) { Shred(collision.object); }

void Shrederer::OnTriggerEnter(engine::Collider& other) {
    // The tag is checked on the body's object, so a collider on a child part still counts.
    engine::Rigidbody* body = other.AttachedRigidbody();
    Shred(body ? &body->GetObject() : &other.GetObject());
}

void Shrederer::Shred(engine::Object* other) {
    if (!other || !other->CompareTag(kTagBall) || !other->ActiveInHierarchy()) return;
    other->SetActive(false);
}
