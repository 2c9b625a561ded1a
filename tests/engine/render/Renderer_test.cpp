// Draws through a real GL context on SDL's offscreen driver and reads the pixels back.
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <epoxy/gl.h>
#include <imgui.h>

#include <fstream>

#include "engine/core/AppEvents.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/GlBackend.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Window.h"
#include "engine/ui/UiDrawList.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

// Pixels are packed with red in the top byte, then green, blue and alpha, so 0x0000FFFF is opaque
// blue. Alpha is not compared. The tolerance applies to each channel separately and leaves room
// for rounding in the shader and the framebuffer.
bool Near(std::uint32_t rgba, int r, int g, int b, int tolerance = 3) {
    const int pr = int(rgba >> 24) & 255, pg = int(rgba >> 16) & 255, pb = int(rgba >> 8) & 255;
    return std::abs(pr - r) <= tolerance && std::abs(pg - g) <= tolerance && std::abs(pb - b) <= tolerance;
}

int CountNear(const PixelBuffer& image, int r, int g, int b) {
    int n = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) n += Near(image.At(x, y), r, g, b) ? 1 : 0;
    return n;
}

// One small hidden window for the whole program: contexts are slow to make.
class OffscreenWindow : public ::testing::Test {
protected:
    // The static initialiser runs once, so a failed open is remembered too: the pointer stays null
    // and later tests skip with the same message instead of trying again. The error string is
    // declared before the window because the lambda writes to it while the window is being
    // initialised.
    static Window* Shared() {
        static std::string error;
        static std::unique_ptr<Window> window = [] {
            WindowOptions options;
            options.width = 64;
            options.height = 96;
            options.hidden = true;
            return Window::Open(options, error);
        }();
        openError_ = error;
        return window.get();
    }
    // GTEST_SKIP returns from this function only. A derived SetUp carries on after the call, so it
    // has to ask IsSkipped before it touches window_. GoogleTest then leaves out the test body but
    // still runs TearDown.
    void SetUp() override {
        window_ = Shared();
        if (!window_) GTEST_SKIP() << "no GL context under this video driver: " << openError_;
    }
    static inline Window* window_ = nullptr;
    static inline std::string openError_;
};

// Pointer state lives in static Input functions and outlasts a test, so it is reset on both sides
// of each one. SetUp needs no skip check of its own because it does not use the window.
class WindowTest : public OffscreenWindow {
protected:
    void SetUp() override {
        OffscreenWindow::SetUp();
        InputControl::Reset();
    }
    void TearDown() override { InputControl::Reset(); }
    // SDL gives finger positions as fractions of the window from 0 to 1, with y growing downwards,
    // unlike the pixel positions of the mouse.
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    // Motion and button data are different members of the SDL_Event union, so the position has to
    // go into the one that matches the type. The zeroed which field keeps these apart from mouse
    // events made from touches.
    static SDL_Event Mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        return e;
    }
};

TEST_F(WindowTest, OpensWithADrawableAndReportsItAsTheScreen) {
    const Vector2 size = window_->DrawableSize();
    EXPECT_GT(size.x, 0.0f);
    EXPECT_GT(size.y, 0.0f);
    // The screen size is compared only after a poll, the call a running game makes each frame.
    window_->PollEvents();
    EXPECT_EQ(Input::ScreenSize(), size);
    EXPECT_FALSE(window_->QuitRequested());
}

