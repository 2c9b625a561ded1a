/*
 * Builds a RenderQueue from hand-made scenes and checks what it gathers: mesh batches, effect
 * triangles and lights. The fixture holds an Engine, a camera at z = -10 and one queue; a test
 * adds objects, calls Build once and then reads the queue's public fields. Nothing is drawn and no
 * window is opened, so batch counts and order are compared directly. The layer test uses an engine
 * of its own for each case, and the last test calls PointLight alone.
 */
#include "engine/render/RenderQueue.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PointLight.h"
#include "engine/render/TrailRenderer.h"

namespace engine {
namespace {

class RenderQueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        camera = &engine.ActiveScene().CreateObject("Camera").AddComponent<Camera>();
        camera->GetTransform().SetPosition(Vector3(0.0f, 0.0f, -10.0f));
    }
    // Every part gets a Material of its own, so parts that end up in one batch do so without
    // sharing a material object. An alpha below 1 sends the part to the transparent list, and a
    // null scene means the active one.
    MeshRenderer& Add(std::shared_ptr<const Mesh> mesh, const Vector3& at, float alpha = 1.0f, Scene* scene = nullptr) {
        Object& o = (scene ? *scene : engine.ActiveScene()).CreateObject("Part");
        o.transform.SetPosition(at);
        return o.AddComponent<MeshRenderer>(std::move(mesh), std::make_shared<Material>(Vector4(1, 1, 1, alpha)));
    }
    void Build() { queue.Build(*camera, {&engine.PersistentScene(), &engine.ActiveScene()}); }

    Engine engine;
    Camera* camera = nullptr;
    RenderQueue queue;
};

TEST_F(RenderQueueTest, OpaqueRenderersBatchByMeshAcrossScenes) {
    // 200 boxes from two scenes and 100 spheres must give two batches, one for each mesh, and so
    // two draw calls for 300 objects.
    for (int i = 0; i < 100; ++i) Add(Mesh::Box(), Vector3(float(i), 0, 0));
    for (int i = 0; i < 100; ++i) Add(Mesh::Sphere(), Vector3(float(i), 1, 0));
    for (int i = 0; i < 100; ++i) Add(Mesh::Box(), Vector3(float(i), 2, 0), 1.0f, &engine.PersistentScene());
    Build();
    EXPECT_EQ(queue.renderedObjects, 300);
    ASSERT_EQ(queue.opaque.size(), 2u);
    size_t instances = 0;
    for (const MeshBatch& b : queue.opaque) instances += b.instances.size();
    EXPECT_EQ(instances, 300u);
    EXPECT_EQ(queue.SceneDrawCalls(), 2);
}

TEST_F(RenderQueueTest, MirroredObjectsGetTheirOwnBatch) {
    Add(Mesh::Box(), Vector3(0.0f));
    // One negative scale axis turns the triangle winding around, so this box cannot share face
    // culling state with the plain one although the mesh is the same.
    Add(Mesh::Box(), Vector3(1.0f)).GetTransform().SetLocalScale(Vector3(-1.0f, 1.0f, 1.0f));
    Build();
    ASSERT_EQ(queue.opaque.size(), 2u);
    EXPECT_NE(queue.opaque[0].mirrored, queue.opaque[1].mirrored);
}

TEST_F(RenderQueueTest, TransparentOnesGoBackToFrontAndNeighboursMerge) {
    // From the camera at z = -10 the distances are 15, 30, 20 and 21. Sorted far to near, the
    // spheres are neighbours and merge, while the two boxes have them in between and must stay
    // apart to keep the blending order.
    Add(Mesh::Box(), Vector3(0, 0, 5), 0.5f);
    Add(Mesh::Box(), Vector3(0, 0, 20), 0.5f);
    Add(Mesh::Sphere(), Vector3(0, 0, 10), 0.5f);
    Add(Mesh::Sphere(), Vector3(0, 0, 11), 0.5f);
    Build();
    EXPECT_TRUE(queue.opaque.empty());
    ASSERT_EQ(queue.transparent.size(), 3u);  // box at 20, spheres at 11 and 10 together, box at 5
    EXPECT_EQ(queue.transparent[0].mesh, Mesh::Box());
    EXPECT_EQ(queue.transparent[1].mesh, Mesh::Sphere());
    ASSERT_EQ(queue.transparent[1].instances.size(), 2u);
    EXPECT_FLOAT_EQ(queue.transparent[1].instances[0].model[3].z, 11.0f);
    EXPECT_FLOAT_EQ(queue.transparent[2].instances[0].model[3].z, 5.0f);
}

