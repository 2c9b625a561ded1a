/*
 * Keeps one shared pointer state that the game reads through Input and the event source writes
 * through InputControl. BeginFrame clears the press and release edges and must run before the
 * frame's events, or it would wipe them. Window events go to the observer first, then through the
 * same state changes as direct calls.
 */
#include "engine/input/Input.h"

#include <utility>

namespace engine {
namespace {
struct PointerState {
    bool pressed = false;
    bool held = false;
    bool released = false;
    Vector2 position{0.0f};
    Vector2 screen{540.0f, 960.0f};
    Vector2 window{0.0f};  // 0: same as the screen
};
PointerState& S() {
    static PointerState state;
    return state;
}
InputControl::PointerObserver& Observer() {
    static InputControl::PointerObserver observer;
    return observer;
}
}  // namespace

bool Input::PointerPressed() { return S().pressed; }
bool Input::PointerHeld() { return S().held; }
bool Input::PointerReleased() { return S().released; }
Vector2 Input::PointerPosition() { return S().position; }
Vector2 Input::ScreenSize() { return S().screen; }

// Forgets the pointer but keeps both sizes; the observer is stored separately and also survives.
void InputControl::Reset() {
    Vector2 screen = S().screen;
    Vector2 window = S().window;
    S() = PointerState{};
    S().screen = screen;
    S().window = window;
}
void InputControl::BeginFrame() {
    S().pressed = false;
    S().released = false;
}
void InputControl::PointerDown(const Vector2& p) {
    S().position = p;
    // A repeated down while held gives no second press. A down and an up within one frame leave
    // both edges set and held false.
    if (!S().held) S().pressed = true;
    S().held = true;
}
void InputControl::PointerMove(const Vector2& p) { S().position = p; }
void InputControl::PointerUp(const Vector2& p) {
    S().position = p;
    if (S().held) S().released = true;
    S().held = false;
}
void InputControl::SetScreenSize(const Vector2& size) { S().screen = size; }

void InputControl::SetWindowSize(const Vector2& size) { S().window = size; }
Vector2 InputControl::WindowSize() {
    const Vector2 w = S().window;
    // Both sides must be positive, otherwise the screen size is used and the scale below becomes
    // 1.
    return (w.x > 0.0f && w.y > 0.0f) ? w : S().screen;
}

void InputControl::WindowPointerEvent(PointerKind kind, const Vector2& windowPixel) {
    if (Observer()) Observer()(kind, windowPixel);
    const Vector2 window = WindowSize();
    const Vector2 screen = S().screen;
    // Scales to drawable pixels and flips y. With a 540x960 window and a 1080x1920 screen, (100,
    // 200) becomes (200, 1520).
    const Vector2 p(windowPixel.x * (screen.x / window.x), screen.y - windowPixel.y * (screen.y / window.y));
    switch (kind) {
    case PointerKind::Down:
        PointerDown(p);
        break;
    case PointerKind::Move:
        PointerMove(p);
        break;
    case PointerKind::Up:
        PointerUp(p);
        break;
    }
}

void InputControl::SetPointerObserver(PointerObserver observer) { Observer() = std::move(observer); }

}  // namespace engine
