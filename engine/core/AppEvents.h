#pragma once
// Application focus and pause changes, raised by the platform layer (the window) and heard by
// whoever cares (the service kit). Called on the main thread.
#include <functional>

namespace engine {

class AppEvents {
public:
    using Listener = std::function<void(bool)>;

    // Calls listener(hasFocus) when the application gains or loses the input focus.
    static int SubscribeFocus(Listener listener);
    // Calls listener(paused) when the application goes to or returns from the background.
    static int SubscribePause(Listener listener);
    static void Unsubscribe(int id);

    // --- raised by the platform layer; repeated states are not raised twice ---
    static void RaiseFocus(bool hasFocus);
    static void RaisePause(bool paused);
    // Forgets the last states and every listener (tests).
    static void Reset();
};

}  // namespace engine
