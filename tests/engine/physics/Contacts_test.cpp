#include "PhysicsFixture.h"

namespace physics_test {
namespace {

TEST_F(PhysicsTest, FallingBodyLandsOnStaticBoxAndReportsEnterThenExit) {
    Object& ground = StaticBox("ground", {0, 0, 0}, {4, 1, 4});
    ground.SetTag("Floor");
    auto& groundLog = ground.AddComponent<Recorder>();
    Object& ball = Ball("ball", {0, 2, 0});
    auto& log = *ball.GetComponent<Recorder>();

    Steps(100);
    // Resting on the top face (y = 0.5) with its radius of 0.25.
    EXPECT_NEAR(ball.transform.Position().y, 0.75f, 0.03f);
    ASSERT_EQ(log.log, std::vector<std::string>{"enter:ground"});
    EXPECT_EQ(groundLog.log, std::vector<std::string>{"enter:ball"});
    EXPECT_TRUE(log.lastEnter.object->CompareTag("Floor"));
    EXPECT_EQ(log.lastEnter.rigidbody, nullptr);
    EXPECT_EQ(log.lastEnter.collider, ground.GetComponent<BoxCollider>());
    ASSERT_FALSE(log.lastEnter.contacts.empty());
    // The normal points from the other (the ground) into the receiver (the ball): up.
    EXPECT_GT(log.lastEnter.contacts[0].normal.y, 0.9f);
    EXPECT_LT(groundLog.lastEnter.contacts[0].normal.y, -0.9f);
    EXPECT_EQ(groundLog.lastEnter.rigidbody, ball.GetComponent<Rigidbody>());
    // The ball hit at speed: ground velocity minus ball velocity points up, the impulse on the ball too.
    EXPECT_GT(log.lastEnter.relativeVelocity.y, 3.0f);
    EXPECT_GT(log.lastEnter.impulse.y, 0.0f);

    // Lifted away by game code: the contact ends.
    ball.transform.SetPosition({0, 5, 0});
    Steps(2);
    EXPECT_EQ(log.log, (std::vector<std::string>{"enter:ground", "exit:ground"}));
    EXPECT_EQ(groundLog.Count("exit:ball"), 1);
}

TEST_F(PhysicsTest, KinematicBodyEnteringStaticTriggerReportsOnBothSides) {
    Object& coin = StaticBox("coin", {0, 0, 3}, {1, 1, 1}, true);
    auto& coinLog = coin.AddComponent<Recorder>();
    Object& batter = Make("batter", {0, 0, 0});
    batter.AddComponent<CapsuleCollider>();
    batter.AddComponent<Rigidbody>().isKinematic = true;
    auto& batterLog = batter.AddComponent<Recorder>();

    Steps(3);
    EXPECT_TRUE(batterLog.log.empty());
    // Walk into the coin, one step at a time.
    for (int i = 0; i < 30; ++i) {
        batter.transform.Translate({0, 0, 0.1f}, Space::World);
        Steps(1);
    }
    EXPECT_EQ(batterLog.log, std::vector<std::string>{"trigger-enter:coin"});
    EXPECT_EQ(coinLog.log, std::vector<std::string>{"trigger-enter:batter"});
    batter.transform.SetPosition({0, 0, -3});
    Steps(2);
    EXPECT_EQ(batterLog.Count("trigger-exit:coin"), 1);
    EXPECT_EQ(coinLog.Count("trigger-exit:batter"), 1);
    // A trigger never pushes: the kinematic body went where it was told, and nothing else reported.
    EXPECT_EQ(batterLog.log.size(), 2u);
}

TEST_F(PhysicsTest, TriggerOnMovingBodyReportsAndDoesNotPush) {
    // The sweet-spot volume rides on a body; a ball flying through it is marked, not deflected.
    Object& bat = Make("bat", {0, 0, 0});
    bat.AddComponent<Rigidbody>().isKinematic = true;
    Object& spot = Make("spot", {0, 0, 0});
    spot.transform.SetParent(&bat);
    spot.AddComponent<SphereCollider>().isTrigger = true;
    auto& spotLog = spot.AddComponent<Recorder>();
    Object& ball = Ball("ball", {0, 0, 3});
    ball.GetComponent<Rigidbody>()->useGravity = false;
    ball.GetComponent<Rigidbody>()->SetVelocity({0, 0, -5});

    Steps(60);
    EXPECT_EQ(spotLog.Count("trigger-enter:ball"), 1);
    EXPECT_EQ(spotLog.Count("trigger-exit:ball"), 1);
    EXPECT_EQ(ball.GetComponent<Recorder>()->Count("trigger-enter:spot"), 1);
    EXPECT_NEAR(ball.GetComponent<Rigidbody>()->Velocity().z, -5.0f, 1e-3f);
    EXPECT_EQ(spot.GetComponent<Collider>()->AttachedRigidbody(), bat.GetComponent<Rigidbody>());
}

TEST_F(PhysicsTest, LayersSetApartPassThroughWhileOthersCollide) {
    world.SetLayerCollision(8, 9, false);
    EXPECT_FALSE(world.GetLayerCollision(9, 8));
    EXPECT_TRUE(world.GetLayerCollision(8, 10));
    Object& passFloor = StaticBox("pass-floor", {0, 0, 0}, {2, 0.5f, 2});
    passFloor.SetLayer(9);
    Object& solidFloor = StaticBox("solid-floor", {10, 0, 0}, {2, 0.5f, 2});
    solidFloor.SetLayer(10);
    Object& ghost = Ball("ghost", {0, 2, 0});
    ghost.SetLayer(8);
    Object& stone = Ball("stone", {10, 2, 0});
    stone.SetLayer(8);

    Steps(80);
    EXPECT_LT(ghost.transform.Position().y, -1.0f);
    EXPECT_TRUE(ghost.GetComponent<Recorder>()->log.empty());
    EXPECT_NEAR(stone.transform.Position().y, 0.5f, 0.03f);
    EXPECT_EQ(stone.GetComponent<Recorder>()->Count("enter:solid-floor"), 1);

    // Changing the matrix at run time takes effect at the next step.
    world.SetLayerCollision(8, 10, false);
    Steps(40);
    EXPECT_LT(stone.transform.Position().y, -0.5f);
}

TEST_F(PhysicsTest, LayerChangeAtRunTimeIsPickedUp) {
    world.SetLayerCollision(14, 0, false);
    StaticBox("floor", {0, 0, 0}, {2, 0.5f, 2});
    Object& ball = Ball("ball", {0, 2, 0});
    Steps(10);
    ball.SetLayer(14);
    Steps(80);
    EXPECT_LT(ball.transform.Position().y, -1.0f);
}

struct TunnelCase {
    const char* bat;  // static, kinematic or dynamic
    float speed;      // world units per second
    float angleDeg;   // of the flight about y, from straight on
};

class Tunnelling : public PhysicsTest, public ::testing::WithParamInterface<TunnelCase> {};

TEST_P(Tunnelling, FastBallNeverPassesThroughThinBat) {
    const TunnelCase tc = GetParam();
    Object& bat = Make("bat", {0, 1, 0});
    bat.AddComponent<BoxCollider>().size = {3, 1, 0.2f};
    if (std::string(tc.bat) != "static") {
        auto& rb = bat.AddComponent<Rigidbody>();
        rb.isKinematic = std::string(tc.bat) == "kinematic";
        rb.useGravity = false;
        rb.mass = 5.0f;
        rb.constraints = RigidbodyConstraints::FreezeAll;
    }
    // Start a little over 3 units away (no whole number of steps), aimed at the bat's centre.
    const Quaternion turn = AngleAxis(tc.angleDeg, axis::up);
    const Vector3 dir = turn * Vector3(0, 0, -1);
    Object& ball = Ball("ball", Vector3(0, 1, 0) - dir * 3.13f);
    auto& rb = *ball.GetComponent<Rigidbody>();
    rb.useGravity = false;
    rb.collisionDetectionMode = CollisionDetectionMode::Continuous;
    rb.SetVelocity(dir * tc.speed);

    Steps(25);
    // Still in front of the bat's face (z = 0.1), and the bat reported the hit.
    EXPECT_GT(ball.transform.Position().z, 0.2f) << tc.bat << " " << tc.speed << " " << tc.angleDeg;
    EXPECT_EQ(ball.GetComponent<Recorder>()->Count("enter:bat"), 1) << tc.bat << " " << tc.speed;
}

INSTANTIATE_TEST_SUITE_P(Speeds, Tunnelling,
                         ::testing::Values(TunnelCase{"static", 30, 0}, TunnelCase{"static", 30, 35},
                                           TunnelCase{"static", 60, -20}, TunnelCase{"static", 90, 10},
                                           TunnelCase{"kinematic", 30, 0}, TunnelCase{"kinematic", 75, 20},
                                           TunnelCase{"dynamic", 30, 0}, TunnelCase{"dynamic", 90, -35}));

// Moves a kinematic body at a constant velocity, one physics step at a time.
struct KinematicMover : Component {
    Vector3 velocity{0.0f};
    void OnPhysicsStep() override {
        GetObject().GetComponent<Rigidbody>()->MovePosition(GetTransform().Position() + velocity * Time::PhysicsStep());
    }
};

TEST_F(PhysicsTest, FastBallCatchingUpWithARecedingKinematicBatReportsTheTouch) {
    // The sweep stops the ball at the bat's face each step, and the bat's next move opens the gap
    // again before the contact pass: the touch must still be reported, once.
    Object& bat = Make("bat", {0, 1, 0});
    bat.AddComponent<BoxCollider>().size = {3, 1, 0.2f};
    auto& batBody = bat.AddComponent<Rigidbody>();
    batBody.isKinematic = true;
    bat.AddComponent<KinematicMover>().velocity = {0, 0, -8};
    auto& batLog = bat.AddComponent<Recorder>();
    Object& ball = Ball("ball", {0, 1, 3});
    auto& rb = *ball.GetComponent<Rigidbody>();
    rb.useGravity = false;
    rb.collisionDetectionMode = CollisionDetectionMode::Continuous;
    rb.SetVelocity({0, 0, -25});
    Steps(20);
    auto& log = *ball.GetComponent<Recorder>();
    EXPECT_EQ(log.Count("enter:bat"), 1);
    EXPECT_EQ(batLog.Count("enter:ball"), 1);
    ASSERT_FALSE(log.lastEnter.contacts.empty());
    EXPECT_GT(log.lastEnter.contacts.front().normal.z, 0.9f);  // from the bat into the ball
    EXPECT_GT(ball.transform.Position().z, bat.transform.Position().z);  // never through it
}

TEST_F(PhysicsTest, DisabledColliderStopsCollidingAndComesBack) {
    Object& floor = StaticBox("floor", {0, 0, 0}, {2, 0.5f, 2});
    Object& ball = Ball("ball", {0, 1, 0});
    Steps(40);
    EXPECT_NEAR(ball.transform.Position().y, 0.5f, 0.03f);
    auto& log = *ball.GetComponent<Recorder>();
    ASSERT_EQ(log.Count("enter:floor"), 1);

    floor.GetComponent<BoxCollider>()->SetEnabled(false);
    Steps(15);
    EXPECT_LT(ball.transform.Position().y, 0.3f);
    // Leaving the world is silent: no exit for a collider switched off mid-contact.
    EXPECT_EQ(log.Count("exit:floor"), 0);

    // The ball's own collider off: it falls through a floor that is back.
    ball.transform.SetPosition({0, 1, 0});
    ball.GetComponent<Rigidbody>()->SetVelocity({0, 0, 0});
    floor.GetComponent<BoxCollider>()->SetEnabled(true);
    ball.GetComponent<SphereCollider>()->SetEnabled(false);
    Steps(30);
    EXPECT_LT(ball.transform.Position().y, 0.0f);
    EXPECT_EQ(log.Count("enter:floor"), 1);
}

TEST_F(PhysicsTest, ChildColliderReportsToItsObjectAndToTheBodyObject) {
    StaticBox("floor", {0, 0, 0}, {6, 0.5f, 6});
    Object& body = Make("body", {0, 2, 0});
    body.AddComponent<Rigidbody>();
    auto& bodyLog = body.AddComponent<Recorder>();
    Object& foot = Make("foot", {0, 1.5f, 0});
    foot.transform.SetParent(&body);
    foot.AddComponent<SphereCollider>().radius = 0.25f;
    auto& footLog = foot.AddComponent<Recorder>();
    Steps(60);
    EXPECT_EQ(bodyLog.log, std::vector<std::string>{"enter:floor"});
    EXPECT_EQ(footLog.log, std::vector<std::string>{"enter:floor"});
    EXPECT_EQ(footLog.lastEnter.collider->GetObject().Name(), "floor");
}

// Deactivates its own object on the first contact, as a border does with a ball.
struct DeactivateOnContact : Component {
    int calls = 0;
    void OnContactEnter(const Collision&) override {
        ++calls;
        GetObject().SetActive(false);
    }
};

TEST_F(PhysicsTest, HooksMayDeactivateAndDestroyDuringDispatch) {
    StaticBox("floor", {0, 0, 0}, {6, 0.5f, 2});
    Object& a = Ball("a", {-1, 1, 0});
    auto& stopper = a.AddComponent<DeactivateOnContact>();
    Object& b = Ball("b", {1, 1, 0});
    Steps(40);
    EXPECT_EQ(stopper.calls, 1);
    EXPECT_FALSE(a.ActiveInHierarchy());
    EXPECT_EQ(b.GetComponent<Recorder>()->Count("enter:floor"), 1);
    EXPECT_EQ(world.BodyCount(), 1);

    // Destroyed mid-contact: no exit is ever reported for it.
    Object& floorLogged = *engine.ActiveScene().FindByName("floor");
    auto& floorLog = floorLogged.AddComponent<Recorder>();
    Destroy(&b);
    Steps(5);
    EXPECT_EQ(floorLog.Count("exit:b"), 0);
    EXPECT_EQ(world.BodyCount(), 0);
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

// The touching pairs are kept in reused lists between steps: many pairs at once still report once
// each, in pair order, never again while they rest, and a collider leaving the world ends its pair
// silently.
TEST_F(PhysicsTest, ManyRestingPairsReportOnceInPairOrderAcrossSteps) {
    Object& ground = StaticBox("ground", {0, 0, 0}, {20, 1, 4});
    auto& groundLog = ground.AddComponent<Recorder>();
    std::vector<Object*> balls;
    for (int i = 0; i < 4; ++i) balls.push_back(&Ball("b" + std::to_string(i), {-6.0f + 4.0f * i, 2.0f, 0.0f}));
    auto logOf = [&](int i) -> Recorder& { return *balls[static_cast<size_t>(i)]->GetComponent<Recorder>(); };

    Steps(100);
    EXPECT_EQ(groundLog.log, (std::vector<std::string>{"enter:b0", "enter:b1", "enter:b2", "enter:b3"}));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(logOf(i).log, std::vector<std::string>{"enter:ground"}) << i;
        EXPECT_FALSE(logOf(i).lastEnter.contacts.empty()) << i;
    }
    Steps(50);
    EXPECT_EQ(groundLog.log.size(), 4u) << "resting pairs report nothing more";

    balls[1]->GetComponent<SphereCollider>()->SetEnabled(false);
    balls[2]->transform.SetPosition({2, 5, 0});
    Steps(2);
    EXPECT_EQ(groundLog.log.back(), "exit:b2");
    EXPECT_EQ(groundLog.Count("exit:b1"), 0) << "a collider leaving the world ends its pair silently";
    EXPECT_EQ(logOf(1).log.size(), 1u);

    balls[3]->transform.SetPosition({6, 5, 0});
    balls[0]->transform.SetPosition({-6, 5, 0});
    Steps(2);
    const std::vector<std::string> tail(groundLog.log.end() - 2, groundLog.log.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"exit:b0", "exit:b3"})) << "exits of one step in pair order";
    Steps(100);
    EXPECT_EQ(groundLog.Count("enter:b0"), 2);
    EXPECT_EQ(groundLog.Count("enter:b2"), 2);
    EXPECT_EQ(groundLog.Count("enter:b3"), 2);
    EXPECT_EQ(groundLog.Count("enter:b1"), 1);
    EXPECT_EQ(logOf(1).log.size(), 1u);
}

}  // namespace
}  // namespace physics_test
