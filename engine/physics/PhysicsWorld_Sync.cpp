// Keeping Bullet in step with the components: settings, shapes, poses and joint constraints.
#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine::detail {
namespace {

// Default inertia of a body without solid colliders: a sphere of radius 0.5.
constexpr float kEmptyInertiaPerKg = 0.1f;
// Bullet treats a mass of zero as an immovable body, so zero and negative masses are raised to
// this floor before they reach a dynamic body.
constexpr float kMinMass = 0.0001f;
// Shapes never shrink below this (a ball scaled to zero while it fades out).
constexpr float kMinExtent = 0.0001f;

// Sizes are magnitudes with a floor, so a mirrored or flattened scale still gives a usable shape:
// (-2, 1, 0) becomes (2, 1, 0.0001).
Vector3 AbsScale(const Transform& t) {
    const Vector3 s = t.LossyScale();
    return Vector3(std::max(std::fabs(s.x), kMinExtent), std::max(std::fabs(s.y), kMinExtent),
                   std::max(std::fabs(s.z), kMinExtent));
}

// The quaternions q and -q are the same rotation, hence the absolute value of the dot product. The
// rotation test lets through about 0.16 degrees. Callers compare with the pose they last stored,
// not with the previous frame's, so a slow drift adds up until it counts as a change.
bool SameTransform(const btTransform& a, const btTransform& b) {
    const float eps = 1e-6f;
    if ((a.getOrigin() - b.getOrigin()).length2() > eps * eps) return false;
    const btQuaternion qa = a.getRotation(), qb = b.getRotation();
    return std::fabs(std::fabs(qa.dot(qb)) - 1.0f) < eps;
}

bool SameScale(const Vector3& a, const Vector3& b) {
    return std::fabs(a.x - b.x) < 1e-6f && std::fabs(a.y - b.y) < 1e-6f && std::fabs(a.z - b.z) < 1e-6f;
}

// World pose (no scale) of a collider's shape centre.
btTransform ColliderWorldPose(const Collider& c) {
    const Transform& t = c.GetTransform();
    return ToBt(t.TransformPoint(c.center), t.Rotation());
}

// Leaves the scale out, because Bullet poses are rigid; scale reaches a collider through
// CreateShape instead.
btTransform ObjectPose(const Object& o) {
    return ToBt(o.transform.Position(), o.transform.Rotation());
}

}  // namespace

// Null while the body is not simulated, which SyncJoint relies on to tell a waiting body from a
// live one.
BodyRecord* WorldState::RecordOf(const Rigidbody& rb) {
    return rb.record_;
}

// Walks from the collider's own object up through its parents, and the nearest object with a
// simulated body wins. A body that is not simulated is passed over, so its colliders go to a body
// further up, or to none (null), which makes them static.
BodyRecord* WorldState::ResolveOwner(const Collider& c) {
    for (const Object* o = &c.GetObject(); o; o = o->transform.Parent()) {
        BodyRecord* owner = nullptr;
        o->ForEachComponent<Rigidbody>([&](Rigidbody* rb) {
            if (!owner && rb->IsSimulated()) owner = RecordOf(*rb);
        });
        if (owner) return owner;
    }
    return nullptr;
}

// The order matters. ApplySettings settles whether a body is kinematic before SyncBodyPose picks
// its direction on that flag. Colliders come next because they fill the compounds, and the mass
// pass follows them so that a body with three changed parts is recomputed once here instead of
// three times. Joints go last, when the bodies they link are up to date.
void WorldState::Sync() {
    for (auto& b : bodies) {
        ApplySettings(*b);
        SyncBodyPose(*b);
    }
    for (auto& c : colliders) SyncCollider(*c);
    for (auto& b : bodies)
        if (b->massDirty) UpdateMass(*b);
    for (auto& j : joints) SyncJoint(*j);
}

// Bullet takes the collision group and mask only when a body is added, so a new layer or mask
// means removing and adding it again. The group is a single bit: layer 3 gives 8.
void WorldState::ReAddBody(BodyRecord& b) {
    if (b.inWorld) world.removeRigidBody(b.body.get());
    world.addRigidBody(b.body.get(), static_cast<int>(1u << b.layer), static_cast<int>(b.mask));
    b.inWorld = true;
    // Forced, because the plain setter refuses to leave DISABLE_DEACTIVATION, and a body released
    // from kinematic mode could then never fall asleep.
    if (b.kinematic)
        b.body->forceActivationState(DISABLE_DEACTIVATION);
    else
        b.body->forceActivationState(ACTIVE_TAG);
}

