#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need.
# Quiet and quick when everything is present: it only asks apt when a package is missing.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config dpkg-dev
  libsdl2-dev libsdl2-mixer-dev libepoxy-dev libstb-dev libimgui-dev libbullet-dev
  nlohmann-json3-dev libcurl4-openssl-dev libcpp-httplib-dev
  libfreetype-dev libharfbuzz-dev libfribidi-dev libglm-dev libpng-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth libgl1-mesa-dri libegl-mesa0
  fonts-dejavu-core fonts-wqy-microhei fonts-noto-ui-core
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
