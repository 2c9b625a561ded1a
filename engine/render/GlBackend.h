#pragma once
// The renderer's only contact with OpenGL: programs, mesh and texture caches, the off-screen frame
// and the draw calls. Needs a current GL 3.3 core (or GLES 3.0) context. Internal to engine/render.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/RendererShaders.h"

namespace engine {

struct UiDrawList;
struct UiTexture;
struct PixelBuffer;

// Everything the shaders need that is the same for the whole frame.
struct FrameUniforms {
    Matrix4 viewProjection{1.0f};
    Vector3 cameraPosition{0.0f};
    Vector3 ambient{0.0f};
    Vector3 lightDirection{0.0f, -1.0f, 0.0f};
    Vector3 lightColor{0.0f};
    std::vector<QueuedPointLight> pointLights;
    bool fog = false;
    float fogStart = 0.0f;
    float fogEnd = 1.0f;
    Vector3 fogColor{0.0f};
};

struct SkyUniforms {
    Vector3 forward, right, up;
    Vector2 tanHalf;
    Vector3 top, horizon, bottom;
};

class GlBackend {
public:
    GlBackend() = default;
    ~GlBackend();
    GlBackend(const GlBackend&) = delete;
    GlBackend& operator=(const GlBackend&) = delete;

    // Compiles the programs and makes the buffers; false with a reason on failure.
    bool Init(std::string& error);
    // Compiles and links every program in a dialect and throws them away (tests check the GLES
    // sources on a desktop context that accepts them).
    static bool CheckShaders(shaders::Dialect dialect, std::string& error);

    // Binds the off-screen frame at this size (re-made when the size changes) and clears it.
    void BeginFrame(int width, int height, const Vector4& clearColor);
    // Each returns the number of draw calls it issued.
    int DrawSky(const SkyUniforms& sky);
    int DrawMeshes(const std::vector<MeshBatch>& batches, const FrameUniforms& frame, bool transparent);
    int DrawEffects(const std::vector<EffectVertex>& triangles, const FrameUniforms& frame, bool round);
    int DrawUi(const UiDrawList& list, int width, int height);
    // Copies the off-screen frame to the window's framebuffer (left bound for the debug panels).
    void BlitToWindow(int width, int height);
    // The off-screen frame, top row first.
    PixelBuffer Read() const;
    // The window's back buffer (before the swap) as RGBA8 top-down into out, reusing its buffer.
    void ReadWindow(int width, int height, PixelBuffer& out);
    // Frees GPU copies of meshes and textures nobody holds any more.
    void CollectGarbage();

private:
    std::vector<std::uint8_t> windowScratch_;  // ReadWindow's bottom-up rows
    struct GpuMesh {
        std::weak_ptr<const Mesh> source;
        std::uint64_t version = 0;
        unsigned vao = 0, vbo = 0, ibo = 0;
        int indexCount = 0;
    };
    struct GpuTexture {
        std::weak_ptr<const UiTexture> source;
        std::uint64_t version = 0;
        unsigned id = 0;
    };
    GpuMesh* Upload(const std::shared_ptr<const Mesh>& mesh);
    unsigned Texture(const std::shared_ptr<const UiTexture>& texture);
    void SetFrameUniforms(unsigned program, const FrameUniforms& frame);
    void ReleaseMesh(GpuMesh& m);
    void ResizeTarget(int width, int height);

    unsigned meshProgram_ = 0, effectProgram_ = 0, skyProgram_ = 0, uiProgram_ = 0;
    unsigned instanceVbo_ = 0;
    unsigned effectVao_ = 0, effectVbo_ = 0;
    unsigned skyVao_ = 0, skyVbo_ = 0;
    unsigned uiVao_ = 0, uiVbo_ = 0, uiIbo_ = 0;
    unsigned whiteTexture_ = 0;
    unsigned fbo_ = 0, colorRb_ = 0, depthRb_ = 0;
    int targetWidth_ = 0, targetHeight_ = 0;
    std::map<const Mesh*, GpuMesh> meshes_;
    std::map<const UiTexture*, GpuTexture> textures_;
    bool initialized_ = false;
};

}  // namespace engine
