#!/usr/bin/env bash
# The installed game runs on its own: `cmake --install` into a temporary prefix that is then
# moved, and the .deb CPack makes, unpacked into a temporary root. Each copy runs
# `backswing --headless --frames 300` and must write its save, with the source tree out of reach
# (hidden behind an empty folder in a private mount namespace where the system allows one).
# Nothing is installed into the real system.
# usage: install_test.sh <build folder> <source folder>
set -euo pipefail
build="$1"
source_dir="$(cd "$2" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy
unset BACKSWING_CONTENT_DIR BACKSWING_DATA_DIR BACKSWING_SERVER_URL

fail() { echo "FAIL: $*"; exit 1; }

# Runs <root>/<bin> headless with its own data folder and checks what it left there.
run_installed() {
  local name="$1" exe="$2" expected_content="$3"
  local data="$work/data-$name"
  mkdir -p "$work/empty"
  local cmd="'$exe' --headless --frames 300 --seed 4 --data-dir '$data'"
  local hidden=no
  mkdir -p "$work/probe"
  if unshare -m --propagation private mount --bind "$work/empty" "$work/probe" 2>/dev/null; then
    unshare -m --propagation private sh -c "mount --bind '$work/empty' '$source_dir' && [ -z \"\$(ls -A '$source_dir')\" ] && $cmd" \
      >"$work/$name.out" 2>&1 || fail "$name: the run failed: $(tail -5 "$work/$name.out")"
    hidden=yes
  else
    sh -c "$cmd" >"$work/$name.out" 2>&1 || fail "$name: the run failed: $(tail -5 "$work/$name.out")"
  fi
  [ -s "$data/data/USER_DATA.json" ] || fail "$name: no save was written"
  grep -q '"dataVersion":8' "$data/data/USER_DATA.json" || fail "$name: the save is not a version-8 record"
  grep -q "Content folder $expected_content\$" "$data/backswing.log" || fail "$name: content not read from $expected_content"
  grep -q "Backswing stopped after 300 frames" "$data/backswing.log" || fail "$name: the run did not end normally"
  if grep -q "Embedded GameConfig for version .* not found" "$data/backswing.log"; then
    fail "$name: the shipped kit configuration is missing"
  fi
  echo "ok: $name (source tree hidden: $hidden)"
}

# 1. cmake --install into a prefix, then move the prefix as a whole.
cmake --install "$build" --prefix "$work/prefix" >/dev/null
mv "$work/prefix" "$work/moved"
run_installed prefix "$work/moved/bin/backswing" "$work/moved/share/backswing/content"

# 2. The .deb, unpacked into a temporary root (its files sit under /usr).
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/package" >"$work/cpack.out" 2>&1 ||
  fail "cpack failed: $(tail -5 "$work/cpack.out")"
deb="$(ls "$work"/package/*.deb)"
dpkg-deb --field "$deb" Package | grep -qx backswing || fail "the package is not named backswing"
dpkg-deb --field "$deb" Depends | grep -q libsdl2 || fail "the package does not name its libraries"
dpkg-deb -x "$deb" "$work/root"
run_installed deb "$work/root/usr/bin/backswing" "$work/root/usr/share/backswing/content"
echo "2 passed, 0 failed"
