#include <gtest/gtest.h>

#include "engine/ui/ScreenRaycast.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"

using namespace engine;

namespace {

// A camera at the origin looking along +z, and two boxes ahead of it: one straight ahead at
// z = 10 on layer 3, one up and to the right at z = 20 on layer 0.
class ScreenRaycastTest : public ::testing::Test {
protected:
    ScreenRaycastTest() {
        InputControl::Reset();
        InputControl::SetScreenSize({540.0f, 960.0f});
        Object& cam = e.ActiveScene().CreateObject("camera");
        cam.SetTag("MainCamera");
        camera = &cam.AddComponent<Camera>();
        Object& ahead = e.ActiveScene().CreateObject("ahead");
        ahead.transform.SetPosition({0.0f, 0.0f, 10.0f});
        ahead.SetLayer(3);
        ahead.AddComponent<BoxCollider>().size = {2.0f, 2.0f, 2.0f};
        Object& offAxis = e.ActiveScene().CreateObject("offAxis");
        offAxis.transform.SetPosition({4.0f, 4.0f, 20.0f});
        offAxis.AddComponent<BoxCollider>().size = {2.0f, 2.0f, 2.0f};
        e.RunFrames(2);
    }

    Engine e;
    PhysicsWorld& world = e.AddSystem<PhysicsWorld>();
    Camera* camera = nullptr;
};

}  // namespace

TEST_F(ScreenRaycastTest, TheScreenCentreHitsWhatIsStraightAhead) {
    RaycastHit hit;
    ASSERT_TRUE(ScreenRaycast({270.0f, 480.0f}, 100.0f, -1, hit));
    ASSERT_NE(hit.object, nullptr);
    EXPECT_EQ(hit.object->Name(), "ahead");
    // The ray starts on the near plane; the box's near face is 9 units in front of the camera.
    EXPECT_NEAR(hit.distance, 9.0f - camera->nearClipPlane, 0.05f);
    EXPECT_NEAR(hit.point.z, 9.0f, 0.05f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
}

TEST_F(ScreenRaycastTest, APointOverTheOtherBoxHitsIt) {
    const Vector3 screen = camera->WorldToScreenPoint({4.0f, 4.0f, 19.0f});
    RaycastHit hit;
    ASSERT_TRUE(ScreenRaycast({screen.x, screen.y}, 100.0f, -1, hit));
    EXPECT_EQ(hit.object->Name(), "offAxis");
}

TEST_F(ScreenRaycastTest, LayerMaskAndDistanceLimitTheHits) {
    RaycastHit hit;
    hit.distance = -1.0f;
    EXPECT_FALSE(ScreenRaycast({270.0f, 480.0f}, 100.0f, ~(1 << 3), hit)) << "layer 3 masked out";
    EXPECT_FALSE(ScreenRaycast({270.0f, 480.0f}, 5.0f, -1, hit)) << "too short to reach";
    EXPECT_FLOAT_EQ(hit.distance, -1.0f) << "a miss leaves the hit alone";
    EXPECT_FALSE(ScreenRaycast({5.0f, 5.0f}, 100.0f, -1, hit)) << "nothing in the corner";
}

TEST(ScreenRaycastWithoutScene, NoCameraOrNoWorldIsAMiss) {
    Engine e;
    RaycastHit hit;
    EXPECT_FALSE(ScreenRaycast({10.0f, 10.0f}, 100.0f, -1, hit));
    e.AddSystem<PhysicsWorld>();
    EXPECT_FALSE(ScreenRaycast({10.0f, 10.0f}, 100.0f, -1, hit)) << "no camera";
}
