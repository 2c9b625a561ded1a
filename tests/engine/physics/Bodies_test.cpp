/*
 * Runs small scenes through the physics world and compares positions, velocities and contacts with
 * values worked out by hand. The fixture tests build objects, set body fields or add forces, and
 * then advance with Steps at 0.02 seconds each; results are read after a step, because that is
 * when forces and switches take effect. Two tests build their own Engine instead: one compares two
 * equal runs, the other leaves the world out. Box sizes are full extents, so a floor 1 high at the
 * origin has its top at 0.5.
 */
#include "PhysicsFixture.h"

#include "engine/platform/Log.h"

namespace physics_test {
namespace {

TEST_F(PhysicsTest, FrozenClockMovesNothing) {
    StaticBox("floor", {0, 0, 0}, {4, 0.5f, 4});
    Object& ball = Ball("ball", {0, 3, 0});
    ball.GetComponent<Rigidbody>()->SetVelocity({1, 2, 3});
    // These steps put the ball in motion, so it would visibly travel on if the frozen clock let
    // any step through.
    Steps(2);
    const Vector3 before = ball.transform.Position();
    Time::SetTimeScale(0.0f);
    Time::SetPhysicsStep(0.0f);
    engine.RunFrames(30);
    EXPECT_EQ(ball.transform.Position(), before);
    // A step of zero length asked for directly is ignored too.
    world.PhysicsStep(0.0f);
    EXPECT_EQ(ball.transform.Position(), before);
}

// One case of the freeze test. The constraints are bit flags and can be combined, as the third
// case below does.
struct FreezeCase {
    int constraints;
    Vector3 push;       // velocity change given at the start
    int heldAxis;       // position axis that must not move (-1: none)
    bool rotationHeld;  // orientation must not change
};

class Freeze : public PhysicsTest, public ::testing::WithParamInterface<FreezeCase> {};

TEST_P(Freeze, FrozenAxisHolds) {
    const FreezeCase fc = GetParam();
    StaticBox("floor", {0, 0, 0}, {20, 0.5f, 20});
    Object& box = Make("crate", {0, 2, 0});
    box.AddComponent<BoxCollider>();
    auto& rb = box.AddComponent<Rigidbody>();
    rb.constraints = fc.constraints;
    // The start pose is read after one step, from a body already in the simulation.
    Steps(1);
    const Vector3 start = box.transform.Position();
    const Quaternion startRot = box.transform.Rotation();
    // In each case with a held axis the push has a part along it, such as 5 on y for the first
    // case, so the constraint has something to resist. The torque is applied in all cases, which
    // does the same for held rotation.
    rb.AddForce(fc.push, ForceMode::VelocityChange);
    rb.AddTorque({3, 2, 1}, ForceMode::VelocityChange);
    Steps(60);
    const Vector3 end = box.transform.Position();
    if (fc.heldAxis >= 0) {
        EXPECT_FLOAT_EQ(end[fc.heldAxis], start[fc.heldAxis]);
    }
    if (fc.rotationHeld) {
        EXPECT_LT(Angle(box.transform.Rotation(), startRot), 0.01f);
    }
    // Something still moved: the free axes are free.
    EXPECT_GT(Distance(end, start) + Angle(box.transform.Rotation(), startRot), 0.05f);
}

INSTANTIATE_TEST_SUITE_P(
    Axes, Freeze,
    ::testing::Values(FreezeCase{RigidbodyConstraints::FreezePositionY, {1, 5, 0}, 1, false},
                      FreezeCase{RigidbodyConstraints::FreezePositionX, {4, 0, 1}, 0, false},
                      FreezeCase{RigidbodyConstraints::FreezePositionZ | RigidbodyConstraints::FreezeRotation,
                                 {1, 0, 4},
                                 2,
                                 true},
                      FreezeCase{RigidbodyConstraints::FreezeRotation, {2, 0, 0}, -1, true}));

// The modifier of 1 lowers the push origin to (0, -1, 0), which gives the ball at (1, 0, 0) the
// direction (1, 1, 0). Falloff still uses the distance to the given point, 1 of 3, so the speed is
// 10 * 2/3 = 6.67. Measured from the lowered origin, the distance would be 1.41 and the speed
// about 5.29.
TEST_F(PhysicsTest, ExplosionPushesNearbyBodiesAwayAndNotDistantOnes) {
    Object& near = Ball("near", {1, 0, 0});
    Object& above = Ball("above", {0, 0, 1});
    Object& far = Ball("far", {10, 0, 0});
    // Gravity would add its own downward velocity and spoil the exact speed check.
    for (Object* o : {&near, &above, &far}) o->GetComponent<Rigidbody>()->useGravity = false;
    Steps(1);
    for (Object* o : {&near, &above, &far})
        o->GetComponent<Rigidbody>()->AddExplosionForce(10.0f, {0, 0, 0}, 3.0f, 1.0f, ForceMode::Impulse);
    Steps(1);
    const Vector3 vn = near.GetComponent<Rigidbody>()->Velocity();
    EXPECT_GT(vn.x, 0.0f);
    // The upward modifier lifts: the push comes from below the explosion point.
    EXPECT_GT(vn.y, 0.0f);
    // Linear falloff: 1 - 1/3 of the impulse, split along (1, 1, 0) / sqrt(2) for a 1 kg body.
    EXPECT_NEAR(Magnitude(vn), 10.0f * (2.0f / 3.0f), 1e-3f);
    EXPECT_GT(above.GetComponent<Rigidbody>()->Velocity().z, 0.0f);
    // At distance 10 the ball is outside the radius of 3, so it must get exactly nothing, not just
    // a small push.
    EXPECT_EQ(far.GetComponent<Rigidbody>()->Velocity(), Vector3(0.0f));
}

TEST_F(PhysicsTest, ForceModesScaleWithMassAsDocumented) {
    struct Case {
        ForceMode mode;
        float expectedSpeed;  // after one 0.02 s step, for 2 kg and a vector of length 10
    };
    // The expected speeds are 0.1, 0.2, 5 and 10. Force and Impulse divide by the mass; Force and
    // Acceleration are multiplied by the step length.
    const Case cases[] = {{ForceMode::Force, 10.0f / 2.0f * 0.02f},
                          {ForceMode::Acceleration, 10.0f * 0.02f},
                          {ForceMode::Impulse, 10.0f / 2.0f},
                          {ForceMode::VelocityChange, 10.0f}};
    for (const Case& c : cases) {
        Object& o = Ball("b", {0, 0, 0}, 0.25f, 2.0f);
        auto& rb = *o.GetComponent<Rigidbody>();
        rb.useGravity = false;
        Steps(1);
        rb.AddForce({10, 0, 0}, c.mode);
        Steps(1);
        EXPECT_NEAR(rb.Velocity().x, c.expectedSpeed, 1e-4f) << static_cast<int>(c.mode);
        // The next ball is made at the same point. If this one were still there, the two would
        // overlap and push each other apart, so it is destroyed and a step is run first.
        Destroy(&o);
        Steps(1);
    }
}

TEST_F(PhysicsTest, RunTimeSwitchesTakeEffect) {
    Object& o = Ball("ball", {0, 5, 0});
    auto& rb = *o.GetComponent<Rigidbody>();
    rb.useGravity = false;
    Steps(20);
    EXPECT_FLOAT_EQ(o.transform.Position().y, 5.0f);
    rb.useGravity = true;
    Steps(20);
    // Twenty steps are 0.4 seconds. At 9.81 a free fall covers about 0.78 in that time, so 4.5
    // leaves a wide margin.
    EXPECT_LT(o.transform.Position().y, 4.5f);

    // Kinematic: stops, follows its transform, ignores forces.
    rb.isKinematic = true;
    // The switch is picked up in a step, so one runs before the transform is moved.
    Steps(1);
    o.transform.SetPosition({0, 10, 0});
    rb.AddForce({0, 100, 0}, ForceMode::Impulse);
    Steps(10);
    EXPECT_FLOAT_EQ(o.transform.Position().y, 10.0f);
    // A velocity given to a kinematic body doesn't move it either; only its transform does.
    rb.SetVelocity({0, 50, 0});
    Steps(1);
    EXPECT_FLOAT_EQ(o.transform.Position().y, 10.0f);

    // Dynamic again: starts at rest and falls; a heavier body takes less from the same impulse.
    rb.isKinematic = false;
    rb.mass = 4.0f;
    rb.useGravity = false;
    rb.AddForce({8, 0, 0}, ForceMode::Impulse);
    Steps(1);
    // 8 / 4 = 2. With the old mass of 1 the speed would be 8, so the new mass must be in use by
    // the time the impulse is applied.
    EXPECT_NEAR(rb.Velocity().x, 2.0f, 1e-4f);
}

TEST_F(PhysicsTest, KinematicMovePositionSweepsAndPushes) {
    Object& pusher = Make("pusher", {0, 0.5f, -2});
    pusher.AddComponent<BoxCollider>();
    auto& kin = pusher.AddComponent<Rigidbody>();
    kin.isKinematic = true;
    Object& ball = Ball("ball", {0, 0.5f, 0});
    ball.GetComponent<Rigidbody>()->useGravity = false;
    for (int i = 1; i <= 20; ++i) {
        // Each step moves 0.1 in 0.02 seconds, a speed of 5. The target is worked out from i
        // rather than added up, so rounding errors don't pile up.
        kin.MovePosition({0, 0.5f, -2.0f + 0.1f * i});
        Steps(1);
    }
    // The pusher ends exactly where it was told to: the ball in its path doesn't hold a kinematic
    // body back.
    EXPECT_NEAR(pusher.transform.Position().z, 0.0f, 1e-5f);
    // The moving body has a velocity from its moves and hands it on.
    EXPECT_GT(ball.transform.Position().z, 0.6f);
    EXPECT_GT(ball.GetComponent<Rigidbody>()->Velocity().z, 1.0f);
    // The contact must be reported as entered once, not again for each of the twenty moves.
    EXPECT_EQ(ball.GetComponent<Recorder>()->Count("enter:pusher"), 1);
}

TEST_F(PhysicsTest, DragSlowsAndSleepStops) {
    Object& o = Ball("ball", {0, 0, 0});
    auto& rb = *o.GetComponent<Rigidbody>();
    rb.useGravity = false;
    rb.drag = 1.0f;
    rb.SetVelocity({10, 0, 0});
    Steps(50);  // one second
    // The exact decay gives 3.68. Damping applied step by step gives about 3.64 or 3.72, depending
    // on its form, and the tolerance admits both.
    EXPECT_NEAR(rb.Velocity().x, 10.0f * std::exp(-1.0f), 0.05f);
    rb.Sleep();
    EXPECT_TRUE(rb.IsSleeping());
    EXPECT_EQ(rb.Velocity(), Vector3(0.0f));
    const Vector3 at = o.transform.Position();
    Steps(5);
    EXPECT_EQ(o.transform.Position(), at);
    rb.WakeUp();
    EXPECT_FALSE(rb.IsSleeping());
}

TEST_F(PhysicsTest, GameMovesTeleportDynamicBodies) {
    Object& o = Ball("ball", {0, 0, 0});
    auto& rb = *o.GetComponent<Rigidbody>();
    rb.useGravity = false;
    rb.SetVelocity({1, 0, 0});
    Steps(10);
    o.transform.SetPosition({5, 5, 5});
    Steps(1);
    // The new position is taken over first and the kept velocity then adds 1 * 0.02. The jump
    // itself must not count as motion: about 4.8 in one step would be a speed of 240.
    EXPECT_NEAR(o.transform.Position().x, 5.02f, 1e-4f);
    EXPECT_NEAR(rb.Velocity().x, 1.0f, 1e-5f);
}

// Positions of a small pile after a few seconds.
std::vector<Vector3> RunPile() {
    Engine e;
    e.AddSystem<PhysicsWorld>();
    Object& floor = e.ActiveScene().CreateObject("floor");
    floor.AddComponent<BoxCollider>().size = {10, 1, 10};
    std::vector<Object*> bodies;
    for (int i = 0; i < 6; ++i) {
        Object& o = e.ActiveScene().CreateObject("b");
        // Each body is shifted and tilted a little more than the last, so they hit off centre and
        // tumble. Small differences in order or rounding would then grow into different end
        // positions.
        o.transform.SetPosition({0.1f * i, 1.0f + 0.6f * i, 0.05f * i});
        o.transform.SetEulerAnglesWorld({10.0f * i, 20.0f * i, 0});
        if (i % 2)
            o.AddComponent<BoxCollider>().size = {0.5f, 0.5f, 0.5f};
        else
            o.AddComponent<SphereCollider>().radius = 0.3f;
        o.AddComponent<Rigidbody>();
        bodies.push_back(&o);
    }
    e.RunFrames(180);
    std::vector<Vector3> out;
    // The positions are copied out because the objects belong to the engine, which ends with this
    // function.
    for (Object* o : bodies) out.push_back(o->transform.Position());
    return out;
}

TEST(PhysicsReproducible, SameScenarioGivesSamePositions) {
    const auto first = RunPile();
    const auto second = RunPile();
    ASSERT_EQ(first.size(), second.size());
    // Exact equality is intended, since a tolerance would hide a run that had drifted. The top
    // body starts at 1.0 + 0.6 * 5 = 4.0, so the height check below requires it to have fallen.
    for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << i;
    // And the pile did fall and settle on the floor.
    for (const Vector3& p : first) EXPECT_LT(p.y, 4.0f);
}

TEST(PhysicsWithoutWorld, ComponentsAreInertAndWarnOnce) {
    std::vector<std::string> warnings;
    // The callback keeps a reference to the local list, so it must be unsubscribed before the test
    // returns.
    const int id = Log::Subscribe([&](LogLevel level, const std::string& line) {
        if (level == LogLevel::Warning && line.find("PhysicsWorld") != std::string::npos)
            warnings.push_back(line);
    });
    Log::SetStderrEnabled(false);
    {
        // No PhysicsWorld is added to this engine. The inner scope destroys it while the
        // subscription is still active, so a warning during teardown would be counted too.
        Engine e;
        Object& o = e.ActiveScene().CreateObject("ball");
        o.AddComponent<SphereCollider>();
        auto& rb = o.AddComponent<Rigidbody>();
        rb.SetVelocity({1, 0, 0});
        rb.AddForce({0, 10, 0});
        e.RunFrames(10);
        EXPECT_EQ(o.transform.Position(), Vector3(0.0f));
        EXPECT_FALSE(rb.IsSimulated());
        // The velocity reads back as it was set: the force was not applied and no gravity acted on
        // it.
        EXPECT_EQ(rb.Velocity(), Vector3(1, 0, 0));
    }
    Log::SetStderrEnabled(true);
    Log::Unsubscribe(id);
    // Once per process: an earlier test in this binary may already have used it up.
    EXPECT_LE(warnings.size(), 1u);
}

TEST_F(PhysicsTest, CollidersOnChildrenFormTheBodyShape) {
    StaticBox("floor", {0, 0, 0}, {10, 1, 10});
    Object& cart = Make("cart", {0, 3, 0});
    auto& rb = cart.AddComponent<Rigidbody>();
    Object& wheel = Make("wheel", {2, 3, 0});
    // Parenting keeps the world position, so (2, 3, 0) becomes an offset of (2, 0, 0) from the
    // cart. Without that, the wheel would not end level with the cart below.
    wheel.transform.SetParent(&cart);
    wheel.AddComponent<SphereCollider>().radius = 0.5f;
    Object& wheel2 = Make("wheel2", {-2, 3, 0});
    wheel2.transform.SetParent(&cart);
    wheel2.AddComponent<SphereCollider>().radius = 0.5f;
    Steps(120);
    // Carried by both wheels: the body origin rests at wheel height, level.
    EXPECT_NEAR(cart.transform.Position().y, 1.0f, 0.05f);
    EXPECT_NEAR(wheel.transform.Position().y, 1.0f, 0.05f);
    EXPECT_EQ(wheel.GetComponent<Collider>()->AttachedRigidbody(), &rb);
    // Only the cart counts: the wheels add their shapes to its body, and the floor has no
    // Rigidbody.
    EXPECT_EQ(world.BodyCount(), 1);
}

TEST_F(PhysicsTest, ScaleGrowsTheShape) {
    StaticBox("floor", {0, 0, 0}, {10, 1, 10});
    Object& ball = Ball("ball", {0, 3, 0}, 0.5f);
    ball.transform.SetLocalScale(Vector3(2.0f));
    Steps(100);
    // The scaled radius is 0.5 * 2 = 1.0, on a floor top at 0.5. Unscaled, the ball would rest at
    // 1.0.
    EXPECT_NEAR(ball.transform.Position().y, 1.5f, 0.03f);
}

TEST_F(PhysicsTest, ConvexAndCapsuleShapesRest) {
    StaticBox("floor", {0, 0, 0}, {10, 1, 10});
    Object& hull = Make("hull", {0, 3, 0});
    // A wedge: a flat square base, a ridge on top.
    hull.AddComponent<ConvexCollider>().points = {{-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f},
                                                  {-0.5f, -0.5f, 0.5f},  {0.5f, -0.5f, 0.5f},
                                                  {0, 0.5f, -0.5f},      {0, 0.5f, 0.5f}};
    hull.AddComponent<Rigidbody>();
    Object& capsule = Make("capsule", {3, 3, 0});
    auto& cap = capsule.AddComponent<CapsuleCollider>();
    cap.radius = 0.25f;
    // The height includes the round caps: half of 2.0 on a floor top at 0.5 gives the 1.5 checked
    // below. Direction 1 stands the capsule along y, and the frozen rotation keeps it from tipping
    // over.
    cap.height = 2.0f;
    cap.direction = 1;
    capsule.AddComponent<Rigidbody>().constraints = RigidbodyConstraints::FreezeRotation;
    Steps(150);
    // The wedge's base lies 0.5 below its origin, so it rests at 0.5 + 0.5 = 1.0.
    EXPECT_NEAR(hull.transform.Position().y, 1.0f, 0.05f);
    EXPECT_NEAR(capsule.transform.Position().y, 1.5f, 0.03f);
}

}  // namespace
}  // namespace physics_test
