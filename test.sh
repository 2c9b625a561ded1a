#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through ctest.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh

preset="${BACKSWING_PRESET:-release}"
werror=OFF
if [ "${CI:-}" = "true" ]; then werror=ON; fi
jobs="$(nproc)"

cmake --preset "$preset" -DBACKSWING_WERROR="$werror" >/dev/null
cmake --build --preset "$preset" -j "$jobs" -- --no-print-directory -s
# Tests never touch a real display, sound card or the user's data folder.
export SDL_AUDIODRIVER=dummy
export XDG_DATA_HOME="$(mktemp -d)"
trap 'rm -rf "$XDG_DATA_HOME"' EXIT
ctest --preset "$preset" -j "$jobs"
