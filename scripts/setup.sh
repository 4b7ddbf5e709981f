#!/usr/bin/env bash
# Installs every Debian package the project builds, runs and tests with.
# Run as root or with sudo available.
set -euo pipefail

packages=(
  # build tools
  cmake ninja-build g++ pkg-config python3
  # engine and game
  libsdl2-dev libgl-dev libgl1-mesa-dri libfreetype-dev libpng-dev libjpeg62-turbo-dev
  zlib1g-dev libminizip-dev libogg-dev libvorbis-dev libopenal-dev libopenal1 libtinyxml-dev
  # asset baker
  libcairo2-dev fonts-dejavu-core
  # tests, fuzzing and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev libstb-dev libgif-dev libarchive-dev xvfb xauth xdotool
  imagemagick netpbm
  clang libclang-rt-14-dev llvm
)

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${packages[@]}"
else
  echo "setup: all packages present"
fi