// Compares the component's public fields with the copies in the record and passes only the
// differences to Bullet. Rigidbody's velocity and force methods call it too, so a field changed
// just before such a call already counts.
void WorldState::ApplySettings(BodyRecord& b) {
    Rigidbody& rb = *b.component;
    btRigidBody& body = *b.body;
    // Keeps the layer within 0 to 31, so that the one-bit shift made from it stays valid.
    const int layer = rb.GetObject().Layer() & 31;
    // The mask is compared on its own because it can change while the body's layer stays the same.
    bool readd = !b.inWorld || layer != b.layer || MaskFor(layer) != b.mask;
    b.layer = layer;
    b.mask = MaskFor(layer);

    // A body not yet in the world passes through here whatever its flag, so the collision flags
    // are set at least once before it is added.
    if (rb.isKinematic != b.kinematic || !b.inWorld) {
        const bool wasKinematic = b.kinematic;
        b.kinematic = rb.isKinematic;
        int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
        if (b.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        body.setCollisionFlags(flags);
        if (wasKinematic && !b.kinematic) {
            // A released kinematic body starts at rest where its transform is.
            body.setLinearVelocity(btVector3(0, 0, 0));
            body.setAngularVelocity(btVector3(0, 0, 0));
            const btTransform pose = ObjectPose(rb.GetObject());
            body.setWorldTransform(pose);
            body.setInterpolationWorldTransform(pose);
            b.motion.pose = pose;
            // Frozen axes hold at the place of release; WriteBack would otherwise pull the body
            // back to an older pose.
            b.frozenPose = pose;
        }
        b.massDirty = true;
        readd = true;
    }
    // The clamped value is what gets compared and stored, so a mass left at 0 does not look
    // changed on each call.
    const float mass = std::max(rb.mass, kMinMass);
    if (mass != b.mass) {
        b.mass = mass;
        b.massDirty = true;
    }
    // Must come before the add: setMassProps decides whether Bullet counts the body as static, and
    // adding hands gravity only to bodies that are neither static nor kinematic.
    if (b.massDirty) UpdateMass(b);
    if (readd) ReAddBody(b);

    // Runs after ReAddBody because adding can give the body the world's gravity; a body with
    // useGravity off gets it cleared here. The flag then keeps Bullet from handing it out again.
    if (rb.useGravity != b.gravity || readd) {
        b.gravity = rb.useGravity;
        int flags = body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY;
        if (!b.gravity) flags |= BT_DISABLE_WORLD_GRAVITY;
        body.setFlags(flags);
        body.setGravity(b.gravity ? world.getGravity() : btVector3(0, 0, 0));
        if (!b.kinematic) body.activate(true);
    }
    if (rb.drag != b.drag || rb.angularDrag != b.angularDrag) {
        // A drag of 2 gives a damping of 1 - exp(-2) = 0.865, so after half a second 0.135^0.5 =
        // 0.368 of the speed is left, which is exp(-2 * 0.5). Negative drag counts as none, but
        // the raw value is stored so that the comparison settles.
        b.drag = rb.drag;
        b.angularDrag = rb.angularDrag;
        // Bullet scales velocity by (1 - damping)^dt each step; this makes the decay exp(-drag * t).
        body.setDamping(1.0f - std::exp(-std::max(rb.drag, 0.0f)),
                        1.0f - std::exp(-std::max(rb.angularDrag, 0.0f)));
    }
    if (rb.constraints != b.constraints) {
        b.constraints = rb.constraints;
        const int c = rb.constraints;
        using namespace RigidbodyConstraints;
        // A factor of 0 removes an axis from the body's response to forces and impulses:
        // FreezePositionY alone gives (1, 0, 1).
        const btVector3 lin(c & FreezePositionX ? 0 : 1, c & FreezePositionY ? 0 : 1,
                            c & FreezePositionZ ? 0 : 1);
        const btVector3 ang(c & FreezeRotationX ? 0 : 1, c & FreezeRotationY ? 0 : 1,
                            c & FreezeRotationZ ? 0 : 1);
        body.setLinearFactor(lin);
        body.setAngularFactor(ang);
        // The factors only act on later changes, so speed the body already has along a frozen axis
        // is removed here.
        body.setLinearVelocity(body.getLinearVelocity() * lin);
        body.setAngularVelocity(body.getAngularVelocity() * ang);
        // WriteBack holds frozen axes at this pose. Any change of the flags takes it anew, also
        // for axes that were frozen before.
        b.frozenPose = body.getWorldTransform();
    }
    // The mass was already handled above, so the flag set here waits for the mass pass in Sync or
    // for the next ApplySettings.
    if (rb.collisionDetectionMode != b.detection) {
        b.detection = rb.collisionDetectionMode;
        b.massDirty = true;  // the sweep sizes come from the shape, set with the mass
    }
}

// Sets mass, inertia, gravity and sweep sizes together, since they all follow from the mass or the
// compound's shape. Whoever changes either must set massDirty; it is cleared only at the end.
void WorldState::UpdateMass(BodyRecord& b) {
    btRigidBody& body = *b.body;
    const float mass = std::max(b.component->mass, kMinMass);
    if (b.kinematic) {
        body.setMassProps(0.0f, btVector3(0, 0, 0));
    } else {
        // Stays in force only for an empty compound: 5 kg gives 0.5 about each axis. Otherwise
        // Bullet overwrites it with an inertia estimated from the compound's bounding box.
        btVector3 inertia(mass * kEmptyInertiaPerKg, mass * kEmptyInertiaPerKg, mass * kEmptyInertiaPerKg);
        if (b.compound->getNumChildShapes() > 0) b.compound->calculateLocalInertia(mass, inertia);
        body.setMassProps(mass, inertia);
    }
    // setMassProps changes only the local inertia; this brings the world-space tensor in line for
    // the body's present rotation.
    body.updateInertiaTensor();
    // Bullet stores gravity as a force, so it has to be worked out again for the new mass. Without
    // this, a body going from 1 kg to 2 kg would fall with half the acceleration.
    if (b.gravity && !b.kinematic) body.setGravity(world.getGravity());

    if (b.detection == CollisionDetectionMode::Continuous && b.compound->getNumChildShapes() > 0) {
        // The sweep sphere is a little smaller than the thinnest part of the body, and the sweep runs
        // whenever a step moves the body by more than half of that.
        btVector3 lo, hi;
        // These are the bounds of the whole compound in body space. If they measure 1 x 0.2 x 1,
        // the smallest half size is 0.1, the sweep radius 0.08 and the threshold 0.05. The floor
        // of 0.001 keeps the threshold above zero for flat shapes.
        b.compound->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 half = (hi - lo) * 0.5f;
        const float thin = std::max(std::min({half.x(), half.y(), half.z()}), 0.001f);
        body.setCcdSweptSphereRadius(thin * 0.8f);
        body.setCcdMotionThreshold(thin * 0.5f);
    } else {
        // ClampFastBodies takes a threshold of zero as the sign to skip the body.
        body.setCcdMotionThreshold(0.0f);
        body.setCcdSweptSphereRadius(0.0f);
    }
    b.massDirty = false;
}

// A kinematic body has its pose handed over on each call; a dynamic one only when game code moved
// it. In both cases a pending MovePosition or MoveRotation target wins over the transform.
void WorldState::SyncBodyPose(BodyRecord& b) {
    btRigidBody& body = *b.body;
    const Object& obj = b.component->GetObject();
    if (b.kinematic) {
        // Bullet reads this at the start of the step and derives the body's velocity from it.
        const btTransform pose = b.movePending ? b.moveTarget : ObjectPose(obj);
        // Compared exactly, without tolerance, so even the smallest move wakes the jointed bodies.
        // It has to be read before motion.pose is overwritten below.
        const bool moved = !(pose.getOrigin() == b.motion.pose.getOrigin()) ||
                           !(pose.getRotation() == b.motion.pose.getRotation());
        b.motion.pose = pose;
        // A body hanging on this one by a joint may have fallen asleep while both stood still;
        // Bullet would leave it behind, so it is woken whenever this one moves.
        if (moved)
            for (const auto& j : joints)
                if (j->constraint && (j->a == &b || j->b == &b)) {
                    BodyRecord* other = j->a == &b ? j->b : j->a;
                    if (other && !other->kinematic) other->body->activate(true);
                }
        // movePending stays set for a kinematic body: WriteBack still needs the target to move the
        // transform, and clears the flag then.
        return;
    }
    // WriteBack stores the version its own write produced, so a different number here means
    // someone else has written the transform since.
    if (b.movePending || obj.transform.Version() != b.syncedVersion) {
        // Moved by game code since our last write: teleport, keeping the velocity.
        const btTransform pose = b.movePending ? b.moveTarget : ObjectPose(obj);
        body.setWorldTransform(pose);
        // Bullet works out motion-state poses from the interpolation transform, so leaving it
        // behind would show the body at its old place.
        body.setInterpolationWorldTransform(pose);
        b.motion.pose = pose;
        // A teleport moves the anchor of the frozen axes too; otherwise WriteBack would put the
        // body back where it was.
        b.frozenPose = pose;
        b.syncedVersion = obj.transform.Version();
        b.movePending = false;
        body.activate(true);
    }
}

// Undoes either form SyncCollider can build. The compound and the collision object hold plain
// pointers to the shape, so the shape is released last. A solid part follows c.owner, so this has
// to run while that body record still exists.
void WorldState::DetachCollider(ColliderRecord& c) {
    if (c.solidPart && c.owner) {
        c.owner->compound->removeChildShape(c.shape.get());
        c.owner->massDirty = true;
        c.owner->body->activate(true);
    }
    if (c.object) {
        world.removeCollisionObject(c.object.get());
        c.object.reset();
    }
    c.solidPart = false;
    c.owner = nullptr;
    c.shape.reset();
}

// Brings one collider up to date in one of two forms: a solid collider with a body becomes a child
// of that body's compound, while a trigger or a collider without a body gets a collision object of
// its own. Costly rebuilds happen only when something in the test below differs.
void WorldState::SyncCollider(ColliderRecord& c) {
    Collider& comp = *c.component;
    BodyRecord* owner = ResolveOwner(comp);
    const Vector3 scale = AbsScale(comp.GetTransform());
    const int layer = comp.GetObject().Layer() & 31;
    // The buffer is shared with SyncJoint and refilled for each record, so it must be copied into
    // the record before it is used again.
    keyScratch.clear();
    comp.AppendShapeKey(keyScratch);

    // The owner test also catches reparenting and a body above being enabled or disabled, as
    // ResolveOwner then gives another answer.
    const bool rebuild = !c.shape || owner != c.owner || comp.isTrigger != c.trigger ||
                         keyScratch != c.shapeKey || !SameScale(scale, c.scale);
    if (rebuild) {
        DetachCollider(c);
        c.owner = owner;
        c.trigger = comp.isTrigger;
        c.shapeKey = keyScratch;
        c.scale = scale;
        c.shape = comp.CreateShape(scale);
        c.shape->setUserPointer(&c);
        c.layer = -1;  // forces the object (if any) to be added below
        if (owner && !c.trigger) {
            const btTransform bodyPose = ObjectPose(owner->component->GetObject());
            // Both poses come from the transforms, so they belong to the same moment. With an
            // unrotated body at (10, 0, 0) and a shape centre at (10, 2, 0), the child sits at (0,
            // 2, 0).
            c.localPose = bodyPose.inverse() * ColliderWorldPose(comp);
            owner->compound->addChildShape(c.localPose, c.shape.get());
            owner->massDirty = true;
            owner->body->activate(true);
            c.solidPart = true;
            c.layer = layer;
        } else {
            c.object = std::make_unique<btCollisionObject>();
            c.object->setCollisionShape(c.shape.get());
            c.object->setUserIndex(kColliderObject);
            c.object->setUserPointer(&c);
            // A trigger under a body moves with it and so is kinematic; without an owner the
            // object is static.
            int flags = owner ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
            if (c.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
            c.object->setCollisionFlags(flags);
            // Bullet skips pairs in which both sides are inactive, so a trigger on a body is kept
            // active to go on meeting sleeping bodies.
            if (owner) c.object->forceActivationState(DISABLE_DEACTIVATION);
            const btTransform pose = ColliderWorldPose(comp);
            c.object->setWorldTransform(pose);
            c.object->setInterpolationWorldTransform(pose);
        }
    }

    if (c.solidPart) {
        // A body filters by its own object's layer; the part's layer still counts for rays.
        c.layer = layer;
        const btTransform bodyPose = ObjectPose(owner->component->GetObject());
        const btTransform local = bodyPose.inverse() * ColliderWorldPose(comp);
        // While the body moves, rounding makes the local pose differ slightly from step to step.
        // The tolerance keeps that from marking the mass dirty each time.
        if (!SameTransform(local, c.localPose)) {
            c.localPose = local;
            // Found by its shape pointer, because removing a child can change the index of the
            // others.
            for (int i = 0; i < owner->compound->getNumChildShapes(); ++i)
                if (owner->compound->getChildShape(i) == c.shape.get())
                    owner->compound->updateChildTransform(i, local);
            owner->massDirty = true;
        }
        // A solid part has no collision object, so the code below must not run for it.
        return;
    }
    if (layer != c.layer || MaskFor(layer) != c.mask) {
        // A layer of -1 marks an object that was just built and is not in the world yet, so there
        // is nothing to remove.
        if (c.layer >= 0) world.removeCollisionObject(c.object.get());
        c.layer = layer;
        c.mask = MaskFor(layer);
        world.addCollisionObject(c.object.get(), static_cast<int>(1u << layer), static_cast<int>(c.mask));
    }
    const btTransform pose = ColliderWorldPose(comp);
    if (!SameTransform(pose, c.object->getWorldTransform())) {
        // Keeps the previous pose as the interpolation transform; swapping these two lines would
        // lose it.
        c.object->setInterpolationWorldTransform(c.object->getWorldTransform());
        c.object->setWorldTransform(pose);
    }
}

// Harmless on a joint without a constraint. Bullet reaches into both linked bodies while removing
// one, so this must run before either body is destroyed.
void WorldState::RemoveConstraint(JointRecord& j) {
    if (j.constraint) world.removeConstraint(j.constraint.get());
    j.constraint.reset();
    j.a = nullptr;
    j.b = nullptr;
}

// Builds the constraint once both ends are ready, drops it when an end goes away, and rebuilds it
// when a body or the build key changes. The joint's own body is looked for on its object only, not
// on its parents.
void WorldState::SyncJoint(JointRecord& j) {
    Joint& joint = *j.component;
    BodyRecord* a = nullptr;
    joint.GetObject().ForEachComponent<Rigidbody>([&](Rigidbody* rb) {
        if (rb->IsSimulated()) a = RecordOf(*rb);
    });
    // An empty (or destroyed) connected body means the world; one not simulated yet means wait.
    Rigidbody* other = joint.connectedBody.Get();
    BodyRecord* b = other ? RecordOf(*other) : nullptr;
    // No constraint can exist without a body of its own, while the other end is still waiting, or
    // between a body and itself. A later Sync tries again, as the record is left empty.
    if (!a || (other && !b) || a == b) {
        RemoveConstraint(j);
        return;
    }
    keyScratch.clear();
    joint.AppendBuildKey(keyScratch);
    const bool changed = !j.constraint || j.a != a || j.b != b || keyScratch != j.key;

    if (changed) {
        RemoveConstraint(j);
        const Object& objA = joint.GetObject();
        const btTransform poseA = ObjectPose(objA);
        const btTransform poseB = b ? ObjectPose(b->component->GetObject()) : btTransform::getIdentity();
        // With automatic set-up both anchors name the same world point. For an anchor at (3, 1, 0)
        // and an unrotated, unscaled connected body at (5, 1, 0), the connected anchor becomes
        // (-2, 0, 0). Without a connected body it stays in world coordinates.
        const Vector3 anchorWorld = objA.transform.TransformPoint(joint.anchor);
        if (joint.autoConfigureConnectedAnchor)
            joint.connectedAnchor =
                b ? b->component->GetTransform().InverseTransformPoint(anchorWorld) : anchorWorld;
        const Vector3 connectedWorld =
            b ? b->component->GetTransform().TransformPoint(joint.connectedAnchor) : joint.connectedAnchor;

        Vector3 primary, secondary;
        joint.JointAxes(primary, secondary);
        // Makes three perpendicular unit axes from whatever the joint gives. Primary (1, 0, 0)
        // with secondary (1, 1, 0) gives third (0, 0, 1), and the secondary is straightened to (0,
        // 1, 0). If the two are parallel, up serves as the helper, or right when the primary is
        // itself nearly vertical.
        primary = Normalized(primary);
        if (primary == Vector3(0.0f)) primary = axis::right;
        Vector3 third = Normalized(Cross(primary, secondary));
        if (third == Vector3(0.0f))
            third = Normalized(Cross(primary, std::fabs(primary.y) < 0.9f ? axis::up : axis::right));
        secondary = Cross(third, primary);
        // The constructor takes rows, so this order puts the axes into the columns: the frame's x
        // axis is the primary one.
        const btMatrix3x3 basisA(primary.x, secondary.x, third.x, primary.y, secondary.y, third.y, primary.z,
                                 secondary.z, third.z);
        JointFrames& f = j.frames;
        f.a = a->body.get();
        // Bullet's shared fixed body stands in for the world, which is why poseB is the identity
        // in that case.
        f.b = b ? b->body.get() : &btTypedConstraint::getFixedBody();
        // The body's pose has no scale, so the anchor is taken to world space with the scaled
        // transform first and then brought back rigidly.
        f.frameA = btTransform(basisA, poseA.invXform(ToBt(anchorWorld)));
        // The connected frame starts aligned with this one, so the joint is at rest in its current pose.
        const btMatrix3x3 worldBasis = poseA.getBasis() * basisA;
        f.frameB =
            btTransform(poseB.getBasis().transpose() * worldBasis, poseB.invXform(ToBt(connectedWorld)));
        j.constraint = joint.CreateConstraint(f);
        j.a = a;
        j.b = b;
        // The key is taken again after the build; against the earlier one, the next Sync would see
        // a filled-in anchor as a change and rebuild the joint.
        keyScratch.clear();
        joint.AppendBuildKey(keyScratch);  // the connected anchor may have been filled in
        j.key = keyScratch;
        // Bullet's parameter turns collisions between the linked bodies off, hence the negation.
        world.addConstraint(j.constraint.get(), !joint.enableCollision);
        a->body->activate(true);
        if (b) b->body->activate(true);
    }
    // Runs on each Sync with a live constraint, so what it sets needs no rebuild.
    joint.UpdateConstraint(*j.constraint, j.frames);
}

// The way back from Bullet to the transforms. Storing the version after each write is what keeps
// the next SyncBodyPose from taking it for a teleport.
void WorldState::WriteBack() {
    using namespace RigidbodyConstraints;
    for (auto& bp : bodies) {
        BodyRecord& b = *bp;
        Transform& t = b.component->GetTransform();
        if (b.kinematic) {
            if (b.movePending) {
                t.SetPositionAndRotation(ToVec(b.moveTarget.getOrigin()), ToQuat(b.moveTarget.getRotation()));
                b.movePending = false;
            }
            b.syncedVersion = t.Version();
            continue;
        }
        btRigidBody& body = *b.body;
        // A sleeping body has not moved. Its syncedVersion is left alone too, so a move by game
        // code is still noticed and wakes it.
        if (!body.isActive()) continue;
        btTransform pose = body.getWorldTransform();
        // Frozen axes hold exactly: solver corrections would otherwise let them creep.
        const int c = b.constraints;
        // With only FreezePositionY set, a body frozen at y = 2 that the solver pushed to 1.98
        // goes back to 2, while x and z keep their new values.
        if (c & FreezePosition) {
            btVector3 p = pose.getOrigin();
            const btVector3& k = b.frozenPose.getOrigin();
            if (c & FreezePositionX) p.setX(k.x());
            if (c & FreezePositionY) p.setY(k.y());
            if (c & FreezePositionZ) p.setZ(k.z());
            pose.setOrigin(p);
        }
        // The rotation is restored only when all three axes are frozen; with one or two, the
        // angular factor alone holds them.
        if ((c & FreezeRotation) == FreezeRotation) pose.setBasis(b.frozenPose.getBasis());
        // The corrected pose goes back to Bullet as well, so the next step starts from it and the
        // error does not build up.
        if (c != 0) {
            body.setWorldTransform(pose);
            body.setInterpolationWorldTransform(pose);
        }
        t.SetPositionAndRotation(ToVec(pose.getOrigin()), ToQuat(pose.getRotation()));
        b.syncedVersion = t.Version();
    }
}

}  // namespace engine::detail

namespace engine::detail {
namespace {

// Closest solid thing a body's sweep meets: not the body itself, not triggers, not what the layer
// matrix keeps apart, and not what it already touches (that contact is the solver's business).
struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    // The base class merely stores the two points, and the sweep takes its path from
    // convexSweepTest, so zeros will do. Group and mask are copied from the body's broadphase
    // entry, so the sweep filters as the body does; the body must be in the world.
    SweepCallback(BodyRecord& b, btOverlappingPairCache& pairs, btManifoldArray& scratch)
        : ClosestConvexResultCallback(btVector3(0, 0, 0), btVector3(0, 0, 0)), self(b), cache(pairs),
          manifolds(scratch) {
        m_collisionFilterGroup = b.body->getBroadphaseHandle()->m_collisionFilterGroup;
        m_collisionFilterMask = b.body->getBroadphaseHandle()->m_collisionFilterMask;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!ClosestConvexResultCallback::needsCollision(proxy)) return false;
        const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (OwnerOf(other) == &self || !other->hasContactResponse()) return false;
        // A body sliding on a floor touches it at the start of the sweep. Counting that as a hit
        // would stop it at once, so pairs with a live contact point are left to the solver.
        if (btBroadphasePair* pair = cache.findPair(self.body->getBroadphaseHandle(), proxy)) {
            if (pair->m_algorithm) {
                manifolds.resizeNoInitialize(0);  // keeps the buffer: sweeps allocate nothing
                pair->m_algorithm->getAllContactManifolds(manifolds);
                for (int i = 0; i < manifolds.size(); ++i)
                    if (manifolds[i]->getNumContacts() > 0) return false;
            }
        }
        return true;
    }

    // Keeps which child of a compound the closest hit met (Bullet passes it as the triangle index).
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        // Bullet reports a hit only if it is closer than the last one, so the child stored by the
        // last call belongs to the closest hit.
        const btScalar fraction = ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
        hitChild = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : 0;
        return fraction;
    }

    BodyRecord& self;
    btOverlappingPairCache& cache;
    btManifoldArray& manifolds;
    int hitChild = 0;
};

