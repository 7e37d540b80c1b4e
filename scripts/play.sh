#!/usr/bin/env bash
# Builds Tollvane (installing its Debian packages when missing), generates the content pack and plays
# a battle in a 960 x 640 window. Until the title and map screens exist, the battle is chosen here:
#   TOLLVANE_MODE (duel), TOLLVANE_ACT (0), TOLLVANE_STAGE (0), TOLLVANE_HEROES (the mode's usual ones);
# any arguments go to tollvane_battle as they are and win over these (see tollvane_battle --help).
# Without a display it plays the battle headless and writes screenshots to build/release/screens
# (TOLLVANE_FRAMES frames, 600 by default, a screenshot every 30).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build/release -j "$(nproc)"
match=(--mode "${TOLLVANE_MODE:-duel}" --act "${TOLLVANE_ACT:-0}" --stage "${TOLLVANE_STAGE:-0}")
if [ -n "${TOLLVANE_HEROES:-}" ]; then match+=(--heroes "$TOLLVANE_HEROES"); fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  out="build/release/screens"
  echo "No display found: playing the battle headless, screenshots go to $out"
  exec build/release/tollvane_battle "${match[@]}" --loop --frames "${TOLLVANE_FRAMES:-600}" \
    --shots "$out" --shot-every 30 "$@"
fi
exec build/release/tollvane_battle "${match[@]}" --window "$@"
