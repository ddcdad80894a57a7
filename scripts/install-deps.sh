#!/usr/bin/env bash
# Installs everything the build, the compiler's window and the tests need on Debian 12.
set -euo pipefail
packages=(
  libfreetype-dev libglut-dev libglew-dev libopenal-dev libgl-dev libx11-dev libfontconfig-dev
  libgl1-mesa-dri libglx-mesa0 fonts-liberation console-setup-linux libgtest-dev zlib1g-dev
  cmake g++ clang make pkg-config
  xvfb xauth xdotool x11-apps x11-utils imagemagick sox
)
if dpkg -s "${packages[@]}" >/dev/null 2>&1; then
  echo "all packages are installed"
  exit 0
fi
if [ "$(id -u)" -ne 0 ]; then
  echo "run as root (apt-get)" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update
apt-get install -y --no-install-recommends "${packages[@]}"
