// Compiled into every test program: tests never open the real sound card and use SDL's offscreen
// video when they need a window, unless the caller chose otherwise.
#include <cstdlib>

namespace {
struct TestEnvironment {
    TestEnvironment() {
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    }
};
const TestEnvironment environment;
}  // namespace
