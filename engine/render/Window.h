#pragma once
// The game window: an SDL2 window with an OpenGL 3.3 core context, the event pump that feeds the
// primary pointer, and the debug panel's platform half. One window per process.
#include <memory>
#include <string>

#include "engine/math/Math.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

struct WindowOptions {
    std::string title = "Backswing";
    // Initial client size in screen points; portrait by default.
    int width = 540;
    int height = 960;
    bool resizable = true;
    // Hidden windows still render (tests, screenshot runs).
    bool hidden = false;
};

class Window {
public:
    // Opens the window and its GL context; on failure returns nullptr and fills error with the reason.
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Clears the pointer's per-frame edges, then pumps every pending SDL event: mouse and the first
    // finger drive the primary pointer through InputControl::WindowPointerEvent (window pixels from
    // the top left in, drawable pixels from the bottom left out), resizes update Input::ScreenSize
    // and the window size, the debug panel sees everything. Returns false once the user asked to quit.
    bool PollEvents();
    // True once a quit event arrived.
    bool QuitRequested() const { return quit_; }
    // Forgets a quit request (the player cancelled leaving).
    void CancelQuit() { quit_ = false; }
    // Presents the back buffer; re-applies the vsync request when Time::VSyncCount() changed.
    void SwapBuffers();
    // Size of the GL drawable in pixels (can differ from the window size on high-density screens).
    Vector2 DrawableSize() const;
    // The refresh rate of the display the window is on, in Hz; 0 when the display does not say.
    int RefreshRate() const;
    // The rate a windowed frame is paced to: the game's target frame rate when it asks for one,
    // otherwise the display's refresh rate, 60 when that is unknown. A window without vertical
    // sync (or a driver that ignores it) would otherwise draw as fast as it can.
    static int PacedFrameRate(int targetFrameRate, int displayRefreshRate);

    SDL_Window* Handle() const { return window_; }
    void* GlContext() const { return context_; }

    // Feeds one SDL event as PollEvents would (tests inject touches and resizes with it).
    void HandleEvent(const SDL_Event& event);

private:
    Window() = default;
    void ApplyVSync();
    // Size of the window in SDL window coordinates.
    Vector2 WindowSize() const;
    // Tells the input layer the drawable and window sizes.
    void UpdateInputSizes();
    Vector2 FingerToWindow(float nx, float ny) const;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool quit_ = false;
    bool imguiReady_ = false;
    int appliedVSync_ = -100;
    // The finger that drives the primary pointer (SDL_FingerID), or -1 when no finger is down.
    long long primaryFinger_ = -1;
};

}  // namespace engine
