#include "engine/input/Input.h"

namespace engine {
namespace {
struct PointerState {
    bool pressed = false;
    bool held = false;
    bool released = false;
    Vector2 position{0.0f};
    Vector2 screen{540.0f, 960.0f};
};
PointerState& S() {
    static PointerState state;
    return state;
}
}  // namespace

bool Input::PointerPressed() { return S().pressed; }
bool Input::PointerHeld() { return S().held; }
bool Input::PointerReleased() { return S().released; }
Vector2 Input::PointerPosition() { return S().position; }
Vector2 Input::ScreenSize() { return S().screen; }

void InputControl::Reset() {
    Vector2 screen = S().screen;
    S() = PointerState{};
    S().screen = screen;
}
void InputControl::BeginFrame() {
    S().pressed = false;
    S().released = false;
}
void InputControl::PointerDown(const Vector2& p) {
    S().position = p;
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

}  // namespace engine
