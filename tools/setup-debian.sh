#!/usr/bin/env bash
# Installs the Debian packages Train Ride needs to build, test and play,
# asking apt only for what is missing (through sudo when not root).
set -euo pipefail

packages=(
  build-essential clang cmake pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev libfmt-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libcairo2-dev fonts-vlgothic fontconfig
  xvfb xauth xdotool
  desktop-file-utils appstream dpkg-dev  # checks of the installed menu entry, metainfo and package
  libclang-rt-14-dev
  emscripten ninja-build fonttools python3-brotli  # the game in a browser (tools/build-web.sh)
  chromium chromium-driver python3-selenium  # its tests in headless Chromium
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "Please install as root: apt-get install ${missing[*]}" >&2; exit 1; }
  sudo="sudo"
fi
$sudo apt-get update
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
