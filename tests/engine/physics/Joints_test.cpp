/*
 * Checks spring, fixed and character joints by stepping a small world and reading back positions,
 * speeds and the world's joint count. A joint sits on the body that is to be held, and its
 * connectedBody names the body it hangs on; with none set, the spring pulls towards a point in the
 * world. Boxes start without gravity, so a test that needs a load turns it on for that body.
 */
#include "PhysicsFixture.h"

#include "engine/physics/CharacterJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/SpringJoint.h"

namespace physics_test {
namespace {

Object& FloatingBox(PhysicsTest& t, Object& o) {
    o.AddComponent<BoxCollider>().size = Vector3(0.5f);
    o.AddComponent<Rigidbody>().useGravity = false;
    (void)t;
    return o;
}

class JointTest : public PhysicsTest {
  protected:
    Object& Floating(const std::string& name, const Vector3& p) { return FloatingBox(*this, Make(name, p)); }
};

TEST_F(JointTest, SpringJointPullsTowardsTheWorldAnchor) {
    Object& o = Floating("weight", {3, 0, 0});
    auto& spring = o.AddComponent<SpringJoint>();
    spring.autoConfigureConnectedAnchor = false;
    spring.connectedAnchor = {0, 0, 0};
    spring.spring = 50.0f;
    spring.damper = 5.0f;
    Steps(1);
    EXPECT_EQ(world.JointCount(), 1);
    Steps(10);
    EXPECT_LT(o.GetComponent<Rigidbody>()->Velocity().x, -0.5f);
    // The damper drains the swing: 300 more steps leave the box within 0.1 of the anchor instead
    // of still passing through it.
    Steps(300);
    EXPECT_NEAR(o.transform.Position().x, 0.0f, 0.1f);
}

TEST_F(JointTest, SpringJointIsSlackInsideItsRange) {
    Object& a = Floating("a", {0, 0, 0});
    a.GetComponent<Rigidbody>()->isKinematic = true;
    Object& b = Floating("b", {1.5f, 0, 0});
    auto& spring = b.AddComponent<SpringJoint>();
    spring.connectedBody = a.GetComponent<Rigidbody>();
    spring.autoConfigureConnectedAnchor = false;
    // Between 1 and 2 units the spring exerts no force. The start distance of 1.5 is inside, so 30
    // steps may move the box by no more than 0.001.
    spring.minDistance = 1.0f;
    spring.maxDistance = 2.0f;
    spring.spring = 100.0f;
    spring.damper = 10.0f;
    Steps(30);
    EXPECT_NEAR(b.transform.Position().x, 1.5f, 1e-3f);
    // Pulled out beyond the range, it is drawn back into it (and drifts freely there).
    b.transform.SetPosition({4, 0, 0});
    Steps(5);
    EXPECT_LT(b.GetComponent<Rigidbody>()->Velocity().x, -1.0f);
    Steps(100);
    // Nothing holds the box at one point inside the range, so only the range is checked: its
    // edges, widened by the spring's tolerance and 0.05.
    EXPECT_LT(b.transform.Position().x, 2.0f + spring.tolerance + 0.05f);
    EXPECT_GT(b.transform.Position().x, 1.0f - spring.tolerance - 0.05f);
}

// A body that has come to rest on its joints sleeps; a kinematic body it hangs on must still carry
// it the moment it moves (the batter's bat after a wait on the start screen).
TEST_F(JointTest, ARestingBodyFollowsTheKinematicBodyItHangsOnOnceThatMoves) {
    for (const bool fixed : {true, false}) {
        SCOPED_TRACE(fixed ? "fixed joint" : "character joint and spring");
        // Both variants share one world, so the second pair starts 20 units away, clear of the
        // first, which ends near x = 2.5 and 3.5.
        Object& carrier = Floating(fixed ? "carrierF" : "carrierC", {fixed ? 0.0f : 20.0f, 0, 0});
        carrier.GetComponent<Rigidbody>()->isKinematic = true;
        Object& rider = Floating(fixed ? "riderF" : "riderC", {fixed ? 1.0f : 21.0f, 0, 0});
        rider.GetComponent<Rigidbody>()->useGravity = true;
        if (fixed) {
            rider.AddComponent<FixedJoint>().connectedBody = carrier.GetComponent<Rigidbody>();
        } else {
            rider.AddComponent<CharacterJoint>().connectedBody = carrier.GetComponent<Rigidbody>();
            auto& spring = rider.AddComponent<SpringJoint>();
            spring.connectedBody = carrier.GetComponent<Rigidbody>();
            spring.spring = 100.0f;
            spring.damper = 10.0f;
        }
        Steps(250);  // 5 s at rest: long past the time a still body falls asleep
        const Vector3 before = rider.transform.Position();
        // The carrier covers 25 x 0.1 = 2.5 units; more than 2 is asked of the rider, which leaves
        // half a unit for lag.
        for (int i = 0; i < 25; ++i) {
            carrier.transform.Translate({0.1f, 0, 0}, Space::World);
            Steps(1);
        }
        EXPECT_GT(rider.transform.Position().x - before.x, 2.0f) << "the rider stayed where it slept";
    }
}

TEST_F(JointTest, FixedJointCarriesTheConnectedBody) {
    Object& carrier = Floating("carrier", {0, 0, 0});
    Object& rider = Floating("rider", {1, 0, 0});
    rider.GetComponent<Rigidbody>()->useGravity = true;
    rider.AddComponent<FixedJoint>().connectedBody = carrier.GetComponent<Rigidbody>();
    carrier.GetComponent<Rigidbody>()->isKinematic = true;
    // 50 steps of 0.05 take the carrier 2.5 units along z. The rider has gravity on, so a steady y
    // shows that the joint also bears its weight.
    for (int i = 0; i < 50; ++i) {
        carrier.transform.Translate({0, 0, 0.05f}, Space::World);
        Steps(1);
    }
    EXPECT_NEAR(rider.transform.Position().z, carrier.transform.Position().z, 0.05f);
    EXPECT_NEAR(rider.transform.Position().x, 1.0f, 0.05f);
    EXPECT_NEAR(rider.transform.Position().y, 0.0f, 0.05f);

    // Removing the joint releases the rider to gravity.
    Destroy(rider.GetComponent<FixedJoint>());
    Steps(30);
    EXPECT_EQ(world.JointCount(), 0);
    EXPECT_LT(rider.transform.Position().y, -0.5f);
}

TEST_F(JointTest, CharacterJointKeepsAnchorAndLimitsSwing) {
    // A limb hangs from a fixed shoulder and is kicked sideways.
    Object& shoulder = Floating("shoulder", {0, 2, 0});
    shoulder.GetComponent<Rigidbody>()->isKinematic = true;
    Object& arm = Floating("arm", {0, 1, 0});
    arm.GetComponent<Rigidbody>()->useGravity = true;
    auto& joint = arm.AddComponent<CharacterJoint>();
    joint.connectedBody = shoulder.GetComponent<Rigidbody>();
    joint.anchor = {0, 1, 0};  // at the shoulder
    joint.axis = {0, 1, 0};
    joint.swingAxis = {1, 0, 0};
    joint.swing1Limit = 30.0f;
    joint.swing2Limit = 30.0f;
    Steps(1);
    arm.GetComponent<Rigidbody>()->AddForce({6, 0, 0}, ForceMode::VelocityChange);
    float maxSwing = 0.0f;
    for (int i = 0; i < 100; ++i) {
        Steps(1);
        // Vector from the shoulder to the arm's centre: its length must stay near 1, the anchor
        // distance, and its angle from straight down is the swing.
        const Vector3 hang = arm.transform.Position() - Vector3(0, 2, 0);
        maxSwing = std::max(maxSwing, Angle(hang, Vector3(0, -1, 0)));
        ASSERT_NEAR(Magnitude(hang), 1.0f, 0.1f) << i;
    }
    // The lower bound proves that the kick swung the arm at all; the upper one allows 10 degrees
    // over the 30 degree limit.
    EXPECT_GT(maxSwing, 10.0f);
    EXPECT_LT(maxSwing, 40.0f);
}

// The joint component stays on its object throughout, but it counts in the world only while the
// connected body's object is active: 0, then 1, then 0 again.
TEST_F(JointTest, JointWaitsForItsConnectedBody) {
    Object& other = Make("other", {0, 0, 0});
    other.SetActive(false);
    auto& otherBody = other.AddComponent<Rigidbody>();
    Object& o = Floating("o", {1, 0, 0});
    o.AddComponent<FixedJoint>().connectedBody = &otherBody;
    Steps(2);
    EXPECT_EQ(world.JointCount(), 0);
    other.SetActive(true);
    Steps(2);
    EXPECT_EQ(world.JointCount(), 1);
    other.SetActive(false);
    Steps(1);
    EXPECT_EQ(world.JointCount(), 0);
}

}  // namespace
}  // namespace physics_test
