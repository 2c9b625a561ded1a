#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it.
# Without a display it says so and plays headless instead. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh

# The build speaks only when it fails.
log="build/release-build.log"
mkdir -p build
if ! { cmake --preset release && cmake --build --preset release -j "$(nproc)" --target backswing; } >"$log" 2>&1; then
  grep -E "error|Error|warning" "$log" | head -50
  echo "Build failed; the whole output is in $log"
  exit 1
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${SDL_VIDEODRIVER:-}" ]; then
  echo "No display found: running the game headless for 600 frames (pass --frames N to change)."
  if [ "$#" -eq 0 ]; then set -- --frames 600; fi
  exec build/release/app/backswing --headless "$@"
fi
exec build/release/app/backswing "$@"