// Gives the first solid part in list order, so a body with several parts is represented by one of
// them; null if it has none.
ColliderRecord* SolidPartOf(const std::vector<std::unique_ptr<ColliderRecord>>& colliders, const BodyRecord& b) {
    for (const auto& c : colliders)
        if (c->owner == &b && c->solidPart && !c->trigger) return c.get();
    return nullptr;
}

}  // namespace

// Pulls continuous bodies that moved too far in a step back to the first thing in their way. It
// needs preStepPose from before the step, and has to run before WriteBack for the transform to
// receive the corrected pose.
void WorldState::ClampFastBodies() {
    // Bullet's own sweep skips compound shapes, which every body here has; this is the same sweep.
    sweptTouches.clear();
    for (auto& bp : bodies) {
        BodyRecord& b = *bp;
        btRigidBody& body = *b.body;
        if (b.kinematic || b.detection != CollisionDetectionMode::Continuous || !body.isActive()) continue;
        const float threshold = body.getCcdMotionThreshold();
        if (threshold <= 0.0f) continue;
        const btVector3 from = b.preStepPose.getOrigin();
        const btVector3 to = body.getWorldTransform().getOrigin();
        // Short moves cannot skip past anything: with a threshold of 0.05, a move of 0.04 is left
        // alone and one of 0.3 is swept.
        if ((to - from).length2() <= threshold * threshold) continue;
        btSphereShape sphere(body.getCcdSweptSphereRadius());
        SweepCallback hit(b, *broadphase.getOverlappingPairCache(), manifoldScratch);
        world.convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), from),
                              btTransform(btQuaternion::getIdentity(), to), hit);
        if (!hit.hasHit() || hit.m_closestHitFraction >= 1.0f) continue;
        // Stop at the first touch; the next step's contact then bounces the body as usual.
        btTransform pose = body.getWorldTransform();
        // Only the position goes back; the new rotation and the velocity stay. Moving from x = 0
        // to x = 10 with a hit at 0.3 leaves the body at x = 3.
        pose.setOrigin(from.lerp(to, hit.m_closestHitFraction));
        body.setWorldTransform(pose);
        body.setInterpolationWorldTransform(pose);
        b.motion.pose = pose;
        // Against a kinematic body the touch is reported now (a static one keeps still, so the
        // next step's contact reports it as usual).
        const BodyRecord* otherOwner = OwnerOf(hit.m_hitCollisionObject);
        // No owner means a static collider, which is not reported here.
        if (otherOwner && otherOwner->kinematic) {
            ColliderRecord* other = ColliderAt(hit.m_hitCollisionObject, hit.hitChild);
            ColliderRecord* self = SolidPartOf(colliders, b);
            if (other && self) sweptTouches.push_back({self, other, ToVec(hit.m_hitPointWorld), ToVec(hit.m_hitNormalWorld)});
        }
    }
}

}  // namespace engine::detail
