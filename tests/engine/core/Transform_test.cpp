/*
 * Checks the transform tree through small poses that can be worked out by hand. Local values
 * combine with those of the parent to give the world pose, and setters that take world values are
 * converted back the other way. Parenting also decides sibling order and whether an object counts
 * as active, so those rules are tested here too.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"

using namespace engine;

namespace {
// Compares within a tolerance, because rotations leave small float errors that an exact comparison
// would reject.
void ExpectVec(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}
}  // namespace

TEST(Transform, ChildrenFollowParentPositionRotationAndScale) {
    Engine e;
    Object& parent = CreateObject("parent");
    parent.transform.SetPosition(Vector3(10, 0, 0));
    parent.transform.SetRotation(Euler(0, 90, 0));
    parent.transform.SetLocalScale(Vector3(2));
    Object& child = CreateObject("child", &parent);
    child.transform.SetLocalPosition(Vector3(0, 0, 1));
    // The local offset (0, 0, 1) is scaled to (0, 0, 2), turned by 90 degrees to (2, 0, 0), then
    // moved by (10, 0, 0).
    ExpectVec(child.transform.Position(), Vector3(12, 0, 0));
    ExpectVec(child.transform.Forward(), Vector3(1, 0, 0));
    ExpectVec(child.transform.LossyScale(), Vector3(2));

    child.transform.SetPosition(Vector3(10, 4, 0));
    // The way back: the offset from the parent is (0, 4, 0), the turn about y leaves it alone, and
    // dividing by the scale of 2 gives (0, 2, 0).
    ExpectVec(child.transform.LocalPosition(), Vector3(0, 2, 0));
    ExpectVec(parent.transform.InverseTransformPoint(Vector3(12, 0, 0)), Vector3(0, 0, 1));
    // Directions are turned but not scaled: the result has length 1 although the parent's scale is
    // 2.
    ExpectVec(parent.transform.TransformDirection(axis::forward), axis::right);
}

TEST(Transform, ReparentingKeepsTheWorldPoseOrTheLocalOne) {
    Engine e;
    Object& a = CreateObject("a");
    a.transform.SetPosition(Vector3(5, 0, 0));
    Object& b = CreateObject("b");
    b.transform.SetPosition(Vector3(1, 1, 1));
    // Passing true keeps the world pose, so the local position becomes (1, 1, 1) - (5, 0, 0).
    // Passing false, further down, keeps the local values and lets the object move.
    b.transform.SetParent(&a, true);
    ExpectVec(b.transform.Position(), Vector3(1, 1, 1));
    ExpectVec(b.transform.LocalPosition(), Vector3(-4, 1, 1));
    b.transform.SetParent(nullptr, false);
    ExpectVec(b.transform.Position(), Vector3(-4, 1, 1));
    EXPECT_EQ(e.ActiveScene().Roots().back(), &b);
    // A cycle is refused.
    b.transform.SetParent(&a);
    // b is already a child of a, so this would close a loop. The call leaves a without a parent.
    a.transform.SetParent(&b);
    EXPECT_EQ(a.transform.Parent(), nullptr);
}

TEST(Transform, SiblingOrderIsTheDrawingOrder) {
    Engine e;
    Object& root = CreateObject("root");
    Object& x = CreateObject("x", &root);
    Object& y = CreateObject("y", &root);
    Object& z = CreateObject("z", &root);
    EXPECT_EQ(z.transform.SiblingIndex(), 2);
    // The order goes from x, y, z to y, z, x here, and to z, y, x once z is moved to index 0.
    x.transform.SetAsLastSibling();
    EXPECT_EQ(root.transform.Child(0), &y);
    EXPECT_EQ(root.transform.Child(2), &x);
    z.transform.SetSiblingIndex(0);
    EXPECT_EQ(root.transform.Child(0), &z);
}

TEST(Transform, ActiveInHierarchyFollowsAncestors) {
    Engine e;
    Object& a = CreateObject("a");
    Object& b = CreateObject("b", &a);
    Object& c = CreateObject("c", &b);
    a.SetActive(false);
    EXPECT_FALSE(c.ActiveInHierarchy());
    EXPECT_TRUE(c.ActiveSelf());
    // c's own flag stayed true throughout, so leaving the inactive branch makes it active at once.
    c.transform.SetParent(nullptr);
    EXPECT_TRUE(c.ActiveInHierarchy());
    c.transform.SetParent(&b);
    EXPECT_FALSE(c.ActiveInHierarchy());
    a.SetActive(true);
    EXPECT_TRUE(c.ActiveInHierarchy());
}

TEST(Transform, LookAtAndRotate) {
    Engine e;
    Object& o = CreateObject("o");
    o.transform.SetPosition(Vector3(0, 0, 0));
    o.transform.LookAt(Vector3(0, 0, -5));
    ExpectVec(o.transform.Forward(), Vector3(0, 0, -1));
    o.transform.SetRotation(kIdentity);
    o.transform.Rotate(Vector3(0, 90, 0));
    ExpectVec(o.transform.Forward(), axis::right);
    EXPECT_NEAR(o.transform.EulerAnglesWorld().y, 90.0f, 1e-3f);
}
