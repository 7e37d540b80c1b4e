#!/usr/bin/env bash
# The share of one core the game's window takes while the player does nothing: on the title, on the
# world map (the box of its first mission open, a hand pointing at its button), in the first mission
# (the player's heroes standing) and in the first army battle (the battle tool's window, computer
# control playing every side). Each screen runs in its own virtual display (Xvfb on a display number
# of its own choice, never one in use) with its own temporary data folder; the game's CPU time (all
# its threads, from /proc/PID/stat) is read over the measured seconds, after a warm-up that brings
# the screen up.
#
#   scripts/idle-cpu.sh [--bin PATH] [--seconds N] [--renderer NAME] [SCREEN...] [-- GAME OPTIONS...]
#
#   --bin PATH       the game (default: build/release/tollvane); the battle tool is the
#                    tollvane_battle beside it
#   --seconds N      seconds measured per screen (default 20)
#   --renderer NAME  draw through SDL's renderer NAME, e.g. software or opengl (default: none; on
#                    an X display frames go into the window's own pixels)
#   SCREEN           title, map, mission or battle (default: all four)
#   GAME OPTIONS     passed to the game (not the battle tool), e.g. --redraw-all to see what
#                    drawing every frame costs
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
root="$(dirname "$here")"
bin="$root/build/release/tollvane"
seconds=20
renderer=""
screens=()
game_options=()
while [ $# -gt 0 ]; do
    case "$1" in
        --bin) bin="$2"; shift 2 ;;
        --seconds) seconds="$2"; shift 2 ;;
        --renderer) renderer="$2"; shift 2 ;;
        --) shift; game_options=("$@"); break ;;
        title|map|mission|battle) screens+=("$1"); shift ;;
        -h|--help) sed -n 2,19p "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
        *) echo "idle-cpu: unknown argument '$1' (--help lists them)" >&2; exit 2 ;;
    esac
done
[ ${#screens[@]} -gt 0 ] || screens=(title map mission battle)
[ -x "$bin" ] || { echo "idle-cpu: no game at '$bin' (build it, or name it with --bin)" >&2; exit 1; }
command -v Xvfb > /dev/null || { echo "idle-cpu: Xvfb is not installed" >&2; exit 1; }
save="$root/tests/fixtures/e2e_saves/after_three_duels"
ticks=$(getconf CLK_TCK)

# Places the scripts tap on the 960 x 640 screen.
anywhere="480 320"; intro_next="787 436"; map_fight="784 460"; player_slot="192 400"
roster_first="93 145"; roster_second="183 145"; choose="810 410"; fight="485 587"; tutorial="480 587"

# The input script of a screen, and the seconds it takes to bring it up.
script_for() {
    case "$1" in
        title) warmup=10 ;;
        map)
            warmup=12
            printf '15 tap %s\n40 tap %s\n60 tap %s\n' "$anywhere" "$intro_next" "$intro_next" ;;
        battle) warmup=10 ;;
        mission)
            warmup=22
            printf '15 tap %s\n40 tap %s\n60 tap %s\n80 tap %s\n' "$anywhere" "$intro_next" "$intro_next" "$map_fight"
            printf '130 tap %s\n160 tap %s\n180 tap %s\n220 tap %s\n240 tap %s\n' \
                "$player_slot" "$roster_first" "$choose" "$roster_second" "$choose"
            printf '290 tap %s\n330 tap %s\n350 tap %s\n' "$fight" "$tutorial" "$tutorial" ;;
    esac
}

# utime + stime of a process, in clock ticks.
cpu_ticks() {
    awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "/proc/$1/stat"
}

work="$(mktemp -d)"
xvfb_pid=""
game_pid=""
cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2> /dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2> /dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

printf '%-8s %10s %10s  %s\n' screen game Xvfb "(share of one core over ${seconds} s)"
for screen in "${screens[@]}"; do
    dir="$work/$screen"
    mkdir -p "$dir/data"
    [ "$screen" = title ] || cp -r "$save/." "$dir/data/"
    script_for "$screen" > "$dir/script.txt"

    # A display number of Xvfb's own choice, never one in use.
    Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3> "$dir/display" 2> "$dir/xvfb.log" &
    xvfb_pid=$!
    for _ in $(seq 100); do [ -s "$dir/display" ] && break; sleep 0.1; done
    [ -s "$dir/display" ] || { echo "idle-cpu: Xvfb did not start (see $dir/xvfb.log)" >&2; exit 1; }
    display=":$(head -n1 "$dir/display")"

    if [ "$screen" = battle ]; then
        command=("$(dirname "$bin")/tollvane_battle" --window --mode battle --act 0 --stage 0)
    else
        command=("$bin" --data-dir "$dir/data" --script "$dir/script.txt" ${game_options[@]+"${game_options[@]}"})
    fi
    env DISPLAY="$display" SDL_AUDIODRIVER=dummy ${renderer:+SDL_RENDER_DRIVER=$renderer} \
        "${command[@]}" > "$dir/game.log" 2>&1 &
    game_pid=$!
    sleep "$warmup"
    kill -0 "$game_pid" 2> /dev/null || { echo "idle-cpu: the game ended early:" >&2; cat "$dir/game.log" >&2; exit 1; }
    g0=$(cpu_ticks "$game_pid"); x0=$(cpu_ticks "$xvfb_pid")
    sleep "$seconds"
    g1=$(cpu_ticks "$game_pid"); x1=$(cpu_ticks "$xvfb_pid")
    kill "$game_pid"; wait "$game_pid" 2> /dev/null || true; game_pid=""
    kill "$xvfb_pid"; wait "$xvfb_pid" 2> /dev/null || true; xvfb_pid=""
    awk -v s="$screen" -v g=$((g1 - g0)) -v x=$((x1 - x0)) -v t="$ticks" -v n="$seconds" \
        'BEGIN { printf "%-8s %9.1f%% %9.1f%%\n", s, 100 * g / (t * n), 100 * x / (t * n) }'
done