TEST_F(WindowTest, FirstFingerDrivesThePointerFromTheBottomLeft) {
    const Vector2 size = window_->DrawableSize();
    InputControl::BeginFrame();
    window_->HandleEvent(Finger(SDL_FINGERDOWN, 7, 0.25f, 0.25f));
    EXPECT_TRUE(Input::PointerPressed());
    EXPECT_TRUE(Input::PointerHeld());
    // A quarter down from the top is three quarters up from the bottom.
    EXPECT_FLOAT_EQ(Input::PointerPosition().x, 0.25f * size.x);
    EXPECT_FLOAT_EQ(Input::PointerPosition().y, 0.75f * size.y);
    // A second finger is ignored while the first is down, and so is the mouse.
    window_->HandleEvent(Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f));
    // Had the mouse been obeyed, x would have dropped to about 1/64 of the width instead of
    // staying at a quarter.
    window_->HandleEvent(Mouse(SDL_MOUSEMOTION, 1, 1));
    EXPECT_FLOAT_EQ(Input::PointerPosition().x, 0.25f * size.x);
    // Lifting the ignored finger must not end the press that finger 7 still holds.
    window_->HandleEvent(Finger(SDL_FINGERUP, 8, 0.9f, 0.9f));
    EXPECT_TRUE(Input::PointerHeld());
    window_->HandleEvent(Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f));
    EXPECT_FLOAT_EQ(Input::PointerPosition().y, 0.5f * size.y);
    // The up event brings a position of its own. Its y of 0 is the top edge, so the pointer ends
    // at the full height rather than at the half where the last motion left it.
    window_->HandleEvent(Finger(SDL_FINGERUP, 7, 0.5f, 0.0f));
    EXPECT_TRUE(Input::PointerReleased());
    EXPECT_FALSE(Input::PointerHeld());
    EXPECT_FLOAT_EQ(Input::PointerPosition().y, size.y);
    // The next frame starts without the edges.
    window_->PollEvents();
    EXPECT_FALSE(Input::PointerPressed());
    EXPECT_FALSE(Input::PointerReleased());
}

TEST_F(WindowTest, MouseDrivesThePointerAndTouchMadeMouseEventsAreIgnored) {
    const Vector2 size = window_->DrawableSize();
    window_->HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20));
    EXPECT_TRUE(Input::PointerPressed());
    // Mouse positions are in window units and the pointer is in drawable pixels, so both axes are
    // scaled by drawable over window size. With a 96-pixel drawable, y = 20 from the top becomes
    // 76 from the bottom.
    EXPECT_NEAR(Input::PointerPosition().y, size.y - 20.0f * size.y / 96.0f, 1e-3f);
    SDL_Event fromTouch = Mouse(SDL_MOUSEMOTION, 50, 50);
    // SDL can turn touches into mouse events and marks them with this id. Obeying them would
    // handle one finger twice, so x must stay at the 10 set by the real press.
    fromTouch.motion.which = SDL_TOUCH_MOUSEID;
    window_->HandleEvent(fromTouch);
    EXPECT_NEAR(Input::PointerPosition().x, 10.0f * size.x / 64.0f, 1e-3f);
    window_->HandleEvent(Mouse(SDL_MOUSEBUTTONUP, 12, 20));
    EXPECT_TRUE(Input::PointerReleased());
    EXPECT_FALSE(Input::PointerHeld());
}

