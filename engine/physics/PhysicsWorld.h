#pragma once
// The rigid-body simulation of the engine (Bullet behind a pimpl). Add it to the engine with
// engine.AddSystem<PhysicsWorld>(); Rigidbody, colliders and joints then register with it when
// they are enabled on an active object. Without a world they do nothing (one warning is logged).
#include <array>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/math/Math.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class Collider;
class Joint;
class Rigidbody;
namespace detail {
struct WorldState;
}

class PhysicsWorld : public FrameSystem {
  public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world of the running engine, or nullptr.
    static PhysicsWorld* Current();

    // --- settings ---
    // World units per second squared; default (0, -9.81, 0).
    Vector3 Gravity() const;
    void SetGravity(const Vector3& gravity);
    // Whether bodies on layers a and b (0..31) collide and report to each other; default true.
    void SetLayerCollision(int a, int b, bool collide);
    bool GetLayerCollision(int a, int b) const;

    // --- queries (see the scene as of the last step, plus colliders added since) ---
    // Nearest collider along the ray within maxDistance world units whose object's layer is in
    // layerMask; triggers count only with hitTriggers. False (and `hit` untouched) when nothing is hit.
    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, unsigned layerMask,
                 RaycastHit& hit, bool hitTriggers = false);
    // Every such collider along the ray, nearest first.
    std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                       unsigned layerMask, bool hitTriggers = false);

    // --- frame loop ---
    // Syncs poses from the transforms, advances by `seconds` of game time, writes dynamic poses
    // back and dispatches contact and trigger notifications.
    void PhysicsStep(float seconds) override;

    // --- diagnostics ---
    int BodyCount() const;
    int ColliderCount() const;
    int JointCount() const;  // joints whose constraint is built

  private:
    friend class Rigidbody;
    friend class Collider;
    friend class Joint;

    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(Joint& joint);
    void Remove(Joint& joint);

    std::unique_ptr<detail::WorldState> state_;
};

namespace detail {
// The world components register with, or nullptr after logging one warning per process.
PhysicsWorld* FindPhysicsWorld();
}  // namespace detail

}  // namespace engine
