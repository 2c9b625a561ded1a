#!/usr/bin/env bash
# Builds the clip writer and writes every sound effect of the game as WAV files for listening:
#   tools/write-clips.sh [DIR]     (default build/clips)
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${BACKSWING_PRESET:-release}"
cmake --build "build/$preset" --target clip_writer -j4 >/dev/null
"build/$preset/tools/clips/clip_writer" --out "${1:-build/clips}"
