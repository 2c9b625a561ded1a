#pragma once
// Draws the frame: the persistent and active scenes through Camera::Main() (sky, opaque meshes lit by
// a directional light, ambient and up to 8 point lights, fog, transparent meshes back to front,
// particles, trails), then the interface draw list, then the debug panels, then presents.
// Added by the app after the interface system, only when a window exists; the Window must outlive it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/RenderQueue.h"

namespace engine {

class Window;
struct UiDrawList;

// An RGBA8 picture read back from the frame, rows top-down. (Not the interface toolkit's Image.)
struct PixelBuffer {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    // The pixel at x, y from the top left as 0xRRGGBBAA.
    std::uint32_t At(int x, int y) const;
};

class GlBackend;

class Renderer : public FrameSystem {
public:
    explicit Renderer(Window& window);
    ~Renderer() override;

    // False when GL set-up failed (shaders, buffers); Error() says why and Render() does nothing.
    bool Ready() const;
    const std::string& Error() const { return error_; }

    // FrameSystem pass: DrawFrame, then Present.
    void Render() override;
    // Draws scene and interface into the off-screen frame (what ReadPixels and screenshots see).
    void DrawFrame();
    // Copies the frame to the window, draws the debug panels over it and swaps buffers.
    void Present();

    // Where the interface draw list comes from (the app wires the interface system in); the
    // function may return nullptr for "nothing this frame".
    void SetUiDrawListSource(std::function<const UiDrawList*()> source) { uiSource_ = std::move(source); }
    // A debug panel drawn with Dear ImGui each presented frame (inside the renderer's ImGui frame);
    // returns an id for RemoveDebugPanel.
    int AddDebugPanel(std::function<void()> panel);
    void RemoveDebugPanel(int id);

    // Draw calls issued by the last DrawFrame (sky, meshes, effects, interface).
    int LastDrawCalls() const { return lastDrawCalls_; }
    // Mesh renderers drawn by the last DrawFrame.
    int LastRenderedObjects() const { return queue_.renderedObjects; }

    // Off (the default): ReadPixels and screenshots show the drawn frame without the debug panels.
    // On: they show the frame as presented, panels included; every presented frame is then read
    // back from the window before its swap (a testers' option, it costs a read-back per frame).
    void SetCaptureDebugPanels(bool on) { captureDebugPanels_ = on; }
    bool CapturesDebugPanels() const { return captureDebugPanels_; }

    // The last drawn frame as RGBA8, top row first (empty when nothing was drawn yet).
    PixelBuffer ReadPixels() const;
    // Writes the last drawn frame as a PNG; false (and error) when it cannot.
    bool SaveScreenshot(const std::string& path, std::string* error = nullptr) const;

private:
    Window& window_;
    std::unique_ptr<GlBackend> gl_;
    std::string error_;
    RenderQueue queue_;
    std::function<const UiDrawList*()> uiSource_;
    struct Panel {
        int id;
        std::function<void()> draw;
    };
    std::vector<Panel> panels_;
    std::vector<Panel> drawingPanels_;  // the copy a frame walks, kept so a steady frame allocates nothing
    bool captureDebugPanels_ = false;
    PixelBuffer presented_;  // the last presented frame, panels included (captureDebugPanels_)
    int nextPanelId_ = 1;
    int lastDrawCalls_ = 0;
    bool drewFrame_ = false;
    bool imguiReady_ = false;
};

// Writes an image as a PNG; false (and error) when it cannot.
bool WritePng(const PixelBuffer& image, const std::string& path, std::string* error = nullptr);

}  // namespace engine