TEST_F(RenderQueueTest, EffectsBecomeTrianglesAndLightsAreCollected) {
    auto& ps = engine.ActiveScene().CreateObject("Fx").AddComponent<ParticleSystem>();
    ps.startLifetime = 10.0f;
    ps.Emit(4);
    auto& trail = engine.ActiveScene().CreateObject("Trail").AddComponent<TrailRenderer>();
    trail.minVertexDistance = 0.1f;
    for (int i = 0; i < 3; ++i) {
        trail.GetTransform().SetPosition(Vector3(float(i), 0.0f, 0.0f));
        // Advance is called by hand, as no engine frame runs here. The points lie 1 apart, beyond
        // the 0.1 minimum, so each step lays one, and the head rests on the last of them without
        // adding a segment.
        trail.Advance(0.01f);
    }
    auto& sun = engine.ActiveScene().CreateObject("Sun").AddComponent<DirectionalLight>();
    sun.GetTransform().LookAt(Vector3(0.0f, -1.0f, 0.0f));
    sun.intensity = 0.5f;
    // Torches stand at z = 0 to 27, listed nearest first and cut at kMaxPointLights. This check
    // needs that limit to be ten or less.
    for (int i = 0; i < 10; ++i) {
        auto& l = engine.ActiveScene().CreateObject("Torch").AddComponent<PointLight>();
        l.GetTransform().SetPosition(Vector3(0.0f, 0.0f, float(i * 3)));
    }
    Build();
    EXPECT_EQ(queue.particles.size(), 4u * 6u);
    EXPECT_EQ(queue.trails.size(), 2u * 6u) << "three points, two segments";
    EXPECT_TRUE(queue.hasDirectionalLight);
    EXPECT_NEAR(queue.lightDirection.y, -1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(queue.lightColor.r, sun.color.r * 0.5f);
    ASSERT_EQ(queue.pointLights.size(), size_t(kMaxPointLights));
    EXPECT_FLOAT_EQ(queue.pointLights.front().position.z, 0.0f) << "nearest the camera first";
    // One call for all particles and one for all trails; lights add none.
    EXPECT_EQ(queue.SceneDrawCalls(), 2);
}

// What a camera's mask leaves out is left out whole: renderers, effects and lights. The hidden
// layer is out of every camera's default mask.
TEST_F(RenderQueueTest, ObjectsOnLayersOutsideTheCamerasMaskAreLeftOut) {
    struct Case {
        const char* name;
        int layer;
        // Bit n admits layer n, so 1u << 5 admits layer 5 alone.
        unsigned mask;
        bool seen;
    };
    const Case cases[] = {
        {"layer 0, default mask", 0, Camera::kDefaultCullingMask, true},
        {"layer 9, default mask", 9, Camera::kDefaultCullingMask, true},
        {"hidden layer, default mask", Camera::kHiddenLayer, Camera::kDefaultCullingMask, false},
        {"hidden layer, a mask that asks for it", Camera::kHiddenLayer, ~0u, true},
        {"layer 5, a mask without it", 5, ~(1u << 5), false},
        {"layer 5, a mask of layer 5 alone", 5, 1u << 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine fresh;
        Camera& cam = fresh.ActiveScene().CreateObject("Camera").AddComponent<Camera>();
        cam.GetTransform().SetPosition(Vector3(0.0f, 0.0f, -10.0f));
        cam.cullingMask = c.mask;
        Object& thing = fresh.ActiveScene().CreateObject("Thing");
        thing.SetLayer(c.layer);
        thing.AddComponent<MeshRenderer>(Mesh::Box(), std::make_shared<Material>(Vector4(1.0f)));
        thing.AddComponent<PointLight>();
        thing.AddComponent<DirectionalLight>();
        auto& ps = thing.AddComponent<ParticleSystem>();
        ps.startLifetime = 10.0f;
        ps.Emit(3);
        auto& trail = thing.AddComponent<TrailRenderer>();
        trail.minVertexDistance = 0.1f;
        for (int i = 0; i < 3; ++i) {
            thing.transform.SetPosition(Vector3(float(i), 0.0f, 0.0f));
            trail.Advance(0.01f);
        }
        RenderQueue q;
        q.Build(cam, {&fresh.PersistentScene(), &fresh.ActiveScene()});
        // Only the mesh renderer counts here, so the expected number is 1 although the same object
        // also carries particles and a trail.
        EXPECT_EQ(q.renderedObjects, c.seen ? 1 : 0);
        EXPECT_EQ(q.opaque.empty(), !c.seen);
        EXPECT_EQ(q.particles.empty(), !c.seen);
        EXPECT_EQ(q.trails.empty(), !c.seen);
        EXPECT_EQ(q.pointLights.empty(), !c.seen);
        EXPECT_EQ(q.hasDirectionalLight, c.seen);
    }
}

TEST(PointLightTest, FalloffReachesZeroAtTheRange) {
    PointLight l;
    l.range = 4.0f;
    EXPECT_FLOAT_EQ(l.Attenuation(0.0f), 1.0f);
    // Only a falling value is required between the ends, so the shape of the curve may change
    // without breaking this.
    EXPECT_GT(l.Attenuation(2.0f), l.Attenuation(3.0f));
    EXPECT_FLOAT_EQ(l.Attenuation(4.0f), 0.0f);
    EXPECT_FLOAT_EQ(l.Attenuation(9.0f), 0.0f);
}

}  // namespace
}  // namespace engine
