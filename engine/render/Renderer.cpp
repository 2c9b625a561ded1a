/*
 * Draws each frame in two stages. DrawFrame fills the backend's frame with sky, scene and
 * interface; Present then copies it to the window, adds the debug panels and swaps. The scene part
 * comes from the main camera, the render queue and RenderSettings. If the backend fails to start,
 * gl_ stays null and the frame methods return early. Pixels can be read back only after DrawFrame
 * has run once.
 */
#include "engine/render/Renderer.h"

#include <SDL.h>
#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/GlBackend.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Window.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

// Packs red into the highest byte and alpha into the lowest: (255, 128, 0, 255) becomes
// 0xFF8000FF. Positions outside the image give 0, which transparent black gives too.
std::uint32_t PixelBuffer::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    const std::uint8_t* p = &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

// A failed start does not throw. It leaves the reason in error_ and gl_ null, which Ready reports.
Renderer::Renderer(Window& window) : window_(window), gl_(std::make_unique<GlBackend>()) {
    SDL_GL_MakeCurrent(window_.Handle(), window_.GlContext());
    if (!gl_->Init(error_)) {
        Log::Error("Renderer could not start: " + error_);
        gl_.reset();
        return;
    }
    // The debug panels are optional: without ImGui's GL half the game still draws.
    imguiReady_ = ImGui::GetCurrentContext() != nullptr && ImGui_ImplOpenGL3_Init("#version 330 core");
    if (!imguiReady_) Log::Warning("Debug panels are unavailable: ImGui could not set up its GL drawing");
}

// Uses the window's handle and context, so the window must outlive the renderer.
Renderer::~Renderer() {
    // GL objects can only be freed with their context current.
    SDL_GL_MakeCurrent(window_.Handle(), window_.GlContext());
    // Runs only if the matching init succeeded.
    if (imguiReady_) ImGui_ImplOpenGL3_Shutdown();
    gl_.reset();
}

bool Renderer::Ready() const { return gl_ != nullptr; }

// Ids count upwards and are not reused, so an old id cannot remove a newer panel. Panels draw in
// the order they were added.
int Renderer::AddDebugPanel(std::function<void()> panel) {
    panels_.push_back(Panel{nextPanelId_, std::move(panel)});
    return nextPanelId_++;
}

// An unknown id changes nothing, and the remaining panels keep their order.
void Renderer::RemoveDebugPanel(int id) {
    panels_.erase(std::remove_if(panels_.begin(), panels_.end(), [&](const Panel& p) { return p.id == id; }),
                  panels_.end());
}

void Renderer::Render() {
    DrawFrame();
    Present();
}

