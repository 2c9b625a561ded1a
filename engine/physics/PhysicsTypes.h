#pragma once
// Small value types shared by the physics components: force modes, freeze flags, contacts, hits.
#include <vector>

#include "engine/math/Math.h"

namespace engine {

class Collider;
class Object;
class Rigidbody;

// How AddForce and its relatives interpret their vector.
enum class ForceMode {
    Force,           // newtons, applied over the next physics step (mass matters)
    Acceleration,    // world units per second squared over the next step (mass ignored)
    Impulse,         // newton-seconds, at once (mass matters)
    VelocityChange,  // world units per second, at once (mass ignored)
};

// Freeze flags of a rigid body, per world axis; combine with |.
namespace RigidbodyConstraints {
inline constexpr int None = 0;
inline constexpr int FreezePositionX = 1 << 0;
inline constexpr int FreezePositionY = 1 << 1;
inline constexpr int FreezePositionZ = 1 << 2;
inline constexpr int FreezeRotationX = 1 << 3;
inline constexpr int FreezeRotationY = 1 << 4;
inline constexpr int FreezeRotationZ = 1 << 5;
inline constexpr int FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ;
inline constexpr int FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ;
inline constexpr int FreezeAll = FreezePosition | FreezeRotation;
}  // namespace RigidbodyConstraints

enum class CollisionDetectionMode {
    Discrete,    // overlap tests at each step; fast thin bodies may pass through each other
    Continuous,  // sweeps the body along its motion in each step so it cannot tunnel
};

// Layer mask with every layer set.
inline constexpr unsigned kAllLayers = 0xFFFFFFFFu;

struct ContactPoint {
    Vector3 point{0.0f};      // world position
    Vector3 normal{0.0f};     // unit, pointing from the other collider into this one
    float separation = 0.0f;  // negative while the shapes overlap, world units
};

// What a contact notification carries, seen from the receiving side.
struct Collision {
    Collider* collider = nullptr;  // the other collider
    Object* object = nullptr;  // the other body's object (the other collider's object when it has no body)
    Rigidbody* rigidbody = nullptr;  // the other body, or nullptr for a static collider
    Vector3 relativeVelocity{
        0.0f};              // other velocity minus this velocity, before the step resolved the contact
    Vector3 impulse{0.0f};  // total impulse the step applied to this side, newton-seconds
    std::vector<ContactPoint> contacts;  // empty in exit notifications
};

struct RaycastHit {
    Vector3 point{0.0f};
    Vector3 normal{0.0f};   // surface normal at the hit, unit
    float distance = 0.0f;  // from the ray origin, world units
    Collider* collider = nullptr;
    Object* object = nullptr;  // the collider's object
    Rigidbody* rigidbody = nullptr;
};

}  // namespace engine
