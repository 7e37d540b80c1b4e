#!/usr/bin/env bash
# The test player's record over the first stages of the campaign: builds tollvane_win_table in the
# normal build folder and runs it with the arguments given (--seeds N, --ticks N, --save DIR, --player,
# --reaction MIN-MAX, --presses N, --changes N, stages as mode:act:stage). JOBS sets the build's
# parallel jobs.
set -euo pipefail
cd "$(dirname "$0")/.."
JOBS=${JOBS:-$(nproc)}
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build build/release -j "$JOBS" --target tollvane_win_table content > /dev/null
# The runtime's own lines about each run (its frames, its memory) are left out of the table.
build/release/tests/tollvane_win_table "$@" | grep -v '^tollvane: '

