/*
 * Checks the camera's conversions between world, viewport and screen points and rays, by going out
 * and back and by comparing with plain trigonometry. Viewport x and y run from 0 to 1 across the
 * picture and z is the distance along the view direction; screen points scale x and y by the
 * screen size. That size is shared input state and not a camera setting, so the fixture sets it
 * around each test. The final test covers which camera counts as the main one.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

namespace engine {
namespace {

// The tolerance applies to each axis and not to the distance between the points, so a failure
// shows which axis is off.
void ExpectNear(const Vector3& a, const Vector3& b, float tolerance, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override { InputControl::SetScreenSize(Vector2(540.0f, 960.0f)); }
    // One test changes the size to 1000 by 500, and it would stay that way for later tests in the
    // process.
    void TearDown() override { InputControl::SetScreenSize(Vector2(540.0f, 960.0f)); }

    // Cameras are made on request and not in SetUp, because the test of Main starts from a scene
    // without one.
    Camera& MakeCamera(const std::string& name = "Camera") {
        return engine.ActiveScene().CreateObject(name).AddComponent<Camera>();
    }
    Engine engine;
};

struct Pose {
    const char* name;
    Vector3 position;
    Vector3 euler;
    float fov;
};

// The angles are in degrees. Together the poses cover no rotation, pitch both ways, yaw beyond
// 180, roll, and narrow and wide fields of view, so a mistake in the rotation order or a sign
// cannot hide behind a simple pose.
const Pose kPoses[] = {
    {"identity", {0, 0, 0}, {0, 0, 0}, 60},
    {"game camera", {0, 12, -9}, {40, 0, 0}, 75},
    {"fever zoom", {1.5f, 8, -6}, {35, 10, 0}, 67},
    {"counter zoom, rolled", {-3, 2, 4}, {10, 200, 15}, 60},
    {"narrow", {0, 1, 0}, {0, 90, 0}, 20},
    {"wide", {2, 3, -1}, {-20, 315, 0}, 120},
};

TEST_F(CameraTest, WorldViewportWorldRoundTripsAtSeveralPoses) {
    Camera& cam = MakeCamera();
    // The centre, two opposite corners and an off-centre point, each at a different depth, so that
    // a wrong scale by distance also shows up.
    const Vector3 viewportPoints[] = {{0.5f, 0.5f, 10.0f}, {0.0f, 0.0f, 3.0f}, {1.0f, 1.0f, 50.0f}, {0.25f, 0.8f, 7.5f}};
    for (const Pose& pose : kPoses) {
        cam.GetTransform().SetPosition(pose.position);
        cam.GetTransform().SetEulerAnglesWorld(pose.euler);
        cam.SetFieldOfView(pose.fov);
        for (const Vector3& vp : viewportPoints) {
            const Vector3 world = cam.ViewportToWorldPoint(vp);
            ExpectNear(cam.WorldToViewportPoint(world), vp, 1e-3f, pose.name);
            // z is the distance along the view direction.
            EXPECT_NEAR(Dot(world - pose.position, cam.GetTransform().Forward()), vp.z, 1e-3f) << pose.name;
        }
    }
}

TEST_F(CameraTest, ViewportEdgesMatchTheFieldOfView) {
    Camera& cam = MakeCamera();
    for (float fov : {30.0f, 60.0f, 75.0f, 100.0f}) {
        cam.SetFieldOfView(fov);
        // A point at the top edge of the view sits tan(fov/2) * distance above the axis.
        const float h = std::tan(fov * 0.5f * kDeg2Rad) * 10.0f;
        ExpectNear(cam.WorldToViewportPoint(Vector3(0.0f, h, 10.0f)), Vector3(0.5f, 1.0f, 10.0f), 1e-4f, "top");
        // The field of view is vertical, so the half width comes from the half height and the
        // aspect of 0.5625. At 60 degrees and distance 10, h is about 5.77 and w about 3.25.
        const float w = h * (540.0f / 960.0f);
        ExpectNear(cam.WorldToViewportPoint(Vector3(w, 0.0f, 10.0f)), Vector3(1.0f, 0.5f, 10.0f), 1e-4f, "right");
        // Left of the camera is +x to the left of the picture: -x maps below 0.5.
        EXPECT_LT(cam.WorldToViewportPoint(Vector3(-1.0f, 0.0f, 10.0f)).x, 0.5f);
    }
}

TEST_F(CameraTest, ScreenPointsUseTheScreenSize) {
    Camera& cam = MakeCamera();
    cam.GetTransform().SetPosition(Vector3(0.0f, 5.0f, -10.0f));
    cam.GetTransform().LookAt(Vector3(0.0f));
    // The camera looks straight at this point, so it lands in the middle of the 540 by 960 screen.
    // Its depth is the full distance, the root of 25 + 100, about 11.18.
    const Vector3 screen = cam.WorldToScreenPoint(Vector3(0.0f));
    EXPECT_NEAR(screen.x, 270.0f, 1e-2f);
    EXPECT_NEAR(screen.y, 480.0f, 1e-2f);
    EXPECT_NEAR(screen.z, std::sqrt(125.0f), 1e-3f);
    ExpectNear(cam.ScreenToWorldPoint(screen), Vector3(0.0f), 1e-3f, "back to the world");
    // A behind-the-camera point reports a negative distance.
    EXPECT_LT(cam.WorldToViewportPoint(Vector3(0.0f, 10.0f, -20.0f)).z, 0.0f);
}

TEST_F(CameraTest, ScreenPointToRayPassesThroughTheProjectedPoint) {
    Camera& cam = MakeCamera();
    const Vector3 targets[] = {{0, 0, 0}, {2, 1, 5}, {-3, 0.5f, 12}};
    for (const Pose& pose : kPoses) {
        cam.GetTransform().SetPosition(pose.position);
        cam.GetTransform().SetEulerAnglesWorld(pose.euler);
        cam.SetFieldOfView(pose.fov);
        for (const Vector3& target : targets) {
            const Vector3 screen = cam.WorldToScreenPoint(target);
            if (screen.z <= cam.nearClipPlane) continue;  // behind this pose
            // Only x and y go in, so the depth of the target is lost and has to be recovered
            // below.
            const Ray ray = cam.ScreenPointToRay(Vector2(screen.x, screen.y));
            EXPECT_NEAR(Magnitude(ray.direction), 1.0f, 1e-4f);
            // The ray starts on the near plane and reaches the target at its distance.
            EXPECT_NEAR(Dot(ray.origin - pose.position, cam.GetTransform().Forward()), cam.nearClipPlane, 1e-3f);
            // The direction has length 1, so this dot product is the distance along the ray to the
            // point nearest the target. That point equals the target only if the ray really passes
            // through it.
            const float along = Dot(target - ray.origin, ray.direction);
            ExpectNear(ray.GetPoint(along), target, 2e-3f, pose.name);
        }
    }
}

TEST_F(CameraTest, AspectFollowsTheScreen) {
    Camera& cam = MakeCamera();
    InputControl::SetScreenSize(Vector2(1000.0f, 500.0f));
    EXPECT_FLOAT_EQ(cam.Aspect(), 2.0f);
    // No field of view is set here, so this relies on a default of 60 degrees: tan(30) times the
    // aspect of 2 times the distance of 10, about 11.55, is the right edge.
    const float w = std::tan(30.0f * kDeg2Rad) * 2.0f * 10.0f;
    EXPECT_NEAR(cam.WorldToViewportPoint(Vector3(w, 0.0f, 10.0f)).x, 1.0f, 1e-4f);
}

TEST_F(CameraTest, FieldOfViewStaysInARange) {
    Camera& cam = MakeCamera();
    cam.SetFieldOfView(75.0f);
    EXPECT_FLOAT_EQ(cam.FieldOfView(), 75.0f);
    // The tangent of half the angle is 0 at 0 degrees and has no finite value at 180, so both ends
    // must stay out of reach. The test fixes the bounds but not the exact lower limit.
    cam.SetFieldOfView(0.0f);
    EXPECT_GT(cam.FieldOfView(), 0.0f);
    cam.SetFieldOfView(500.0f);
    EXPECT_LE(cam.FieldOfView(), 179.0f);
}

TEST_F(CameraTest, MainPrefersTheTaggedActiveCamera) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera& first = MakeCamera("First");
    EXPECT_EQ(Camera::Main(), &first) << "untagged cameras stand in when none is tagged";
    // Made after the first camera, so picking it shows that the tag counts for more than the order
    // of creation.
    Camera& tagged = MakeCamera("Tagged");
    tagged.GetObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), &tagged);
    // Deactivating the object takes its camera out of the choice even though it keeps the tag.
    tagged.GetObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), &first);
    // Disabling the component excludes a camera just as an inactive object does, and with both
    // excluded Main returns null.
    first.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}

}  // namespace
}  // namespace engine
