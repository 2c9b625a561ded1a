#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through ctest.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh

preset="${BACKSWING_PRESET:-release}"
werror=OFF
if [ "${CI:-}" = "true" ]; then werror=ON; fi
jobs="$(nproc)"

# The build speaks only when it fails.
log="build/$preset-build.log"
mkdir -p build
if ! { cmake --preset "$preset" -DBACKSWING_WERROR="$werror" && cmake --build --preset "$preset" -j "$jobs"; } >"$log" 2>&1; then
  grep -E "error|Error|warning" "$log" | head -50
  echo "Build failed; the whole output is in $log"
  exit 1
fi
# Tests never touch a real display, sound card or the user's data folder.
export SDL_AUDIODRIVER=dummy
export XDG_DATA_HOME="$(mktemp -d)"
trap 'rm -rf "$XDG_DATA_HOME"' EXIT
ctest --preset "$preset" -j "$jobs"
