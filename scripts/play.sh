#!/usr/bin/env bash
# Builds what playing needs (the game, the battle tool and the content pack) in an optimised build
# without tests or benchmarks, in build/play, installing the Debian packages when missing, and plays a
# battle in a 960 x 640 window. Until the title and map screens exist, the battle is chosen here:
#   TOLLVANE_MODE (duel), TOLLVANE_ACT (0), TOLLVANE_STAGE (0), TOLLVANE_HEROES (the mode's usual ones);
# any arguments go to tollvane_battle as they are and win over these (see tollvane_battle --help).
# Without a display it plays the battle headless and writes screenshots to build/play/screens
# (TOLLVANE_FRAMES frames, 600 by default, a screenshot every 30).
# JOBS sets the number of parallel build jobs (all cores by default).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
JOBS=${JOBS:-$(nproc)}
BUILD=build/play
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTOLLVANE_TESTS=OFF -DTOLLVANE_BENCH=OFF
cmake --build "$BUILD" -j "$JOBS" --target tollvane tollvane_battle content
match=(--mode "${TOLLVANE_MODE:-duel}" --act "${TOLLVANE_ACT:-0}" --stage "${TOLLVANE_STAGE:-0}")
if [ -n "${TOLLVANE_HEROES:-}" ]; then match+=(--heroes "$TOLLVANE_HEROES"); fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  out="$BUILD/screens"
  echo "No display found: playing the battle headless, screenshots go to $out"
  exec "$BUILD/tollvane_battle" "${match[@]}" --loop --frames "${TOLLVANE_FRAMES:-600}" \
    --shots "$out" --shot-every 30 "$@"
fi
exec "$BUILD/tollvane_battle" "${match[@]}" --window "$@"
