#pragma once
// Bullet-side records of the physics module. Included only by the module's own .cpp files.
#include <btBulletDynamicsCommon.h>

#include <array>
#include <memory>
#include <tuple>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {
class Collider;
class Joint;
class Object;
class PhysicsWorld;
class Rigidbody;
}  // namespace engine

namespace engine::detail {

inline btVector3 ToBt(const Vector3& v) {
    return btVector3(v.x, v.y, v.z);
}
inline Vector3 ToVec(const btVector3& v) {
    return Vector3(v.x(), v.y(), v.z());
}
inline btQuaternion ToBt(const Quaternion& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
inline Quaternion ToQuat(const btQuaternion& q) {
    return Quaternion(q.w(), q.x(), q.y(), q.z());
}
inline btTransform ToBt(const Vector3& p, const Quaternion& q) {
    return btTransform(ToBt(q), ToBt(p));
}

// What a Bullet collision object's user index says it stands for.
enum ObjectKind : int { kBodyObject = 1, kColliderObject = 2 };

// Kinematic bodies read their target pose from here at the start of a step (so Bullet derives
// their velocity); dynamic bodies leave their integrated pose here.
class BodyMotionState : public btMotionState {
  public:
    btTransform pose = btTransform::getIdentity();
    void getWorldTransform(btTransform& t) const override { t = pose; }
    void setWorldTransform(const btTransform& t) override { pose = t; }
};

struct ColliderRecord;

struct BodyRecord {
    Rigidbody* component = nullptr;
    std::unique_ptr<btCompoundShape> compound;
    BodyMotionState motion;
    std::unique_ptr<btRigidBody> body;
    bool inWorld = false;
    bool massDirty = true;
    // Settings as last applied to Bullet.
    bool kinematic = false;
    bool gravity = true;
    float mass = -1.0f;
    float drag = -1.0f;
    float angularDrag = -1.0f;
    int constraints = -1;
    CollisionDetectionMode detection = CollisionDetectionMode::Discrete;
    int layer = -1;
    unsigned mask = 0;
    // Transform version after our last write, to tell game moves from our own.
    unsigned long long syncedVersion = ~0ull;
    bool movePending = false;
    btTransform moveTarget = btTransform::getIdentity();
    btTransform frozenPose = btTransform::getIdentity();  // kept on frozen axes
    Vector3 preStepVelocity{0.0f};
    btTransform preStepPose = btTransform::getIdentity();
};

struct ColliderRecord {
    Collider* component = nullptr;
    unsigned long long serial = 0;  // creation order, for a stable event order
    BodyRecord* owner = nullptr;    // null: static
    std::unique_ptr<btCollisionShape> shape;
    // Own collision object: static colliders and triggers (a body's triggers follow it).
    std::unique_ptr<btCollisionObject> object;
    bool solidPart = false;  // shape is a child of owner's compound
    bool trigger = false;
    std::vector<float> shapeKey;
    Vector3 scale{1.0f};
    btTransform localPose = btTransform::getIdentity();  // in the owner's frame (solid parts)
    int layer = -1;
    unsigned mask = 0;
};

// The two frames a joint's constraint links, each in its own body's space.
struct JointFrames {
    btRigidBody* a = nullptr;
    btRigidBody* b = nullptr;  // Bullet's fixed body for joints held by the world
    btTransform frameA = btTransform::getIdentity();
    btTransform frameB = btTransform::getIdentity();
};

struct JointRecord {
    Joint* component = nullptr;
    std::unique_ptr<btTypedConstraint> constraint;
    BodyRecord* a = nullptr;
    BodyRecord* b = nullptr;
    JointFrames frames;
    std::vector<float> key;
};

// Lets through the pairs our layer matrix allows that Bullet's default dispatcher drops: a trigger
// moving with a body (or a kinematic body) against static or kinematic colliders.
class FilteringDispatcher : public btCollisionDispatcher {
  public:
    using btCollisionDispatcher::btCollisionDispatcher;
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;
};

using PairKey = std::tuple<unsigned long long, unsigned long long, bool>;

// One touching pair of colliders, ordered by serial.
struct TouchingPair {
    PairKey key;
    ColliderRecord* a = nullptr;
    ColliderRecord* b = nullptr;
    bool trigger = false;
    std::vector<ContactPoint> points;  // normals from b into a
    float impulse = 0.0f;              // along the mean normal, on a
};

// The touching pairs of a step in key order. Entries past size are kept with their buffers, so a
// step that finds as many pairs as the last allocates nothing.
struct PairList {
    std::vector<TouchingPair> items;
    std::size_t size = 0;

    TouchingPair& Add() {
        if (size == items.size()) items.emplace_back();
        TouchingPair& p = items[size++];
        p.points.clear();
        p.impulse = 0.0f;
        return p;
    }
    TouchingPair* begin() { return items.data(); }
    TouchingPair* end() { return items.data() + size; }
};

// Touching contact points found in the manifolds, before they are grouped into pairs: runs of
// consecutive points of one manifold that belong to the same pair.
struct PointRun {
    PairKey key;
    std::size_t order = 0;  // place in the manifolds, so a pair's points keep Bullet's order
    ColliderRecord* a = nullptr;
    ColliderRecord* b = nullptr;
    bool trigger = false;
    std::size_t first = 0;  // into WorldState::hitPoints
    std::size_t count = 0;
    int manifold = -1;
};
struct PointHit {
    ContactPoint point;
    float impulse = 0.0f;
};

// A continuous body the sweep stopped at the first touch of a kinematic body in this step. The
// kinematic body's next move can open the gap again before Bullet's contact pass, so the touch is
// reported from here.
struct SweptTouch {
    ColliderRecord* self = nullptr;   // a solid part of the swept body
    ColliderRecord* other = nullptr;  // the kinematic body's collider it met
    Vector3 point{0.0f};
    Vector3 normal{0.0f};  // from other into self
};

struct WorldState {
    explicit WorldState(PhysicsWorld& owner);
    ~WorldState();

    PhysicsWorld& owner;
    btDefaultCollisionConfiguration config;
    FilteringDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};

    std::vector<std::unique_ptr<BodyRecord>> bodies;
    std::vector<std::unique_ptr<ColliderRecord>> colliders;
    std::vector<std::unique_ptr<JointRecord>> joints;
    std::array<unsigned, 32> layerMasks{};
    unsigned long long nextSerial = 1;
    PairList touching;  // as of the last step
    PairList found;     // this step's, swapped into touching
    std::vector<PointRun> runs;
    std::vector<PointHit> hitPoints;
    btManifoldArray manifoldScratch;
    std::vector<SweptTouch> sweptTouches;  // this step's, from ClampFastBodies
    std::vector<float> keyScratch;

    // --- sync (PhysicsWorld_Sync.cpp) ---
    static BodyRecord* RecordOf(const Rigidbody& rb);
    // The nearest simulated body on the collider's object or its ancestors.
    static BodyRecord* ResolveOwner(const Collider& c);
    // Brings Bullet up to date with the components and transforms.
    void Sync();
    void ApplySettings(BodyRecord& b);
    void SyncBodyPose(BodyRecord& b);
    void SyncCollider(ColliderRecord& c);
    void SyncJoint(JointRecord& j);
    void UpdateMass(BodyRecord& b);
    // Stops continuous bodies where a sweep along this step's motion first meets something.
    void ClampFastBodies();
    void WriteBack();
    void DetachCollider(ColliderRecord& c);
    void RemoveConstraint(JointRecord& j);
    void ReAddBody(BodyRecord& b);

    // --- events (PhysicsWorld_Events.cpp) ---
    void CollectAndDispatch();
    void PurgePairs(const ColliderRecord& c);

    unsigned MaskFor(int layer) const { return layerMasks[static_cast<size_t>(layer) & 31u]; }
};

// The collider a collision object (and the child shape index of a compound) stands for.
ColliderRecord* ColliderAt(const btCollisionObject* object, int childIndex);
// The body a collision object moves with, or nullptr for static colliders.
BodyRecord* OwnerOf(const btCollisionObject* object);

}  // namespace engine::detail
