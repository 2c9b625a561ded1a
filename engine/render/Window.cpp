/*
 * Opens the SDL window with its GL context and ImGui's platform layer, then turns SDL events into
 * pointer, focus, pause and quit signals for the engine. A frame calls PollEvents before the game
 * reads input and SwapBuffers once it is drawn. Mouse and touch share one pointer through
 * primaryFinger_: while a finger holds it, left-button and motion events of the mouse are dropped.
 * The input layer learns the sizes at opening and again when the window changes size.
 */
#include "engine/render/Window.h"

#include "engine/core/AppEvents.h"

#include <SDL.h>
#include <imgui.h>
#include <backends/imgui_impl_sdl.h>

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace engine {

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("SDL video could not start: ") + SDL_GetError();
        return nullptr;
    }
    // OpenGL 3.3 core maps one to one onto GLES 3.0, which is what phones get.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    // SDL reads these attributes while it creates the window and context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // Mouse and touch are told apart by hand below; SDL must not turn one into the other twice.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;

    // From here the unique_ptr owns the half-built window: an early return runs the destructor,
    // which checks each handle before releasing it.
    std::unique_ptr<Window> w(new Window());
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  std::max(1, options.width), std::max(1, options.height), flags);
    if (!w->window_) {
        error = std::string("the window could not be created: ") + SDL_GetError();
        return nullptr;  // the destructor releases the video subsystem
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(w->window_, w->context_);
    // The swap interval applies to the current context, so this has to follow SDL_GL_MakeCurrent.
    w->ApplyVSync();

    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr;  // panel layout is not worth a file in the data folder
    ImGui::StyleColorsDark();
    ImGui_ImplSDL2_InitForOpenGL(w->window_, w->context_);
    // Set only once ImGui's context and backend both exist, because HandleEvent and the destructor
    // go by it.
    w->imguiReady_ = true;

    w->UpdateInputSizes();
    return w;
}

// Teardown runs in the reverse order of Open, since the ImGui backend and the GL context both
// depend on the window.
Window::~Window() {
    InputControl::SetWindowSize(Vector2(0.0f));
    if (imguiReady_) {
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
    }
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::PollEvents() {
    // Clearing after the pump instead would wipe the presses this frame's events have just set.
    InputControl::BeginFrame();
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(event);
    return !quit_;
}

void Window::HandleEvent(const SDL_Event& event) {
    // ImGui works out WantCaptureMouse in NewFrame, so the flag read below reflects the last panel
    // frame and not this event.
    if (imguiReady_) ImGui_ImplSDL2_ProcessEvent(&event);
    // A press on a debug panel belongs to the panel, not to the game; releases always pass so the
    // pointer is never left held.
    const bool panelHasPointer = imguiReady_ && ImGui::GetIO().WantCaptureMouse;

    switch (event.type) {
    case SDL_QUIT:
        quit_ = true;
        break;
    case SDL_WINDOWEVENT:
        // RESIZED follows SIZE_CHANGED when the change came from outside the program; handling
        // both only sets the same sizes again.
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.window.event == SDL_WINDOWEVENT_RESIZED)
            UpdateInputSizes();
        else if (event.window.event == SDL_WINDOWEVENT_CLOSE)
            quit_ = true;
        else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
            AppEvents::RaiseFocus(true);
        else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            AppEvents::RaiseFocus(false);
        else if (event.window.event == SDL_WINDOWEVENT_MINIMIZED)
            AppEvents::RaisePause(true);
        else if (event.window.event == SDL_WINDOWEVENT_RESTORED)
            AppEvents::RaisePause(false);
        break;
    // Phones send these when the app leaves and re-enters the foreground.
    case SDL_APP_WILLENTERBACKGROUND:
        AppEvents::RaisePause(true);
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        AppEvents::RaisePause(false);
        break;
    case SDL_MOUSEBUTTONDOWN:
        // SDL_TOUCH_MOUSEID marks mouse events made from touches. The finger cases handle those,
        // so letting them through would press twice.
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
        if (primaryFinger_ >= 0 || panelHasPointer) break;
        InputControl::WindowPointerEvent(PointerKind::Down, Vector2(float(event.button.x), float(event.button.y)));
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
        if (primaryFinger_ >= 0) break;
        // A press taken by a panel never reached the game, so its release must not arrive there as
        // a lone Up.
        if (Input::PointerHeld())
            InputControl::WindowPointerEvent(PointerKind::Up, Vector2(float(event.button.x), float(event.button.y)));
        break;
    case SDL_MOUSEMOTION:
        // Moves pass even over a panel, so a drag begun in the game keeps following the mouse.
        if (event.motion.which == SDL_TOUCH_MOUSEID || primaryFinger_ >= 0) break;
        InputControl::WindowPointerEvent(PointerKind::Move, Vector2(float(event.motion.x), float(event.motion.y)));
        break;
    case SDL_FINGERDOWN:
        // Only the first finger down drives the pointer; a second one is ignored until it lifts.
        if (primaryFinger_ >= 0 || panelHasPointer) break;
        primaryFinger_ = static_cast<long long>(event.tfinger.fingerId);
        InputControl::WindowPointerEvent(PointerKind::Down, FingerToWindow(event.tfinger.x, event.tfinger.y));
        break;
    case SDL_FINGERMOTION:
        // Fingers ignored on the way down do not match here, so their motion stays out too.
        if (static_cast<long long>(event.tfinger.fingerId) != primaryFinger_) break;
        InputControl::WindowPointerEvent(PointerKind::Move, FingerToWindow(event.tfinger.x, event.tfinger.y));
        break;
    case SDL_FINGERUP:
        if (static_cast<long long>(event.tfinger.fingerId) != primaryFinger_) break;
        // A second finger still resting on the screen does not take over; the pointer waits for
        // the next SDL_FINGERDOWN.
        primaryFinger_ = -1;
        InputControl::WindowPointerEvent(PointerKind::Up, FingerToWindow(event.tfinger.x, event.tfinger.y));
        break;
    default:
        break;
    }
}

