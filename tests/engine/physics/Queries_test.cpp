/*
 * Casts rays into a fixed scene and checks which collider is reported, where, and in what order.
 * The fixture lines up a trigger, a near box and a far box along z, with a ball off to the side,
 * and each test queries the world from there. No physics step runs first, so the queries must see
 * colliders as soon as they are set up.
 */
#include "PhysicsFixture.h"

namespace physics_test {
namespace {

class RaycastTest : public PhysicsTest {
  protected:
    void SetUp() override {
        StaticBox("near", {0, 0, 5}, {2, 2, 1}).SetLayer(3);
        StaticBox("far", {0, 0, 10}, {2, 2, 1}).SetLayer(4);
        StaticBox("zone", {0, 0, 2}, {2, 2, 1}, true).SetLayer(3);
        Ball("mover", {3, 0, 5}).GetComponent<Rigidbody>()->useGravity = false;
    }
};

TEST_F(RaycastTest, HitsNearestColliderWithPointNormalAndDistance) {
    RaycastHit hit;
    // The trigger in front, with its face at z = 1.5, is skipped by default. The near box is
    // centred at 5 and 1 deep, so its face is at 4.5.
    ASSERT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, kAllLayers, hit));
    EXPECT_EQ(hit.object->Name(), "near");
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    EXPECT_EQ(hit.collider, hit.object->GetComponent<BoxCollider>());
    EXPECT_EQ(hit.rigidbody, nullptr);
}

TEST_F(RaycastTest, RespectsLayerMaskDistanceAndTriggers) {
    struct Case {
        const char* name;
        unsigned mask;
        float maxDistance;
        bool triggers;
        const char* expected;  // nullptr: no hit
    };
    const Case cases[] = {
        {"all layers", kAllLayers, 100.0f, false, "near"},
        {"skip layer 3", ~(1u << 3), 100.0f, false, "far"},
        {"only layer 4", 1u << 4, 100.0f, false, "far"},
        {"no layer", 0u, 100.0f, false, nullptr},
        {"too short", kAllLayers, 4.0f, false, nullptr},
        {"with triggers", kAllLayers, 100.0f, true, "zone"},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        // The direction has length 2, yet maxDistance counts world units: 4 must fall short of the
        // face at 4.5, while an unscaled direction would reach 8.
        const bool got = world.Raycast({0, 0, 0}, {0, 0, 2}, c.maxDistance, c.mask, hit, c.triggers);
        if (!c.expected) {
            EXPECT_FALSE(got) << c.name;
        } else {
            ASSERT_TRUE(got) << c.name;
            EXPECT_EQ(hit.object->Name(), c.expected) << c.name;
        }
    }
}

TEST_F(RaycastTest, RaycastAllListsHitsNearestFirstAndSeesBodies) {
    const auto hits = world.RaycastAll({0, 0, 0}, {0, 0, 1}, 100.0f, kAllLayers, true);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].object->Name(), "zone");
    EXPECT_EQ(hits[1].object->Name(), "near");
    EXPECT_EQ(hits[2].object->Name(), "far");

    RaycastHit hit;
    // The ball's centre is at y = 0 and its radius is 0.25, so a ray down from 5 meets it after
    // 4.75.
    ASSERT_TRUE(world.Raycast({3, 5, 5}, {0, -1, 0}, 10.0f, kAllLayers, hit));
    EXPECT_EQ(hit.object->Name(), "mover");
    EXPECT_NE(hit.rigidbody, nullptr);
    EXPECT_NEAR(hit.distance, 4.75f, 1e-3f);
}

TEST_F(RaycastTest, DegenerateRaysHitNothing) {
    RaycastHit hit;
    EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 0}, 100.0f, kAllLayers, hit));
    EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 1}, 0.0f, kAllLayers, hit));
    EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 1}, -5.0f, kAllLayers, hit));
    EXPECT_EQ(hit.collider, nullptr);
}

}  // namespace
}  // namespace physics_test
