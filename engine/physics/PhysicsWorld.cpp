/*
 * Connects the engine's bodies, colliders and joints to a Bullet world, steps that world and
 * answers ray queries against it. Each registered component holds a raw pointer to a heap record
 * owned by the world state, and Bullet objects carry a tagged user pointer back to such a record,
 * so hits and contacts can be traced to components. Registering creates the record, while removing
 * must first undo every tie to it, as erasing frees it. Steps and ray queries both sync from the
 * components before they use Bullet.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"

namespace engine {
namespace detail {

PhysicsWorld* FindPhysicsWorld() {
    static bool warned = false;
    PhysicsWorld* world = PhysicsWorld::Current();
    if (!world && !warned) {
        warned = true;
        Log::Warning("Physics: no PhysicsWorld in the engine; rigid bodies, colliders and joints stay inert");
    }
    return world;
}

// Maps a Bullet object to the collider that was hit. A standalone collider object points straight
// at its record and ignores childIndex; a body object needs the index to pick a part of its
// compound. An index of -1 on a body therefore gives nullptr. The cast to btCompoundShape relies
// on bodies being created with a compound shape, as Add(Rigidbody&) does.
ColliderRecord* ColliderAt(const btCollisionObject* object, int childIndex) {
    if (!object) return nullptr;
    if (object->getUserIndex() == kColliderObject)
        return static_cast<ColliderRecord*>(object->getUserPointer());
    if (object->getUserIndex() != kBodyObject) return nullptr;
    const auto* compound = static_cast<const btCompoundShape*>(object->getCollisionShape());
    if (childIndex < 0 || childIndex >= compound->getNumChildShapes()) return nullptr;
    return static_cast<ColliderRecord*>(compound->getChildShape(childIndex)->getUserPointer());
}

// A collider object yields its record's owner, which is nullptr for a collider that belongs to no
// body.
BodyRecord* OwnerOf(const btCollisionObject* object) {
    if (!object) return nullptr;
    if (object->getUserIndex() == kBodyObject) return static_cast<BodyRecord*>(object->getUserPointer());
    if (object->getUserIndex() == kColliderObject)
        return static_cast<ColliderRecord*>(object->getUserPointer())->owner;
    return nullptr;
}

bool FilteringDispatcher::needsCollision(const btCollisionObject* a, const btCollisionObject* b) {
    if (!a->isActive() && !b->isActive()) return false;
    if (!a->checkCollideWith(b) || !b->checkCollideWith(a)) return false;
    // The null test matters: two ownerless colliders both yield nullptr and would otherwise be
    // taken for parts of one body.
    BodyRecord* ownerA = OwnerOf(a);
    if (ownerA && ownerA == OwnerOf(b)) return false;  // a body never meets its own triggers
    if (a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject()) {
        // Bullet would drop these. Keep trigger overlaps where at least one side moves; solid
        // kinematic/static pairs stay silent, as nothing would resolve them.
        const bool trigger = !a->hasContactResponse() || !b->hasContactResponse();
        // For example, a kinematic trigger over a static floor is kept, while a static trigger
        // over a static floor is dropped because neither side moves.
        const bool moving = a->isKinematicObject() || b->isKinematicObject();
        return trigger && moving;
    }
    return true;
}

WorldState::WorldState(PhysicsWorld& o) : owner(o) {
    layerMasks.fill(kAllLayers);
    world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
}

WorldState::~WorldState() {
    // Teardown runs from dependents to what they depend on: constraints refer to bodies, and
    // collider shapes may sit in a body's compound. The components can outlive the world, so their
    // pointers are nulled; a null record_ marks them as unregistered.
    for (auto& j : joints) {
        RemoveConstraint(*j);
        j->component->record_ = nullptr;
        j->component->world_ = nullptr;
    }
    for (auto& c : colliders) {
        DetachCollider(*c);
        c->component->record_ = nullptr;
        c->component->world_ = nullptr;
    }
    for (auto& b : bodies) {
        if (b->inWorld) world.removeRigidBody(b->body.get());
        b->component->record_ = nullptr;
        b->component->world_ = nullptr;
    }
    joints.clear();
    colliders.clear();
    bodies.clear();
}

}  // namespace detail

using detail::BodyRecord;
using detail::ColliderRecord;
using detail::JointRecord;
using detail::ToBt;
using detail::ToVec;

PhysicsWorld::PhysicsWorld() : state_(std::make_unique<detail::WorldState>(*this)) {}

// Defaulted here rather than in the header because unique_ptr needs the complete WorldState type
// to destroy it.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld* PhysicsWorld::Current() {
    Engine* e = Engine::Current();
    return e ? e->GetSystem<PhysicsWorld>() : nullptr;
}

Vector3 PhysicsWorld::Gravity() const {
    return ToVec(state_->world.getGravity());
}

void PhysicsWorld::SetGravity(const Vector3& gravity) {
    state_->world.setGravity(ToBt(gravity));
    // Bodies that keep their own gravity (switched off) are flagged and left alone by Bullet.
    for (auto& b : state_->bodies)
        if (b->inWorld && !b->kinematic && b->gravity) b->body->activate(true);
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        Log::Error("Physics: layer collision " + std::to_string(a) + "/" + std::to_string(b) +
                   " is outside 0..31; ignored");
        return;
    }
    // Both rows are written so the table stays symmetric, which lets GetLayerCollision read just
    // one. Turning off 2/5 clears bit 5 of row 2 and bit 2 of row 5.
    auto set = [&](int row, int col) {
        if (collide)
            state_->layerMasks[row] |= 1u << col;
        else
            state_->layerMasks[row] &= ~(1u << col);
    };
    set(a, b);
    set(b, a);
    // Filters are refreshed at the next sync; pairs that may no longer meet are dropped there.
}

bool PhysicsWorld::GetLayerCollision(int a, int b) const {
    // Out-of-range layers report false, which also keeps the array index and the shift valid.
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (state_->layerMasks[a] >> b) & 1u;
}

namespace {

// Ray results filtered per collider: by layer of the collider's object and by the trigger switch.
struct FilteredRay : btCollisionWorld::RayResultCallback {
    FilteredRay(unsigned mask, bool triggers, bool all)
        : layerMask(mask), hitTriggers(triggers), collectAll(all) {}

    struct Hit {
        ColliderRecord* collider;
        float fraction;
        btVector3 normal;
    };

    // Accepts every proxy because one body can hold colliders on different layers; the real
    // filtering needs the individual collider and happens in addSingleResult.
    bool needsCollision(btBroadphaseProxy*) const override { return true; }

    // The returned fraction tells Bullet how far along the ray to keep looking. Rejected hits
    // return the current limit, so an ignored trigger or layer never hides what lies behind it.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // For a convex child of a compound, Bullet passes the child index in m_triangleIndex. A
        // plain convex shape has no shape info, and the resulting -1 is harmless for a standalone
        // collider object.
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderRecord* c = detail::ColliderAt(r.m_collisionObject, child);
        if (!c || (c->trigger && !hitTriggers)) return m_closestHitFraction;
        // Masking with 31 keeps the shift within the 32-bit mask. Layer 3 passes with a mask of 8,
        // since 8 >> 3 is 1.
        if (!((layerMask >> (c->layer & 31)) & 1u)) return m_closestHitFraction;
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // The limit is left alone when collecting, so a near hit does not cut off farther ones.
        // Hits arrive unsorted.
        if (collectAll) {
            hits.push_back({c, r.m_hitFraction, n});
            return m_closestHitFraction;
        }
        if (r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        // Replaces the previous candidate, so hits holds at most one entry in nearest-hit mode.
        hits.assign(1, {c, r.m_hitFraction, n});
        return r.m_hitFraction;
    }

    unsigned layerMask;
    bool hitTriggers;
    bool collectAll;
    std::vector<Hit> hits;
};

// Expects dir to be unit length and length to be the one given to rayTest, since the fraction is
// relative to it. With a length of 50, a fraction of 0.2 gives a distance of 10 and a point 10
// units along dir.
RaycastHit MakeHit(const FilteredRay::Hit& h, const Vector3& origin, const Vector3& dir, float length) {
    RaycastHit hit;
    hit.distance = h.fraction * length;
    hit.point = origin + dir * hit.distance;
    hit.normal = Normalized(ToVec(h.normal));
    hit.collider = h.collider->component;
    hit.object = &h.collider->component->GetObject();
    hit.rigidbody = h.collider->owner ? h.collider->owner->component : nullptr;
    return hit;
}

// Rays longer than this are cut: Bullet works in floats.
constexpr float kMaxRayLength = 100000.0f;

}  // namespace

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                           unsigned layerMask, RaycastHit& hit, bool hitTriggers) {
    const Vector3 dir = Normalized(direction);
    const float length = std::min(maxDistance, kMaxRayLength);
    // The negated comparison also rejects a NaN distance, which a plain length <= 0 test would let
    // through.
    if (dir == Vector3(0.0f) || !(length > 0.0f)) return false;
    state_->Sync();
    // rayTest finds candidates through the broadphase boxes, so these must be refreshed after Sync
    // or moved objects could be missed.
    state_->world.updateAabbs();
    FilteredRay ray(layerMask, hitTriggers, false);
    state_->world.rayTest(ToBt(origin), ToBt(origin + dir * length), ray);
    if (ray.hits.empty()) return false;
    hit = MakeHit(ray.hits.front(), origin, dir, length);
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction,
                                                 float maxDistance, unsigned layerMask, bool hitTriggers) {
    std::vector<RaycastHit> out;
    const Vector3 dir = Normalized(direction);
    const float length = std::min(maxDistance, kMaxRayLength);
    if (dir == Vector3(0.0f) || !(length > 0.0f)) return out;
    state_->Sync();
    state_->world.updateAabbs();
    FilteredRay ray(layerMask, hitTriggers, true);
    state_->world.rayTest(ToBt(origin), ToBt(origin + dir * length), ray);
    // Bullet reports hits in traversal order, not by distance. The stable sort keeps that order
    // for equal fractions.
    std::stable_sort(
        ray.hits.begin(), ray.hits.end(),
        [](const FilteredRay::Hit& a, const FilteredRay::Hit& b) { return a.fraction < b.fraction; });
    for (const auto& h : ray.hits) out.push_back(MakeHit(h, origin, dir, length));
    return out;
}

void PhysicsWorld::PhysicsStep(float seconds) {
    // Zero, negative and NaN durations leave the world untouched.
    if (!(seconds > 0.0f)) return;
    state_->Sync();
    for (auto& b : state_->bodies) {
        // Taken before the solver changes it: contact notices compute relative velocity from this
        // value for non-kinematic bodies.
        b->preStepVelocity = ToVec(b->body->getLinearVelocity());
        b->preStepPose = b->body->getWorldTransform();
    }
    // One fixed step per call: the engine's loop already divides game time into steps.
    state_->world.stepSimulation(seconds, 0, seconds);
    // Dispatch comes last because its hooks may run arbitrary component code; by then the poses
    // have been written back.
    state_->ClampFastBodies();
    state_->WriteBack();
    state_->CollectAndDispatch();
}

int PhysicsWorld::BodyCount() const {
    return static_cast<int>(state_->bodies.size());
}
int PhysicsWorld::ColliderCount() const {
    return static_cast<int>(state_->colliders.size());
}
int PhysicsWorld::JointCount() const {
    return static_cast<int>(std::count_if(state_->joints.begin(), state_->joints.end(),
                                          [](const auto& j) { return j->constraint != nullptr; }));
}

// --- registration -------------------------------------------------------------------------------

void PhysicsWorld::Add(Rigidbody& rb) {
    if (rb.record_) return;
    auto rec = std::make_unique<BodyRecord>();
    rec->component = &rb;
    rec->compound = std::make_unique<btCompoundShape>(true);
    const Transform& t = rb.GetTransform();
    // The motion state needs its pose before the body is built, because Bullet's constructor reads
    // the starting transform from it.
    rec->motion.pose = ToBt(t.Position(), t.Rotation());
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, &rec->motion, rec->compound.get(),
                                                  btVector3(1, 1, 1));
    rec->body = std::make_unique<btRigidBody>(info);
    rec->body->setUserIndex(detail::kBodyObject);
    // Stays valid after the move into the vector below: only the unique_ptr moves, not the record.
    rec->body->setUserPointer(rec.get());
    rec->frozenPose = rec->motion.pose;
    rb.record_ = rec.get();
    rb.world_ = this;
    state_->ApplySettings(*rec);
    rec->syncedVersion = t.Version();
    // Restores the velocities kept in the component, including those Remove saved, so a body that
    // is removed and added again carries on moving.
    rec->body->setLinearVelocity(ToBt(rb.velocity_));
    rec->body->setAngularVelocity(ToBt(rb.angularVelocity_));
    state_->bodies.push_back(std::move(rec));
}

void PhysicsWorld::Remove(Rigidbody& rb) {
    BodyRecord* rec = rb.record_;
    if (!rec) return;
    rb.velocity_ = ToVec(rec->body->getLinearVelocity());
    rb.angularVelocity_ = ToVec(rec->body->getAngularVelocity());
    // Only the constraints go, as they refer to the Bullet body about to be destroyed; the joints
    // themselves stay registered.
    for (auto& j : state_->joints)
        if (j->a == rec || j->b == rec) state_->RemoveConstraint(*j);
    // Its colliders go back to being resolved at the next sync (static, or under another body).
    for (auto& c : state_->colliders)
        if (c->owner == rec) state_->DetachCollider(*c);
    if (rec->inWorld) state_->world.removeRigidBody(rec->body.get());
    rb.record_ = nullptr;
    rb.world_ = nullptr;
    auto& v = state_->bodies;
    // Destroys the record along with its Bullet body and compound, so it has to follow all the
    // detaching above.
    v.erase(std::remove_if(v.begin(), v.end(), [&](const auto& p) { return p.get() == rec; }), v.end());
}

void PhysicsWorld::Add(Collider& collider) {
    if (collider.record_) return;
    auto rec = std::make_unique<ColliderRecord>();
    rec->component = &collider;
    // Serials follow registration order. Contact pairs are keyed and sorted by them, which keeps
    // notification order independent of memory addresses.
    rec->serial = state_->nextSerial++;
    collider.record_ = rec.get();
    collider.world_ = this;
    state_->colliders.push_back(std::move(rec));
    state_->SyncCollider(*state_->colliders.back());
}

void PhysicsWorld::Remove(Collider& collider) {
    ColliderRecord* rec = collider.record_;
    if (!rec) return;
    // Leaving the world ends its contacts silently: no exit notification for it.
    state_->PurgePairs(*rec);
    state_->DetachCollider(*rec);
    collider.record_ = nullptr;
    collider.world_ = nullptr;
    auto& v = state_->colliders;
    // Frees the record. The touching list holds raw pointers to it, which is why its pairs are
    // purged first.
    v.erase(std::remove_if(v.begin(), v.end(), [&](const auto& p) { return p.get() == rec; }), v.end());
}

// Only registers the joint; no constraint is built here, so JointCount does not include it yet.
void PhysicsWorld::Add(Joint& joint) {
    if (joint.record_) return;
    auto rec = std::make_unique<JointRecord>();
    rec->component = &joint;
    joint.record_ = rec.get();
    joint.world_ = this;
    state_->joints.push_back(std::move(rec));
}

void PhysicsWorld::Remove(Joint& joint) {
    JointRecord* rec = joint.record_;
    if (!rec) return;
    // The constraint must leave the Bullet world before the erase below destroys the record.
    state_->RemoveConstraint(*rec);
    joint.record_ = nullptr;
    joint.world_ = nullptr;
    auto& v = state_->joints;
    v.erase(std::remove_if(v.begin(), v.end(), [&](const auto& p) { return p.get() == rec; }), v.end());
}

}  // namespace engine
