#!/usr/bin/env bash
# The test player plays the campaign as a player does: builds tollvane_campaign in the normal build
# folder and runs it with the arguments given (--seeds N, --jobs N, --save DIR, --out DIR, --player,
# --reaction MIN-MAX, --presses N, --changes N; --help lists them). JOBS sets the build's parallel
# jobs.
set -euo pipefail
cd "$(dirname "$0")/.."
JOBS=${JOBS:-$(nproc)}
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build build/release -j "$JOBS" --target tollvane_campaign content > /dev/null
# The runtime's own lines about each run (its frames, its memory) are left out.
build/release/tests/tollvane_campaign "$@" | grep --line-buffered -v '^tollvane: '
