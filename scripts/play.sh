#!/usr/bin/env bash
# Builds what playing needs (the game, the battle tool and the content pack) in an optimised build
# without tests or benchmarks, in build/play, installing the Debian packages when missing, and starts
# the game on its title in a 960 x 640 window. Any arguments go to the game as they are (see
# build/play/tollvane --help), for example --data-dir DIR to keep this run's progress apart.
# Without a display it plays headless instead: TOLLVANE_FRAMES frames (600 by default) with a screenshot
# every 30 frames in build/play/screens, and TOLLVANE_SCRIPT, when set, as the frame script of input.
# JOBS sets the number of parallel build jobs (all cores by default).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
JOBS=${JOBS:-$(nproc)}
BUILD=build/play
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTOLLVANE_TESTS=OFF -DTOLLVANE_BENCH=OFF
cmake --build "$BUILD" -j "$JOBS" --target tollvane tollvane_battle content
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  out="$BUILD/screens"
  echo "No display found: playing headless, screenshots go to $out"
  headless=(--headless --frames "${TOLLVANE_FRAMES:-600}" --shot-every 30 --out "$out")
  if [ -n "${TOLLVANE_SCRIPT:-}" ]; then headless+=(--script "$TOLLVANE_SCRIPT"); fi
  exec "$BUILD/tollvane" "${headless[@]}" "$@"
fi
exec "$BUILD/tollvane" "$@"
