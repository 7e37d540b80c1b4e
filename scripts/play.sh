#!/usr/bin/env bash
# Builds Tollvane (installing its Debian packages when missing), generates the content pack and starts the game.
# Without a display it runs headless and says where the screenshots went.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build/release -j "$(nproc)"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  out="build/release/screens"
  echo "No display found: running headless, screenshots go to $out"
  exec build/release/tollvane --headless --frames 300 --shot-every 30 --out "$out" "$@"
fi
exec build/release/tollvane "$@"
