#pragma once
// The primary pointer (mouse or first touch) as the game sees it each frame.
#include "engine/math/Math.h"

namespace engine {

class Input {
public:
    // The pointer went down during this frame.
    static bool PointerPressed();
    // The pointer is down now.
    static bool PointerHeld();
    // The pointer went up during this frame.
    static bool PointerReleased();
    // Position in window pixels, origin at the bottom left, y up.
    static Vector2 PointerPosition();
    // Size of the screen (window drawable) in pixels.
    static Vector2 ScreenSize();
};

// Written by the platform layer (SDL events) or by tests and the bot (scripted input).
class InputControl {
public:
    static void Reset();
    // Clears the per-frame edges; called at the start of each frame before new events.
    static void BeginFrame();
    static void PointerDown(const Vector2& position);
    static void PointerMove(const Vector2& position);
    static void PointerUp(const Vector2& position);
    static void SetScreenSize(const Vector2& size);
};

}  // namespace engine
