#!/usr/bin/env bash
# Builds the benchmarks in release mode, runs the game's figures (bench/Game_bench.cpp) and prints
# the console output, a short table and, as the last line, one JSON object of medians:
# busy_frame_ms, bare_physics_step_ms, allocations_per_frame, save_ms, raw_write_ms, launch_ms.
# Extra arguments go to the benchmark program (for example --benchmark_filter=BM_Save).
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh

log="build/release-bench-build.log"
mkdir -p build
if ! { cmake --preset release -DBACKSWING_BENCH=ON && cmake --build --preset release -j "$(nproc)" --target bench_game bench_engine; } >"$log" 2>&1; then
  grep -E "error|Error|warning" "$log" | head -50
  echo "Build failed; the whole output is in $log"
  exit 1
fi
# Never the user's data, display or sound card; saves go to a scratch folder on the build's disk.
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen
export XDG_DATA_HOME="$(mktemp -d)"
scratch="$(mktemp -d "$PWD/build/bench-scratch.XXXXXX")"
trap 'rm -rf "$XDG_DATA_HOME" "$scratch"' EXIT
export BACKSWING_BENCH_DIR="$scratch"
build/release/bench/bench_game --benchmark_repetitions=3 --benchmark_report_aggregates_only=true "$@"
