#!/usr/bin/env bash
# Soak run: the autoplay bot plays 300 attempts headless from a fresh data folder, and the game's
# resident memory is read after the warm-up attempts and again at the end, so a leak shows as
# growth between the two figures. The game plays one attempt more than the soak counts, so the
# end figure is read while it still runs; it is then stopped.
#
#   tools/soak.sh                      # 300 attempts, warm-up 20, seed 21
#   SOAK_ATTEMPTS=50 SOAK_WARMUP=5 SOAK_SEED=3 SOAK_COHORT=RateIncrease tools/soak.sh
set -euo pipefail
cd "$(dirname "$0")/.."

attempts="${SOAK_ATTEMPTS:-300}"
warmup="${SOAK_WARMUP:-20}"
seed="${SOAK_SEED:-21}"
exe="${BACKSWING_EXE:-build/release/app/backswing}"
if [ ! -x "$exe" ]; then
  echo "soak: $exe is not built (cmake --build build/release --target backswing)" >&2
  exit 1
fi
extra=()
if [ -n "${SOAK_COHORT:-}" ]; then extra=(--cohort "$SOAK_COHORT"); fi

dir="$(mktemp -d)"
pid=""
cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid"; wait "$pid" 2>/dev/null || true; fi
  rm -rf "$dir"
}
trap cleanup EXIT

SDL_AUDIODRIVER=dummy "$exe" --headless --bot --seed "$seed" --date 2026-03-10 --attempts $((attempts + 1)) \
  --data-dir "$dir" "${extra[@]}" >"$dir/out.txt" 2>&1 &
pid=$!

kib() { awk '/^VmRSS:/ {print $2}' "/proc/$pid/status" 2>/dev/null || true; }
mib() { awk -v k="$1" 'BEGIN {printf "%.1f MiB", k / 1024}'; }
played() { grep -c '^attempt ' "$dir/out.txt" || true; }

start=$(date +%s)
warm=""
end=""
while kill -0 "$pid" 2>/dev/null; do
  n=$(played)
  if [ -z "$warm" ] && [ "$n" -ge "$warmup" ]; then warm=$(kib); fi
  if [ "$n" -ge "$attempts" ]; then end=$(kib); break; fi
  sleep 0.2
done
n=$(played)
if [ -z "$end" ]; then
  echo "soak: the game stopped after $n of $attempts attempts" >&2
  tail -5 "$dir/out.txt" >&2
  exit 1
fi
passed=$(grep '^attempt ' "$dir/out.txt" | head -n "$attempts" | grep -c ') passed in ' || true)
echo "soak: $attempts attempts (seed $seed${SOAK_COHORT:+, cohort $SOAK_COHORT}) in $(( $(date +%s) - start )) s, $passed passed"
echo "soak: resident memory after $warmup attempts: $(mib "$warm")"
echo "soak: resident memory after $attempts attempts: $(mib "$end") ($(awk -v a="$warm" -v b="$end" 'BEGIN {printf "%+.1f MiB", (b - a) / 1024}'))"
grep '^attempt ' "$dir/out.txt" | sed -n "${attempts}p"