void Window::SwapBuffers() {
    if (appliedVSync_ != Time::VSyncCount()) ApplyVSync();
    SDL_GL_SwapWindow(window_);
}

Vector2 Window::DrawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    // The floor of 1 keeps divisions by the size defined if SDL reports 0.
    return Vector2(float(std::max(w, 1)), float(std::max(h, 1)));
}

int Window::RefreshRate() const {
    SDL_DisplayMode mode{};
    // This is the mode meant for full screen; the display's current mode is asked when it gives no
    // rate.
    if (SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
    return 0;
}

int Window::PacedFrameRate(int targetFrameRate, int displayRefreshRate) {
    // Target 30 on a 120 Hz display gives 30, target 0 gives 120, and target 0 with an unknown
    // rate gives 60.
    if (targetFrameRate > 0) return targetFrameRate;
    return displayRefreshRate > 0 ? displayRefreshRate : 60;
}

void Window::ApplyVSync() {
    // Keeps the count as requested, not clamped, because SwapBuffers compares it with
    // Time::VSyncCount(): storing 4 for a request of 6 would re-apply it every frame.
    appliedVSync_ = Time::VSyncCount();
    const int interval = std::clamp(appliedVSync_, 0, 4);
    // Headless drivers refuse or ignore this; the frame loop paces itself with its own clock.
    if (SDL_GL_SetSwapInterval(interval) != 0 && interval > 1) SDL_GL_SetSwapInterval(1);
}

Vector2 Window::WindowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return Vector2(float(std::max(w, 1)), float(std::max(h, 1)));
}

void Window::UpdateInputSizes() {
    // Events come in window coordinates while drawing uses drawable pixels, so input needs both
    // sizes: a 540 wide window with a 1080 wide drawable has 2 pixels per unit.
    InputControl::SetScreenSize(DrawableSize());
    InputControl::SetWindowSize(WindowSize());
}

// SDL gives finger positions as fractions of the window: 0.5, 0.25 on 540 x 960 becomes 270, 240,
// the same space as mouse positions.
Vector2 Window::FingerToWindow(float nx, float ny) const {
    const Vector2 size = WindowSize();
    return Vector2(nx * size.x, ny * size.y);
}

}  // namespace engine