void Renderer::DrawFrame() {
    if (!gl_) return;
    const Vector2 size = window_.DrawableSize();
    const int width = static_cast<int>(size.x), height = static_cast<int>(size.y);
    const float aspect = size.x / size.y;
    int calls = 0;

    Camera* camera = Camera::Main();
    Engine* engine = Engine::Current();
    if (!camera || !engine) {
        // Nothing to look through: a black frame, the interface still draws on top.
        queue_.Clear();
        gl_->BeginFrame(width, height, Vector4(0.0f, 0.0f, 0.0f, 1.0f));
    } else {
        const bool sky = camera->clearFlags == CameraClear::Sky;
        const bool gradient = sky && RenderSettings::skyMode == SkyMode::Gradient;
        // A gradient sky also clears to skyColor first; DrawSky then paints over it.
        const Vector4 clear = !sky ? camera->backgroundColor : RenderSettings::skyColor;
        gl_->BeginFrame(width, height, Vector4(Vector3(clear), 1.0f));

        const Transform& ct = camera->GetTransform();
        if (gradient) {
            // Half the view's height at distance 1, and times aspect half its width. A 60 degree
            // field of view gives about 0.577.
            const float tanY = std::tan(camera->FieldOfView() * kDeg2Rad * 0.5f);
            calls += gl_->DrawSky(SkyUniforms{ct.Forward(), ct.Right(), ct.Up(), Vector2(tanY * aspect, tanY),
                                              Vector3(RenderSettings::skyTopColor),
                                              Vector3(RenderSettings::skyHorizonColor),
                                              Vector3(RenderSettings::skyBottomColor)});
        }

        // The persistent scene comes first, so its directional light is preferred to one in the
        // active scene.
        queue_.Build(*camera, {&engine->PersistentScene(), &engine->ActiveScene()});
        FrameUniforms f;
        // Applied right to left: world to view, then view to clip space.
        f.viewProjection = camera->ProjectionMatrix(aspect) * camera->ViewMatrix();
        f.cameraPosition = ct.Position();
        f.ambient = Vector3(RenderSettings::ambientColor);
        f.lightDirection = queue_.lightDirection;
        // Build leaves an older direction in place when it finds no directional light; a black
        // colour cancels its effect.
        f.lightColor = queue_.hasDirectionalLight ? Vector3(queue_.lightColor) : Vector3(0.0f);
        f.pointLights = queue_.pointLights;
        f.fog = RenderSettings::fog;
        f.fogStart = RenderSettings::fogStartDistance;
        f.fogEnd = RenderSettings::fogEndDistance;
        f.fogColor = Vector3(RenderSettings::fogColor);

        // Opaque meshes go first because the transparent ones blend with what is already behind
        // them. Particles and trails follow, each as one list.
        calls += gl_->DrawMeshes(queue_.opaque, f, false);
        calls += gl_->DrawMeshes(queue_.transparent, f, true);
        calls += gl_->DrawEffects(queue_.particles, f, true);
        calls += gl_->DrawEffects(queue_.trails, f, false);
    }

    // Runs with or without a camera. The source may be unset, or return null when there is nothing
    // to draw.
    if (uiSource_)
        if (const UiDrawList* list = uiSource_()) calls += gl_->DrawUi(*list, width, height);

    lastDrawCalls_ = calls;
    drewFrame_ = true;
    // Cleans up on every 120th frame rather than on each one.
    if (Time::FrameCount() % 120 == 0) gl_->CollectGarbage();
}

// The frame is copied before the panels are drawn, so they appear on top of it in the window.
void Renderer::Present() {
    if (!gl_) return;
    const Vector2 size = window_.DrawableSize();
    gl_->BlitToWindow(static_cast<int>(size.x), static_cast<int>(size.y));
    // With no panels the whole ImGui frame is skipped, including its draw data.
    if (imguiReady_ && !panels_.empty()) {
        ImGui_ImplOpenGL3_NewFrame();
        ImGui_ImplSDL2_NewFrame();
        ImGui::NewFrame();
        // A panel may remove itself (or add another) while drawing: iterate over a copy, whose
        // buffer is kept between frames.
        drawingPanels_.assign(panels_.begin(), panels_.end());
        for (const Panel& p : drawingPanels_) p.draw();
        ImGui::Render();
        ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    }
    // Must come before the swap, after which the back buffer's contents are undefined.
    if (captureDebugPanels_) gl_->ReadWindow(static_cast<int>(size.x), static_cast<int>(size.y), presented_);
    window_.SwapBuffers();
}

// With panel capture on, returns the copy Present took, so the result dates from the last Present.
// Until one exists it falls back to the backend's frame. An empty buffer means nothing has been
// drawn.
PixelBuffer Renderer::ReadPixels() const {
    if (!gl_ || !drewFrame_) return {};
    if (captureDebugPanels_ && !presented_.rgba.empty()) return presented_;
    return gl_->Read();
}

// error may be null when the caller needs only the result.
bool Renderer::SaveScreenshot(const std::string& path, std::string* error) const {
    const PixelBuffer image = ReadPixels();
    if (image.rgba.empty()) {
        if (error) *error = "no frame has been drawn";
        return false;
    }
    return WritePng(image, path, error);
}

bool WritePng(const PixelBuffer& image, const std::string& path, std::string* error) {
    // The writer reads width * height * 4 bytes, so a shorter buffer is refused: a 2 by 2 image
    // needs 16. Widening to size_t first keeps the product from overflowing int.
    if (image.width <= 0 || image.height <= 0 || image.rgba.size() < size_t(image.width) * size_t(image.height) * 4) {
        if (error) *error = "the image is empty";
        return false;
    }
    // 4 is the channel count, and the last argument the bytes from one row to the next, with no
    // padding between rows.
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
        if (error) *error = "could not write " + path;
        return false;
    }
    return true;
}

}  // namespace engine
