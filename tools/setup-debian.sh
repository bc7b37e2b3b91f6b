#!/usr/bin/env bash
# Installs every Debian 12 package the project needs to build, test and run.
# Run as root (or with sudo). Skips the package lists' update when all are present.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git clang-format
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
  libbox2d-dev nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev
  libx11-dev libfontconfig-dev fonts-noto-cjk libcairo2-dev libpango1.0-dev
  espeak-ng lame
  xvfb xauth libgl1-mesa-dri mesa-utils xdotool x11-apps netpbm
  emscripten fonttools chromium webp opus-tools
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
