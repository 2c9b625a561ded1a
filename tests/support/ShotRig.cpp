/*
 * Draws the engine's interface into a hidden window and hands back the pixels, also saving each
 * picture as a PNG. Attach connects the renderer and picks the output folder, and must succeed
 * before Shoot, which uses both. The free functions turn interface rectangles into screen points
 * and compare the pixels found there with expected colours.
 */
#include "tests/support/ShotRig.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/render/Window.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace testing_support {

ShotSize ShotSizeFromEnv() {
    ShotSize s;
    // "800x600" sets both numbers, "800" only the width; whatever is not parsed keeps its default.
    if (const char* v = std::getenv("BACKSWING_SHOT_SIZE")) std::sscanf(v, "%dx%d", &s.width, &s.height);
    return s;
}

std::string SizedName(const std::string& name, ShotSize size) {
    return name + "-" + std::to_string(size.width) + "x" + std::to_string(size.height);
}

engine::Window* ShotRig::SharedWindow(ShotSize size, std::string& error) {
    static std::string openError;
    // Opened once per process: the first caller's size holds for later calls, and a failed open is
    // not retried but reports the same error again.
    static std::unique_ptr<engine::Window> window = [size] {
        engine::WindowOptions options;
        options.width = size.width;
        options.height = size.height;
        options.hidden = true;
        return engine::Window::Open(options, openError);
    }();
    error = openError;
    return window.get();
}

::testing::AssertionResult ShotRig::Attach(engine::Engine& engine, engine::UiSystem& ui, engine::Window& window,
                                           const std::filesystem::path& tempFolder) {
    renderer_ = &engine.AddSystem<engine::Renderer>(window);
    if (!renderer_->Ready()) return ::testing::AssertionFailure() << "renderer: " << renderer_->Error();
    // The lambda holds a reference, so the UI system must outlive the renderer's use of it.
    renderer_->SetUiDrawListSource([&ui] { return &ui.DrawList(); });
    engine::InputControl::SetScreenSize(window.DrawableSize());
    if (const char* d = std::getenv("BACKSWING_SHOTS_DIR"))
        folder_ = d;
    else
        folder_ = tempFolder / "shots";
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (ec) return ::testing::AssertionFailure() << "cannot make " << folder_ << ": " << ec.message();
    return ::testing::AssertionSuccess();
}

engine::PixelBuffer ShotRig::Shoot(const std::string& fileName) {
    renderer_->DrawFrame();
    std::string error;
    // A failed save fails the test but does not stop it; the pixels are still read and returned.
    EXPECT_TRUE(renderer_->SaveScreenshot((folder_ / (fileName + ".png")).string(), &error)) << error;
    return renderer_->ReadPixels();
}

std::uint32_t PixelAt(const engine::PixelBuffer& image, engine::Vector2 screenPoint) {
    // Screen y runs down while image rows run up: at height 720, y 0 reads row 719. The point must
    // lie inside the image.
    return image.At(static_cast<int>(screenPoint.x), image.height - 1 - static_cast<int>(screenPoint.y));
}

engine::Vector2 PointIn(const engine::Object& uiObject, engine::Vector2 fraction) {
    const engine::UiRect r = uiObject.GetComponent<engine::RectTransform>()->ScreenRect();
    return {r.x + r.width * fraction.x, r.y + r.height * fraction.y};
}

engine::Vector2 CentreOf(const engine::Object& uiObject) {
    return uiObject.GetComponent<engine::RectTransform>()->ScreenRect().Center();
}

// Red is in the top byte and alpha in the lowest, which is ignored. Channels are rounded to 8
// bits, so 0.5 becomes 128, and a difference equal to the tolerance still passes.
bool Near(std::uint32_t rgba, const engine::Vector4& colour, int tolerance) {
    const int r = int(rgba >> 24) & 255, g = int(rgba >> 16) & 255, b = int(rgba >> 8) & 255;
    auto to8 = [](float v) { return static_cast<int>(v * 255.0f + 0.5f); };
    return std::abs(r - to8(colour.x)) <= tolerance && std::abs(g - to8(colour.y)) <= tolerance &&
           std::abs(b - to8(colour.z)) <= tolerance;
}

}  // namespace testing_support
