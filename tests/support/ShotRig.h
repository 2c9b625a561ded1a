#pragma once
// What every screenshot suite needs beside its own scene: one hidden offscreen window per test
// program, a renderer on the test's engine that draws the scene and its interface, the folder the
// pictures go to, and reads of the saved picture's colours where an interface object is.
//
//   engine::Window* window = testing_support::ShotRig::SharedWindow(testing_support::ShotSizeFromEnv(), error);
//   if (!window) GTEST_SKIP() << "no GL context under this video driver: " << error;
//   ... build the fixture's engine and its UiSystem ...
//   ASSERT_TRUE(rig.Attach(*engine, ui, *window, dir.Path()));
//   const engine::PixelBuffer image = rig.Shoot(testing_support::SizedName("main", size));
//   EXPECT_TRUE(testing_support::Near(testing_support::PixelAt(image, testing_support::CentreOf(button)), colour, 40));
//
// Pictures go to BACKSWING_SHOTS_DIR when it is set (to look at them), else to a "shots" folder
// in the test's temporary folder. See docs/qa.md, "Screenshot suites".
#include <cstdint>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/math/Math.h"
#include "engine/render/Renderer.h"

namespace engine {
class Engine;
class Object;
class UiSystem;
class Window;
}  // namespace engine

namespace testing_support {

struct ShotSize {
    int width = 540;
    int height = 960;
};

// BACKSWING_SHOT_SIZE (e.g. 1080x1920) when it is set, else 540x960.
ShotSize ShotSizeFromEnv();
// "name-540x960": the file name of a picture taken at that size, without its extension.
std::string SizedName(const std::string& name, ShotSize size);

class ShotRig {
public:
    // The program's one hidden window, opened at the first call with that call's size (a GL context
    // per test would be slow); nullptr, with the reason in error, when no GL context can be had.
    static engine::Window* SharedWindow(ShotSize size, std::string& error);

    // Puts a renderer on the engine that draws the scene and ui's list into the window, makes the
    // pointer's screen the window's drawable, and makes the picture folder (BACKSWING_SHOTS_DIR,
    // else tempFolder/shots). Fails with the renderer's error when it cannot draw.
    ::testing::AssertionResult Attach(engine::Engine& engine, engine::UiSystem& ui, engine::Window& window,
                                      const std::filesystem::path& tempFolder);
    // Draws the frame, writes it as Folder()/fileName.png (a failed write fails the test) and
    // returns its pixels.
    engine::PixelBuffer Shoot(const std::string& fileName);

    engine::Renderer& Renderer() const { return *renderer_; }
    const std::filesystem::path& Folder() const { return folder_; }

private:
    engine::Renderer* renderer_ = nullptr;
    std::filesystem::path folder_;
};

// The colour at a point of the screen in interface pixels (from the bottom left, as ScreenRect
// gives them) of a picture whose rows come top-down, as 0xRRGGBBAA.
std::uint32_t PixelAt(const engine::PixelBuffer& image, engine::Vector2 screenPoint);
// A point of an interface object's screen rectangle at a fraction of its size (0,0 bottom left).
engine::Vector2 PointIn(const engine::Object& uiObject, engine::Vector2 fraction);
// The centre of an interface object's screen rectangle.
engine::Vector2 CentreOf(const engine::Object& uiObject);
// Whether a pixel's red, green and blue are each within tolerance (0..255) of a colour's.
bool Near(std::uint32_t rgba, const engine::Vector4& colour, int tolerance);

}  // namespace testing_support
