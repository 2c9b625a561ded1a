#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it.
# Without a display it says so and plays headless instead. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh

cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target backswing -- --no-print-directory -s

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${SDL_VIDEODRIVER:-}" ]; then
  echo "No display found: running the game headless for 600 frames (pass --frames N to change)."
  if [ "$#" -eq 0 ]; then set -- --frames 600; fi
  exec build/release/app/backswing --headless "$@"
fi
exec build/release/app/backswing "$@"
