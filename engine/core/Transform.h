#pragma once
// Position, rotation and scale of an object, relative to its parent, with world-space views.
#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

class Object;

enum class Space { World, Self };

class Transform {
public:
    explicit Transform(Object& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Object& GetObject() const { return owner_; }

    // --- local space (relative to the parent) ---
    const Vector3& LocalPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p);
    const Quaternion& LocalRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q);
    const Vector3& LocalScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s);
    // Local Euler degrees, each in [0, 360).
    Vector3 LocalEulerAngles() const { return EulerAngles(localRotation_); }
    void SetLocalEulerAngles(const Vector3& eulerDeg) { SetLocalRotation(Euler(eulerDeg)); }

    // --- world space ---
    Vector3 Position() const;
    void SetPosition(const Vector3& p);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& q);
    // World Euler degrees, each in [0, 360).
    Vector3 EulerAnglesWorld() const { return EulerAngles(Rotation()); }
    void SetEulerAnglesWorld(const Vector3& eulerDeg) { SetRotation(Euler(eulerDeg)); }
    // Product of the local scales up the hierarchy (exact for unrotated or uniformly scaled chains).
    Vector3 LossyScale() const;
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

    // World directions of the local axes.
    Vector3 Forward() const { return Rotation() * axis::forward; }
    Vector3 Right() const { return Rotation() * axis::right; }
    Vector3 Up() const { return Rotation() * axis::up; }

    // Moves by a world offset (Space::World) or an offset along the local axes (Space::Self).
    void Translate(const Vector3& offset, Space space = Space::Self);
    // Rotates by Euler degrees about the local axes (Space::Self) or the world axes.
    void Rotate(const Vector3& eulerDeg, Space space = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axisDir, float angleDeg);
    // Turns so that +z points at the target.
    void LookAt(const Vector3& target, const Vector3& up = axis::up);

    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    // Rotation only.
    Vector3 TransformDirection(const Vector3& local) const { return Rotation() * local; }
    Vector3 InverseTransformDirection(const Vector3& world) const { return Inverse(Rotation()) * world; }
    // Rotation and scale, no translation.
    Vector3 TransformVector(const Vector3& local) const;

    const Matrix4& LocalToWorldMatrix() const;
    Matrix4 WorldToLocalMatrix() const;

    // --- hierarchy ---
    Object* Parent() const { return parent_; }
    Transform* ParentTransform() const;
    // Re-parents; with worldPositionStays the world pose is kept, else the local pose.
    void SetParent(Object* parent, bool worldPositionStays = true);
    const std::vector<Object*>& Children() const { return children_; }
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Object* Child(int index) const;
    // First child with that name, or a path "a/b/c" of names; nullptr when missing.
    Object* Find(const std::string& path) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    bool IsChildOf(const Object& ancestor) const;
    Object& Root() const;

    // Grows every time the world pose of this transform may have changed.
    unsigned long long Version() const { return version_; }

private:
    friend class Object;
    friend class Scene;
    void MarkDirty();
    void Refresh() const;
    void DetachFromParent();

    Object& owner_;
    Object* parent_ = nullptr;
    std::vector<Object*> children_;
    Vector3 localPosition_{0.0f};
    Quaternion localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 localScale_{1.0f};
    mutable Matrix4 world_{1.0f};
    mutable Quaternion worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable bool dirty_ = true;
    unsigned long long version_ = 0;
};

}  // namespace engine
