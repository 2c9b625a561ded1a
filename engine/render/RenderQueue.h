#pragma once
// What one frame draws, gathered from the scenes without touching GL: opaque mesh batches (one
// instanced draw per mesh), transparent ones back to front, particles and trails as camera-facing
// geometry, and the lights. Keeping this GL-free lets tests check batching and sorting headless.
#include <memory>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Mesh.h"

namespace engine {

class Camera;
class Scene;

struct MeshInstance {
    Matrix4 model;
    Vector4 color;
    Vector4 emission;
};

struct MeshBatch {
    std::shared_ptr<const Mesh> mesh;
    // Negatively scaled (mirrored) objects wind the other way round and are drawn apart.
    bool mirrored = false;
    std::vector<MeshInstance> instances;
};

// A vertex of particles, trails and the sky: position, texture coordinate, colour.
struct EffectVertex {
    Vector3 position;
    Vector2 uv;
    Vector4 color;
};

struct QueuedPointLight {
    Vector3 position;
    float range;
    Vector4 color;  // times intensity
};

inline constexpr int kMaxPointLights = 8;

class RenderQueue {
public:
    // Gathers everything live in the scenes, as seen from the camera (no frustum culling: the
    // game's scenes are small and mostly in view). Objects on layers outside the camera's
    // cullingMask are left out: renderers, effects and lights alike.
    void Build(const Camera& camera, const std::vector<Scene*>& scenes);
    void Clear();

    std::vector<MeshBatch> opaque;
    // Back to front; neighbours with the same mesh share a batch, so order is kept.
    std::vector<MeshBatch> transparent;
    // Triangles (three vertices each), back to front.
    std::vector<EffectVertex> particles;
    std::vector<EffectVertex> trails;

    bool hasDirectionalLight = false;
    Vector3 lightDirection{0.0f, -1.0f, 0.0f};  // travel direction, world
    Vector4 lightColor{0.0f};                   // times intensity
    // The kMaxPointLights lights nearest the camera.
    std::vector<QueuedPointLight> pointLights;

    // Mesh renderers gathered (before batching).
    int renderedObjects = 0;
    // Draw calls the scene part of the frame needs: one per batch, one for particles, one for trails.
    int SceneDrawCalls() const;
};

}  // namespace engine
