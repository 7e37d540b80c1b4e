#!/usr/bin/env bash
# Installs the Debian packages Tollvane builds and runs with, only those that are missing.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git
  clang libclang-rt-14-dev lld
  libgtest-dev libgmock-dev libbenchmark-dev
  zlib1g-dev libdeflate-dev libcairo2-dev libpango1.0-dev librsvg2-dev
  libsdl2-dev libsdl2-mixer-dev libx11-dev libpugixml-dev libcurl4-openssl-dev libpng-dev
  libvorbis-dev libogg-dev libcpp-httplib-dev
  fonts-dejavu-core fonts-wqy-microhei fonts-noto-core fonts-symbola
  xvfb xauth xdg-utils xdotool
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Installing missing packages: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
