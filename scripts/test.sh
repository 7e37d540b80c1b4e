#!/usr/bin/env bash
# Builds and runs every test: the normal build (unit and headless end-to-end tests, window tests under
# Xvfb), then one clang build with AddressSanitizer + UndefinedBehaviorSanitizer that runs the same
# tests again and also builds the fuzzers (their coverage instrumentation costs the tests little), and
# a run of each fuzzer. JOBS sets the number of parallel jobs (all cores by default), TEST_JOBS the
# number of tests run at once (one more than JOBS by default); FUZZ_SECONDS the time each fuzzer
# runs. FREE_DISK=1 deletes the normal build once its tests have passed, so the two builds never take
# disk space together (about 0.9 GB and 1.8 GB); CI sets it.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD

# The time of each phase and the slowest tests of each build are printed at the end, and, when a step
# fails, the phase it failed in: the command has to stay well within CI's time on two cores.
# Beside its wall time each phase shows the processor time (user and system) of all it ran, which a
# machine busy with other work changes less.
# cpu_ticks: the processor time of this shell and of the commands it has waited for, in clock ticks.
cpu_ticks() { awk '{ sub(/^.*\) /, ""); print $12 + $13 + $14 + $15 }' "/proc/$$/stat"; }
TICKS=$(getconf CLK_TCK)
PHASE="" PHASE_START=$SECONDS PHASE_CPU=$(cpu_ticks) START_CPU=$(cpu_ticks)
PHASE_LINES=() SLOWEST_LINES=() PASSED=0 FAILED=0
phase() {
  local now_cpu
  now_cpu=$(cpu_ticks)
  if [ -n "$PHASE" ]; then
    local t=$((SECONDS - PHASE_START)) c=$(((now_cpu - PHASE_CPU) / TICKS))
    PHASE_LINES+=("$(printf '%-34s %3d:%02d  %4d:%02d' "$PHASE" $((t / 60)) $((t % 60)) $((c / 60)) $((c % 60)))")
  fi
  PHASE=$1 PHASE_START=$SECONDS PHASE_CPU=$now_cpu
}
# run_tests BUILD ARGS...: ctest in build/BUILD; keeps its ten slowest tests and its counts.
run_tests() {
  local build=$1 log rc=0
  shift
  log=$(mktemp)
  (cd "build/$build" && ctest "$@") | tee "$log" || rc=$?
  SLOWEST_LINES+=("$build:")
  # ctest's result lines: "  12/2157 Test  #345: Suite.Name ......   Passed    1.23 sec"
  while IFS= read -r line; do SLOWEST_LINES+=("$line"); done < <(
    awk '/ Test +#[0-9]+: / && / sec$/ { name = $0; sub(/.* Test +#[0-9]+: /, "", name); sub(/ .*/, "", name)
                                          printf "  %8.2f s  %s\n", $(NF - 1), name }' "$log" | sort -rn | head -n 10)
  local counts
  counts=$(sed -n 's/.*tests passed, \([0-9]*\) tests\? failed out of \([0-9]*\).*/\1 \2/p' "$log" | tail -n 1)
  if [ -n "$counts" ]; then
    FAILED=$((FAILED + ${counts% *})) PASSED=$((PASSED + ${counts#* } - ${counts% *}))
  fi
  rm -f "$log"
  return "$rc"
}
report() {
  local rc=$? failed=$PHASE total=$SECONDS
  phase ""
  local cpu=$((($(cpu_ticks) - START_CPU) / TICKS))
  echo "== time of each phase (wall, and processor time: user + system)"
  printf '  %s\n' "${PHASE_LINES[@]}"
  printf '  %-34s %3d:%02d  %4d:%02d\n' "whole command" $((total / 60)) $((total % 60)) $((cpu / 60)) $((cpu % 60))
  if [ ${#SLOWEST_LINES[@]} -gt 0 ]; then
    echo "== the ten slowest tests of each build"
    printf '  %s\n' "${SLOWEST_LINES[@]}"
  fi
  # Success only when the last step was reached: a run stopped by a signal has not passed.
  if [ "$rc" -ne 0 ] || [ "$DONE" != 1 ]; then
    echo "== FAILED or stopped in the phase: $failed"
  else
    echo "all tests passed"
  fi
  echo "tests: $PASSED passed, $FAILED failed"
  if [ "$rc" -eq 0 ] && [ "$DONE" != 1 ]; then exit 1; fi
}
DONE=0
trap report EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

phase "dependencies"
bash scripts/install-deps.sh

JOBS=${JOBS:-$(nproc)}
# Some tests wait on the processes they start, the virtual display or the local game server: with as
# many tests as jobs the processors stood idle a tenth of the sanitizer build's test time, and one
# more test at a time fills it.
TEST_JOBS=${TEST_JOBS:-$((JOBS + 1))}
FREE_DISK=${FREE_DISK:-0}
# A full disk shows up as a compiler crash deep in the build; say what there was at the start.
echo "== $(df -h --output=avail . | tail -n 1 | tr -d ' ') free on this folder's disk (the builds take about 2.7 GB)"
# Long enough per target for the leak checks to reach faults a few steps deep (a rejected file that
# refers to itself took up to 20 s to find).
FUZZ_SECONDS=${FUZZ_SECONDS:-30}

# The campaign and win-table commands are left out of the default build (no test starts them), but
# the README runs them: each build compiles them too, so a change that breaks them fails here.
TOOLS=(tollvane_win_table tollvane_campaign)

echo "== normal build"
phase "normal build: configure"
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release
phase "normal build: build"
cmake --build build/release -j "$JOBS" --target all "${TOOLS[@]}"
phase "normal build: tests"
run_tests release --output-on-failure -j "$TEST_JOBS" --timeout 600
if [ "$FREE_DISK" = 1 ]; then rm -rf build/release; fi

echo "== sanitizer build (with the fuzzers)"
# -O1 keeps every sanitizer check and the assertions while the tests that read the whole content
# pack run several times faster than unoptimised; line tables are all a sanitizer report needs.
phase "sanitizer build: configure"
CC=clang CXX=clang++ cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS_DEBUG="-gline-tables-only -O1" -DCMAKE_C_FLAGS_DEBUG="-gline-tables-only -O1" \
  -DTOLLVANE_SANITIZE=ON -DTOLLVANE_FUZZ=ON -DTOLLVANE_BENCH=OFF
phase "sanitizer build: build"
cmake --build build/asan -j "$JOBS" --target all "${TOOLS[@]}"
# The sanitizers see every test but a few long ones that replay whole battles to their end through the
# battle tool or with the test player (its outside watch among them), play the first act's story from
# the map to its defeat (16,150 frames) or the first mission drawn frame by frame to its summary or to a
# take-over in both languages (19,338 and 5,350 frames each, some 6 minutes and 2 under the
# sanitizers), write the content pack or the sounds a second time to compare bytes, or check what the
# generated pack holds (the same bytes from either compiler): the normal build runs them, and the code
# they reach runs here in shorter tests (the play-through included) and in the fuzzers.
LONG_TESTS='^(ScriptedBattles\.|ActOne/FirstDuels\.|CampaignPlay\.|PersonPlayer\.AnswersWhatTheScreenShows|PersonPlayer\.TheWatchOfTheReactions|BattleSummary\.ABattleEndsOnTheSummary|FrameLoop\.AComputerPlayedStory|PlayThrough\.AClearedFirstActOpensItsStory|BattleLoopFrames\.AMission|ContentPack\.SameSourcesGiveSameBytes|Sounds\.SameSourcesGiveSameBytes|ContentPackTest\.)'
phase "sanitizer build: tests"
# The reports give each frame as its library and offset, without function names and lines: the
# leak checker, matching the system libraries' caches with their suppressions, started
# llvm-symbolizer for the top frame of each (the allocator's) in two test processes of three, some
# 50 ms each. The tests that fail are run once more with whole reports. (Each test is given the leak
# suppressions and the stack traces of UndefinedBehaviorSanitizer's reports by the build's test
# settings, tests/CMakeLists.txt.)
if ! ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=symbolize=0 \
  run_tests asan --output-on-failure -j "$TEST_JOBS" --timeout 900 -E "$LONG_TESTS"; then
  echo "== the failed sanitizer tests once more, their reports with function names and lines"
  (cd build/asan && ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS= \
    ctest --rerun-failed --output-on-failure --timeout 900) || true
  exit 1
fi

run_fuzzer() {
  local f=$1 name corpus seeds
  name=$(basename "$f")
  corpus="build/asan/corpus/$name"
  mkdir -p "$corpus"
  seeds="fuzz/seeds/${name#fuzz_}"
  [ -d "$seeds" ] || seeds=""
  # A fuzzer's own output goes to its log; a failure prints the log's end and fails the run.
  if ! LSAN_OPTIONS="suppressions=$ROOT/scripts/lsan.supp:print_suppressions=0" \
    "$f" -max_total_time="$FUZZ_SECONDS" -rss_limit_mb=2048 -print_final_stats=0 "$corpus" $seeds \
    > "build/asan/$name.log" 2>&1; then
    echo "-- $name FAILED"; tail -n 40 "build/asan/$name.log"; return 1
  fi
  echo "-- $name: $(tail -n 1 "build/asan/$name.log")"
}
export -f run_fuzzer
export ROOT FUZZ_SECONDS
shopt -s nullglob
fuzzers=()
for f in build/asan/fuzz/fuzz_*; do [ -x "$f" ] && fuzzers+=("$f"); done
echo "== ${#fuzzers[@]} fuzzers (${FUZZ_SECONDS}s each, $JOBS at a time)"
phase "sanitizer build: fuzzers"
printf '%s\n' "${fuzzers[@]}" | xargs -P "$JOBS" -I{} bash -c 'run_fuzzer "$1"' _ {}
DONE=1