TEST_F(WindowTest, FocusAndMinimiseAreToldToTheApplication) {
    AppEvents::Reset();
    std::vector<std::string> heard;
    // Both listeners hold a reference to the local vector, so they must not stay subscribed once
    // this test returns; that is why the body ends with a reset.
    AppEvents::SubscribeFocus([&](bool f) { heard.push_back(f ? "focus" : "blur"); });
    AppEvents::SubscribePause([&](bool p) { heard.push_back(p ? "pause" : "resume"); });
    auto windowEvent = [](Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    };
    window_->HandleEvent(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    window_->HandleEvent(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
    window_->HandleEvent(windowEvent(SDL_WINDOWEVENT_MINIMIZED));  // told once
    window_->HandleEvent(windowEvent(SDL_WINDOWEVENT_RESTORED));
    window_->HandleEvent(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    // Five events give four entries, since the repeated minimise adds nothing. The order shows
    // that each event is passed on as it is handled.
    EXPECT_EQ(heard, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
    AppEvents::Reset();
}

TEST_F(WindowTest, QuitEventIsReported) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // This goes through SDL's own queue, so PollEvents has to fetch it, unlike the tests that hand
    // an event straight to HandleEvent.
    SDL_PushEvent(&quit);
    EXPECT_FALSE(window_->PollEvents());
    EXPECT_TRUE(window_->QuitRequested());
    // The window is shared by the whole program, so a quit request left standing would still be
    // there for the tests that follow.
    window_->CancelQuit();
    EXPECT_TRUE(window_->PollEvents());
}

// A windowed frame is paced to the game's own request, else to the display, else to 60: a window
// whose swap does not wait for the display must not draw as fast as the machine allows.
TEST(WindowPacing, FramesArePacedToTheGamesRateElseTheDisplaysElseSixty) {
    struct Case {
        int target;
        int refresh;
        int paced;
    };
    // A target of 0 or below means the game asks for nothing, and a refresh of 0 means the
    // display's rate is unknown. The last case shows that a request wins even above the display's
    // rate: 120 on a 60 Hz display stays 120.
    for (const Case c : {Case{-1, 0, 60}, Case{0, 0, 60}, Case{-1, 144, 144}, Case{-1, 75, 75}, Case{30, 144, 30},
                         Case{60, 0, 60}, Case{120, 60, 120}}) {
        EXPECT_EQ(Window::PacedFrameRate(c.target, c.refresh), c.paced) << c.target << " / " << c.refresh;
    }
}

TEST_F(WindowTest, ReportsTheDisplaysRefreshRateOrZero) {
    const int rate = window_->RefreshRate();
    EXPECT_GE(rate, 0);
    EXPECT_LE(rate, 1000);
    // Whatever this machine's display reports, zero included, the paced rate must be positive.
    EXPECT_GE(Window::PacedFrameRate(-1, rate), 1);
}

// The engine owns the Renderer and the camera, so renderer_ and camera_ are borrowed and valid
// only until engine_ is reset. Each test gets a new Engine and Renderer on the one shared window.
class RendererTest : public OffscreenWindow {
protected:
    void SetUp() override {
        OffscreenWindow::SetUp();
        if (IsSkipped()) return;
        // These settings are static and would carry over from one test to the next, so they are
        // put back here and again in TearDown.
        RenderSettings::Reset();
        // Ambient white and no sun: a surface shows exactly its material colour.
        RenderSettings::ambientColor = Vector4(1.0f);
        engine_ = std::make_unique<Engine>();
        renderer_ = &engine_->AddSystem<Renderer>(*window_);
        // A fatal failure in SetUp also keeps the test body from running, so tests may use the
        // renderer without checking Ready again.
        ASSERT_TRUE(renderer_->Ready()) << renderer_->Error();
        Object& cam = engine_->ActiveScene().CreateObject("Camera");
        cam.SetTag("MainCamera");
        camera_ = &cam.AddComponent<Camera>();
        camera_->clearFlags = CameraClear::SolidColor;
        camera_->backgroundColor = Vector4(0.0f, 0.0f, 1.0f, 1.0f);
        cam.transform.SetPosition(Vector3(0.0f, 0.0f, -5.0f));
    }
    void TearDown() override {
        // After a skip engine_ is still null, and resetting it does nothing.
        engine_.reset();
        RenderSettings::Reset();
    }

    // The returned renderer lets a test change its mesh, visibility or object before the first
    // frame. Each box has a material of its own, and an alpha below 1 makes it transparent.
    MeshRenderer& AddBox(const Vector3& position, const Vector4& color) {
        Object& box = engine_->ActiveScene().CreateObject("Box");
        box.transform.SetPosition(position);
        return box.AddComponent<MeshRenderer>(Mesh::Box(), std::make_shared<Material>(color));
    }

    std::unique_ptr<Engine> engine_;
    Renderer* renderer_ = nullptr;
    Camera* camera_ = nullptr;
};

TEST_F(RendererTest, DrawsClearColourAndOneBox) {
    AddBox(Vector3(0.0f), Vector4(1.0f, 0.0f, 0.0f, 1.0f));
    renderer_->DrawFrame();
    const PixelBuffer image = renderer_->ReadPixels();
    ASSERT_EQ(image.width, int(window_->DrawableSize().x));
    ASSERT_EQ(image.height, int(window_->DrawableSize().y));
    // The box sits in the middle of the view, the corners show the clear colour.
    EXPECT_TRUE(Near(image.At(image.width / 2, image.height / 2), 255, 0, 0)) << std::hex << image.At(image.width / 2, image.height / 2);
    EXPECT_TRUE(Near(image.At(0, 0), 0, 0, 255));
    EXPECT_TRUE(Near(image.At(image.width - 1, image.height - 1), 0, 0, 255));
    // More than 50 matching pixels shows that the box covers an area, not just the one sample in
    // the middle.
    EXPECT_GT(CountNear(image, 255, 0, 0), 50);
    // Clearing to a solid colour is not counted, so the box accounts for the only call.
    EXPECT_EQ(renderer_->LastDrawCalls(), 1);
    EXPECT_EQ(renderer_->LastRenderedObjects(), 1);
}

TEST_F(RendererTest, RowsComeBackTopDownAndRightIsPlusX) {
    // A box above and right of the centre must land in the top-right quarter of the picture.
    AddBox(Vector3(1.2f, 1.6f, 0.0f), Vector4(0.0f, 1.0f, 0.0f, 1.0f));
    renderer_->DrawFrame();
    const PixelBuffer image = renderer_->ReadPixels();
    // Row 0 is the top of the picture, so the upper half is y below height / 2. Counting the
    // pixels elsewhere as well catches a picture turned over on either axis.
    int topRight = 0, elsewhere = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (Near(image.At(x, y), 0, 255, 0)) (x > image.width / 2 && y < image.height / 2 ? topRight : elsewhere)++;
    EXPECT_GT(topRight, 10);
    EXPECT_EQ(elsewhere, 0);
}

TEST_F(RendererTest, ManyObjectsShareFewDrawCalls) {
    // A grid of 20 columns and 15 rows, all at z = 10, with x from -3.0 to 2.7 and y from -2.0 to
    // 2.2. Every tenth box is half transparent, which makes 30 of the 300, and a third of all
    // objects become spheres.
    for (int i = 0; i < 300; ++i) {
        MeshRenderer& r = AddBox(Vector3(float(i % 20) * 0.3f - 3.0f, float(i / 20) * 0.3f - 2.0f, 10.0f),
                                 Vector4(float(i % 7) / 7.0f, 0.5f, 0.5f, i % 10 == 0 ? 0.5f : 1.0f));
        if (i % 3 == 1) r.SetMesh(Mesh::Sphere());
    }
    renderer_->DrawFrame();
    EXPECT_EQ(renderer_->LastRenderedObjects(), 300);
    // The limit is loose on purpose of the mix: opaque objects batch by mesh into two calls, and
    // even if none of the 30 transparent ones merged the total would be 32.
    EXPECT_LT(renderer_->LastDrawCalls(), 150);
}

TEST_F(RendererTest, HiddenAndDisabledRenderersAreNotDrawn) {
    // Three separate switches are tried, the renderer's visible flag, the component's enabled
    // state and the object's active state, and each must be enough by itself.
    AddBox(Vector3(0.0f), Vector4(1.0f, 0.0f, 0.0f, 1.0f)).visible = false;
    AddBox(Vector3(0.0f), Vector4(1.0f, 0.0f, 0.0f, 1.0f)).SetEnabled(false);
    AddBox(Vector3(0.0f), Vector4(1.0f, 0.0f, 0.0f, 1.0f)).GetObject().SetActive(false);
    renderer_->DrawFrame();
    EXPECT_EQ(CountNear(renderer_->ReadPixels(), 255, 0, 0), 0);
    EXPECT_EQ(renderer_->LastDrawCalls(), 0);
}

TEST_F(RendererTest, GradientSkyIsLighterTowardsTheTop) {
    camera_->clearFlags = CameraClear::Sky;
    RenderSettings::skyMode = SkyMode::Gradient;
    RenderSettings::skyTopColor = Vector4(0.0f, 0.0f, 1.0f, 1.0f);
    RenderSettings::skyHorizonColor = Vector4(1.0f, 1.0f, 1.0f, 1.0f);
    RenderSettings::skyBottomColor = Vector4(0.0f, 1.0f, 0.0f, 1.0f);
    renderer_->DrawFrame();
    const PixelBuffer image = renderer_->ReadPixels();
    // Red is the top byte of a pixel, green is at bit 16 and blue at bit 8; the shifts below pick
    // out single channels.
    const std::uint32_t top = image.At(image.width / 2, 0), mid = image.At(image.width / 2, image.height / 2),
                        bottom = image.At(image.width / 2, image.height - 1);
    // Near the horizon the picture is nearly the horizon's white (red comes only from it).
    EXPECT_GT(int(mid >> 24) & 255, 200) << std::hex << mid;
    EXPECT_LT(int(top >> 24) & 255, int(mid >> 24) & 255);
    EXPECT_LT(int(bottom >> 24) & 255, int(mid >> 24) & 255);
    // White adds equally to red and blue, so more blue than red can come only from the top colour.
    // The next line uses green against blue in the same way for the bottom colour.
    EXPECT_GT(int(top >> 8) & 255, int(top >> 24) & 255) << "the top leans blue";
    EXPECT_GT(int(bottom >> 16) & 255, int(bottom >> 8) & 255) << "the bottom leans green";
    // The gradient is drawn and counts as one call, unlike a solid clear.
    EXPECT_EQ(renderer_->LastDrawCalls(), 1);
}

TEST_F(RendererTest, FogFadesFarObjectsToTheFogColour) {
    RenderSettings::fog = true;
    RenderSettings::fogColor = Vector4(1.0f, 1.0f, 0.0f, 1.0f);
    RenderSettings::fogStartDistance = 1.0f;
    RenderSettings::fogEndDistance = 2.0f;
    // The box's centre is 5 units from the camera, well past the fog's end at 2, so its red must
    // have given way wholly to the fog's yellow.
    AddBox(Vector3(0.0f), Vector4(1.0f, 0.0f, 0.0f, 1.0f));
    renderer_->DrawFrame();
    const PixelBuffer image = renderer_->ReadPixels();
    EXPECT_TRUE(Near(image.At(image.width / 2, image.height / 2), 255, 255, 0));
}

TEST_F(RendererTest, InterfaceDrawsOverTheScene) {
    AddBox(Vector3(0.0f), Vector4(1.0f, 0.0f, 0.0f, 1.0f));
    // A white square over the bottom-left quarter (interface pixels start bottom left).
    UiDrawList list;
    const Vector2 s = window_->DrawableSize() * 0.5f;
    const Vector4 white(1.0f);
    list.vertices = {{{0.0f, 0.0f}, {0.0f, 0.0f}, white}, {{s.x, 0.0f}, {1.0f, 0.0f}, white},
                     {{s.x, s.y}, {1.0f, 1.0f}, white}, {{0.0f, s.y}, {0.0f, 1.0f}, white}};
    // Two triangles share the diagonal from corner 0 to corner 2. With six indices in all, the
    // second command below, which starts at 3 and wants 6, would run to 9.
    list.indices = {0, 1, 2, 0, 2, 3};
    list.commands.push_back(UiDrawCommand{nullptr, {0.0f, 0.0f, 1e9f, 1e9f}, 0, 6});
    // A command pointing past the indices is skipped rather than read out of bounds.
    list.commands.push_back(UiDrawCommand{nullptr, {0.0f, 0.0f, 1e9f, 1e9f}, 3, 6});
    // The source hands out a pointer to a local list, so the list has to outlive each frame drawn
    // with it. Nothing may be drawn after this test returns.
    renderer_->SetUiDrawListSource([&] { return &list; });
    renderer_->DrawFrame();
    const PixelBuffer image = renderer_->ReadPixels();
    // Interface y grows upwards while picture rows run downwards, so the bottom-left square is
    // found in the last rows.
    EXPECT_TRUE(Near(image.At(2, image.height - 3), 255, 255, 255));
    EXPECT_TRUE(Near(image.At(image.width - 2, 2), 0, 0, 255));
    // One call for the box and one for the valid interface command; the skipped one is not
    // counted.
    EXPECT_EQ(renderer_->LastDrawCalls(), 2);
}

TEST_F(RendererTest, ParticlesDrawAsOneCall) {
    Object& fx = engine_->ActiveScene().CreateObject("Sparks");
    auto& ps = fx.AddComponent<ParticleSystem>();
    ps.startColor = Vector4(1.0f, 1.0f, 0.0f, 1.0f);
    // With no speed and a point shape the five particles stay at the origin, and at size 2 they
    // cover the centre of the view.
    ps.startSpeed = 0.0f;
    ps.shape = ParticleShape::Point;
    ps.startSize = 2.0f;
    ps.Emit(5);
    renderer_->DrawFrame();
    EXPECT_EQ(renderer_->LastDrawCalls(), 1);
    const PixelBuffer image = renderer_->ReadPixels();
    EXPECT_TRUE(Near(image.At(image.width / 2, image.height / 2), 255, 255, 0));
}

TEST_F(RendererTest, ShadersAlsoCompileAsGles300) {
    std::string error;
    // The desktop shaders are checked before the possible skip, so they are tested even where ES
    // sources cannot be compiled.
    EXPECT_TRUE(GlBackend::CheckShaders(shaders::Dialect::Desktop330, error)) << error;
    if (!epoxy_has_gl_extension("GL_ARB_ES3_compatibility"))
        GTEST_SKIP() << "this GL cannot compile GLSL ES 3.00 sources";
    EXPECT_TRUE(GlBackend::CheckShaders(shaders::Dialect::Es300, error)) << error;
}

TEST_F(RendererTest, ScreenshotWritesAPng) {
    // Declared before the stream that reads from it, so the stream is closed before this object is
    // destroyed.
    testing_support::TempDir dir;
    AddBox(Vector3(0.0f), Vector4(1.0f, 0.0f, 0.0f, 1.0f));
    const std::string path = (dir.Path() / "shot.png").string();
    std::string error;
    EXPECT_FALSE(renderer_->SaveScreenshot(path, &error)) << "nothing drawn yet";
    renderer_->Render();  // draws and presents; the picture stays readable after the swap
    ASSERT_TRUE(renderer_->SaveScreenshot(path, &error)) << error;
    std::ifstream in(path, std::ios::binary);
    char magic[8] = {};
    in.read(magic, 8);
    // A PNG file starts with the byte 0x89 followed by these three letters, hence the offset of 1.
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
    // Saving does not create a missing folder; it reports failure although a frame is ready.
    EXPECT_FALSE(renderer_->SaveScreenshot((dir.Path() / "missing" / "shot.png").string(), &error));
}

TEST_F(RendererTest, DebugPanelsRunInsideTheRenderersFrame) {
    int calls = 0;
    // ImGui windows may be built only while an ImGui frame is open, so the panel is handed over as
    // a callback and not called here.
    const int id = renderer_->AddDebugPanel([&] {
        ++calls;
        ImGui::Begin("Probe");
        ImGui::Text("frame");
        ImGui::End();
    });
    renderer_->Render();
    renderer_->RemoveDebugPanel(id);
    renderer_->Render();
    // The second Render came after the removal, so the count must have stopped at one.
    EXPECT_EQ(calls, 1);
}

// A panel filling the window with one colour: the plain read-back never shows it, the capture
// of the presented frame does, and switching the capture off gives the drawn frame again.
TEST_F(RendererTest, CapturedFramesIncludeTheDebugPanelsAndPlainOnesLeaveThemOut) {
    renderer_->AddDebugPanel([] {
        const ImGuiIO& io = ImGui::GetIO();
        ImGui::SetNextWindowPos(ImVec2(0, 0));
        ImGui::SetNextWindowSize(io.DisplaySize);
        // The colour is fully opaque, so nothing of the scene shows through, and NoDecoration
        // leaves out the title bar. The push needs its matching pop, since ImGui's style stack is
        // shared by all windows.
        ImGui::PushStyleColor(ImGuiCol_WindowBg, IM_COL32(0, 255, 0, 255));
        ImGui::Begin("Probe", nullptr, ImGuiWindowFlags_NoDecoration);
        ImGui::End();
        ImGui::PopStyleColor();
    });
    // Reads the pixels anew at each call, so it reflects the latest Render and the capture setting
    // in force for it.
    const auto centre = [&] {
        const PixelBuffer image = renderer_->ReadPixels();
        return image.At(image.width / 2, image.height / 2);
    };
    renderer_->Render();
    // Compared exactly, not with Near: the clear colour and the panel use only channel values of 0
    // and 255, which survive without rounding.
    EXPECT_EQ(centre(), 0x0000FFFFu) << "the drawn frame: the camera's blue";
    EXPECT_FALSE(renderer_->CapturesDebugPanels());
    renderer_->SetCaptureDebugPanels(true);
    // Another frame is rendered after each change of the switch, before the pixels are read.
    renderer_->Render();
    EXPECT_EQ(centre(), 0x00FF00FFu) << "the presented frame: the panel's green";
    testing_support::TempDir dir;
    const std::string path = (dir.Path() / "panels.png").string();
    std::string error;
    EXPECT_TRUE(renderer_->SaveScreenshot(path, &error)) << error;
    renderer_->SetCaptureDebugPanels(false);
    renderer_->Render();
    EXPECT_EQ(centre(), 0x0000FFFFu);
}

}  // namespace
}  // namespace engine
