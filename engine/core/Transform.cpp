/*
 * Keeps each object's position, rotation and scale relative to its parent and derives world values
 * from them on demand. Setters store local values and call MarkDirty; the next world read goes
 * through Refresh, which recomputes what is out of date up the parent chain. World setters convert
 * into the parent's space first, and SetParent relinks the tree, moving a root between scenes when
 * needed.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <sstream>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace engine {

// Goes down the whole subtree even where it is already dirty, so the version of each descendant
// changes too. Refresh depends on this: a dirty parent never has a child that still counts as
// current.
void Transform::MarkDirty() {
    ++version_;
    dirty_ = true;
    for (Object* child : children_) child->transform.MarkDirty();
}

void Transform::Refresh() const {
    if (!dirty_) return;
    Matrix4 local = TRS(localPosition_, localRotation_, localScale_);
    if (parent_) {
        // These calls refresh the parent first, so the recursion climbs until it meets an ancestor
        // that is up to date.
        const Transform& pt = parent_->transform;
        world_ = pt.LocalToWorldMatrix() * local;
        worldRotation_ = pt.Rotation() * localRotation_;
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
    }
    dirty_ = false;
}

void Transform::SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    MarkDirty();
}
void Transform::SetLocalRotation(const Quaternion& q) {
    localRotation_ = q;
    MarkDirty();
}
void Transform::SetLocalScale(const Vector3& s) {
    localScale_ = s;
    MarkDirty();
}

const Matrix4& Transform::LocalToWorldMatrix() const {
    Refresh();
    return world_;
}
Matrix4 Transform::WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }

Vector3 Transform::Position() const { return Vector3(LocalToWorldMatrix()[3]); }

void Transform::SetPosition(const Vector3& p) {
    if (parent_) {
        // With an unrotated, unscaled parent at (10, 0, 0), a world position of (12, 0, 0) is
        // stored as (2, 0, 0).
        SetLocalPosition(parent_->transform.InverseTransformPoint(p));
    } else {
        SetLocalPosition(p);
    }
}

Quaternion Transform::Rotation() const {
    Refresh();
    return worldRotation_;
}

void Transform::SetRotation(const Quaternion& q) {
    if (parent_) {
        // World rotation is parent times local, so the parent's inverse goes on the left.
        SetLocalRotation(Inverse(parent_->transform.Rotation()) * q);
    } else {
        SetLocalRotation(q);
    }
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetRotation(q);
    SetPosition(p);
}

// Multiplies scales axis by axis and ignores the rotations between them, so it is exact only when
// those keep the axes aligned or the scales are uniform.
Vector3 Transform::LossyScale() const {
    Vector3 s = localScale_;
    for (Object* p = parent_; p; p = p->transform.parent_) s *= p->transform.localScale_;
    return s;
}

void Transform::Translate(const Vector3& offset, Space space) {
    if (space == Space::World) {
        SetPosition(Position() + offset);
    } else {
        SetPosition(Position() + TransformDirection(offset));
    }
}

void Transform::Rotate(const Vector3& eulerDeg, Space space) {
    Quaternion delta = Euler(eulerDeg);
    if (space == Space::Self) {
        // Multiplying on the right turns about the object's own axes; the world case below
        // multiplies on the left.
        SetLocalRotation(localRotation_ * delta);
    } else {
        Quaternion world = Rotation();
        SetRotation(delta * world);
    }
}

void Transform::RotateAround(const Vector3& point, const Vector3& axisDir, float angleDeg) {
    Quaternion q = AngleAxis(angleDeg, axisDir);
    Vector3 pos = Position();
    // Turns the offset from the point: around the origin, 180 degrees about Y takes (1, 0, 0) to
    // (-1, 0, 0). The rotation below then turns the object by the same angle.
    SetPosition(point + q * (pos - point));
    SetRotation(q * Rotation());
}

void Transform::LookAt(const Vector3& target, const Vector3& up) {
    Vector3 dir = target - Position();
    // Too close to the target to give a direction, so the rotation stays as it is.
    if (Magnitude(dir) < kNormalizeEpsilon) return;
    SetRotation(LookRotation(dir, up));
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    return Vector3(LocalToWorldMatrix() * Vector4(local, 1.0f));
}
Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    return Vector3(WorldToLocalMatrix() * Vector4(world, 1.0f));
}
Vector3 Transform::TransformVector(const Vector3& local) const {
    // With w = 0 the translation drops out, leaving rotation and scale; points use w = 1.
    return Vector3(LocalToWorldMatrix() * Vector4(local, 0.0f));
}

Transform* Transform::ParentTransform() const { return parent_ ? &parent_->transform : nullptr; }

Object* Transform::Child(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

// Takes one level of direct children per path part, so "Arm/Hand" needs a child Arm that has a
// child Hand. The first match at a level is final: a later sibling of the same name is not tried.
Object* Transform::Find(const std::string& path) const {
    std::stringstream ss(path);
    std::string part;
    const Transform* at = this;
    Object* found = nullptr;
    while (std::getline(ss, part, '/')) {
        found = nullptr;
        for (Object* c : at->children_) {
            if (c->Name() == part) {
                found = c;
                break;
            }
        }
        if (!found) return nullptr;
        at = &found->transform;
    }
    return found;
}

int Transform::SiblingIndex() const {
    if (!parent_) return owner_.RootIndex();
    const auto& sib = parent_->transform.children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), &owner_) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) {
        owner_.SetRootIndex(index);
        return;
    }
    auto& sib = parent_->transform.children_;
    // Taken out first, so the index counts the remaining siblings: moving A to 1 in A, B, C gives
    // B, A, C, and 3 is clamped to 2, the end.
    sib.erase(std::find(sib.begin(), sib.end(), &owner_));
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, &owner_);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

// An object counts as a child of itself, which lets SetParent refuse an object as its own parent.
bool Transform::IsChildOf(const Object& ancestor) const {
    for (const Object* p = &owner_; p; p = p->transform.parent_)
        if (p == &ancestor) return true;
    return false;
}

Object& Transform::Root() const {
    Object* r = &owner_;
    while (r->transform.parent_) r = r->transform.parent_;
    return *r;
}

// Only unlinks: the caller must update the scene's roots and mark the transform dirty if it lives
// on.
void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& sib = parent_->transform.children_;
    sib.erase(std::remove(sib.begin(), sib.end(), &owner_), sib.end());
    parent_ = nullptr;
}

void Transform::SetParent(Object* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && parent->transform.IsChildOf(owner_)) return;  // would make a cycle
    if (parent && &parent->GetScene() != &owner_.GetScene()) {
        // Only a root can change scenes, and it does so by being parented there.
        if (parent_) return;
        owner_.GetScene().MoveRootTo(owner_, parent->GetScene());
    }
    // World values must be read before the link changes, as they depend on the old parent.
    Vector3 worldPos = Position();
    Quaternion worldRot = Rotation();
    Vector3 worldScale = LossyScale();
    bool wasRoot = parent_ == nullptr;
    DetachFromParent();
    parent_ = parent;
    if (parent_) parent_->transform.children_.push_back(&owner_);
    owner_.OnParentChanged(wasRoot);
    if (worldPositionStays) {
        Vector3 parentScale = parent_ ? parent_->transform.LossyScale() : Vector3(1.0f);
        // A world scale of 2 under a parent scale of 4 becomes 0.5. An axis where the parent's
        // scale is 0 keeps the world value, which avoids a division by zero.
        localScale_ = Vector3(parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                              parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y,
                              parentScale.z != 0 ? worldScale.z / parentScale.z : worldScale.z);
        MarkDirty();
        SetRotation(worldRot);
        SetPosition(worldPos);
    } else {
        // The local values stay, so the object moves with its new parent and the cached world
        // matrix is out of date.
        MarkDirty();
    }
}

}  // namespace engine
