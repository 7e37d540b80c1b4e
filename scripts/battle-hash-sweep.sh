#!/usr/bin/env bash
# Plays seeded battles of every stage of every game mode with the battle tool and writes one line per
# battle: its mode, act, stage and seed, the state hash every HASH_EVERY ticks and its last line
# (winner, ticks and hash; the speed is left out). Two builds that play the same rules write the same
# file, so a change meant to keep every battle as it was is checked with
#
#   scripts/battle-hash-sweep.sh -b OLD/tollvane_battle -o before.txt
#   scripts/battle-hash-sweep.sh -b NEW/tollvane_battle -o after.txt --compare before.txt
#
# Options: -b the battle tool (build/release/tollvane_battle by default), -c its content folder (the
# `content` folder beside the tool by default), -o the output file (stdout by default), --compare
# REF: exit 1 and print the battles that differ from REF. Settings from the environment: SEEDS
# (default "1 7"), TICKS (the tick limit of each battle, default 6000), HASH_EVERY (default 250),
# JOBS (battles played at once, default 3), MODES (default every mode).
set -euo pipefail

tool=build/release/tollvane_battle
content=
out=
compare=
while [[ $# -gt 0 ]]; do
    case "$1" in
        -b) tool=$2; shift 2 ;;
        -c) content=$2; shift 2 ;;
        -o) out=$2; shift 2 ;;
        --compare) compare=$2; shift 2 ;;
        -h|--help) awk 'NR > 1 && !/^#/ { exit } NR > 1 { sub(/^# ?/, ""); print }' "$0"; exit 0 ;;
        *) echo "battle-hash-sweep: unknown argument '$1' (see --help)" >&2; exit 2 ;;
    esac
done
[[ -x $tool ]] || { echo "battle-hash-sweep: no battle tool at $tool" >&2; exit 2; }
[[ -n $content ]] || content=$(dirname "$tool")/content
[[ -d $content ]] || { echo "battle-hash-sweep: no content folder at $content" >&2; exit 2; }

SEEDS=${SEEDS:-"1 7"}
TICKS=${TICKS:-6000}
HASH_EVERY=${HASH_EVERY:-250}
JOBS=${JOBS:-3}
MODES=${MODES:-"tutorial duel mission story battle tournament versus training"}

# The stages of a mode, as the tool lists them for a stage it does not know:
# "... the stages of duel are act 0: stages 0 to 2, act 1: stage 0, ..." -> "0 0", "0 1", ...
stages_of() {
    local listing
    listing=$("$tool" --mode "$1" --act 0 --stage 999 --content-dir "$content" 2>&1 || true)
    listing=${listing##*are }
    echo "$listing" | tr ',' '\n' | while read -r part; do
        [[ $part =~ act\ ([0-9]+):\ stages?\ ([0-9]+)(\ to\ ([0-9]+))? ]] || continue
        local act=${BASH_REMATCH[1]} first=${BASH_REMATCH[2]} last=${BASH_REMATCH[4]:-${BASH_REMATCH[2]}}
        for ((s = first; s <= last; ++s)); do echo "$act $s"; done
    done
}

jobs_file=$(mktemp)
result_file=$(mktemp)
trap 'rm -f "$jobs_file" "$result_file"' EXIT
for mode in $MODES; do
    stages=$(stages_of "$mode")
    [[ -n $stages ]] || { echo "battle-hash-sweep: the tool lists no stage of mode $mode" >&2; exit 2; }
    while read -r act stage; do
        for seed in $SEEDS; do echo "$mode $act $stage $seed"; done
    done <<<"$stages"
done >"$jobs_file"

play_one() {
    local mode=$1 act=$2 stage=$3 seed=$4 output
    output=$("$tool" --mode "$mode" --act "$act" --stage "$stage" --seed "$seed" --ticks "$TICKS" \
        --hash-every "$HASH_EVERY" --content-dir "$content" 2>&1) || output="$output exit=$?"
    output=$(echo "$output" | sed 's/ ticks_per_s=[0-9.]*//' | tr '\n' ' ')
    echo "$mode act=$act stage=$stage seed=$seed: $output"
}
export -f play_one
export tool content TICKS HASH_EVERY
xargs -P "$JOBS" -L 1 bash -c 'play_one "$@"' _ <"$jobs_file" | sort >"$result_file"

if [[ -n $out ]]; then cp "$result_file" "$out"; else cat "$result_file"; fi
echo "battle-hash-sweep: $(wc -l <"$result_file") battles" >&2
if [[ -n $compare ]]; then
    if diff <(sort "$compare") "$result_file" >/dev/null; then
        echo "battle-hash-sweep: every battle matches $compare" >&2
    else
        echo "battle-hash-sweep: battles that differ from $compare:" >&2
        diff <(sort "$compare") "$result_file" | grep '^[<>]' >&2 || true
        exit 1
    fi
fi
