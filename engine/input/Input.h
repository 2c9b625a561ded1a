#pragma once
// The primary pointer (mouse or first touch) as the game sees it each frame.
#include <functional>

#include "engine/math/Math.h"

namespace engine {

// What happened to the primary pointer.
enum class PointerKind { Down, Move, Up };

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

    // --- the one road every pointer event takes (the window's mouse and finger, replayed files) ---
    // Size of the window in its own pixels (SDL window coordinates), which can differ from the
    // drawable on high-density screens. Unset (or 0), it is the screen size (headless runs).
    static void SetWindowSize(const Vector2& size);
    static Vector2 WindowSize();
    // A pointer event at a point in window pixels from the top left: tells the observer, then
    // moves the pointer (in drawable pixels from the bottom left) as PointerDown/Move/Up do.
    static void WindowPointerEvent(PointerKind kind, const Vector2& windowPixel);
    // Sees every WindowPointerEvent before it is applied (recording); empty to stop.
    using PointerObserver = std::function<void(PointerKind kind, const Vector2& windowPixel)>;
    static void SetPointerObserver(PointerObserver observer);
};

}  // namespace engine
