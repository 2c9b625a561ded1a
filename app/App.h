#pragma once
// Runs the game (or the demo or gallery scene) headless or in a window until the frame budget or the
// player ends it. Returns the process exit code.
#include "app/AppOptions.h"

int RunApp(AppOptions options);
