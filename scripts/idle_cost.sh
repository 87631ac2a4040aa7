#!/usr/bin/env bash
# What the running game costs the machine: starts the real game on an X server of its own with
# Mesa's software renderer, waits until loading is over and the title menu shows, then reports
# the process's CPU share over 10 seconds (all its threads, in percent of one core) and its peak
# resident memory, after loading and after a walk through the level-set list and a game.
# Usage: bash scripts/idle_cost.sh [GAME]   (without GAME it builds build/bumblesquawk first)
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
install_packages

GAME="${1:-}"
if [ -z "$GAME" ]; then
    build "$ROOT/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF >/dev/null
    GAME="$ROOT/build/bumblesquawk"
fi
GAME="$(cd "$(dirname "$GAME")" && pwd)/$(basename "$GAME")"
[ -x "$GAME" ] && [ -d "$(dirname "$GAME")/Data" ] || { echo "no game with its Data beside it: $GAME"; exit 1; }

export ALSOFT_DRIVERS=null GALLIUM_DRIVER=llvmpipe LIBGL_ALWAYS_SOFTWARE=1
MEASURE_SECONDS=10

# The game runs from a scratch home folder, so its settings and scores stay out of the build.
HOME_DIR=$(mktemp -d)
XPID=""
GAME_PID=""
cleanup() {
    [ -n "$GAME_PID" ] && kill "$GAME_PID" 2>/dev/null
    [ -n "$XPID" ] && kill "$XPID" 2>/dev/null
    rm -rf "$HOME_DIR"
}
trap cleanup EXIT
cp "$GAME" "$HOME_DIR/bumblesquawk"
ln -s "$(dirname "$GAME")/Data" "$HOME_DIR/Data"

fifo="$HOME_DIR/display"
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
XPID=$!
read -r -t 20 num <"$fifo" || { echo "Xvfb did not start"; exit 1; }
export DISPLAY=":$num"

cd "$HOME_DIR"
./bumblesquawk >game.log 2>game.err &
GAME_PID=$!

# The title menu is on screen once its Start button (green, at 400, 520 of the window) shows.
WID=$(timeout 30 xdotool search --sync --onlyvisible --name "Bumblesquawk" 2>/dev/null | tail -n1)
[ -n "$WID" ] || { echo "no game window appeared"; exit 1; }
xdotool windowfocus --sync "$WID" 2>/dev/null || true
title=0
for _ in $(seq 150); do
    if import -window "$WID" shot.png 2>/dev/null; then
        read -r r g b <<<"$(convert shot.png -format "%[fx:int(255*u.p{400,520}.r)] %[fx:int(255*u.p{400,520}.g)] %[fx:int(255*u.p{400,520}.b)]" info:)"
        if [ "$g" -gt $((r + 60)) ] && [ "$g" -gt $((b + 60)) ]; then title=1; break; fi
    fi
    sleep 0.2
done
[ "$title" = 1 ] || { echo "the title menu never showed"; exit 1; }
sleep 1

# CPU time in clock ticks (fields 14 and 15 of a stat line): of the whole process (all its
# threads), and of its main thread alone, which runs the loop, the updates and the GL calls; the
# rest is the driver's rendering threads and the audio mixer.
ticks() { awk '{ print $14 + $15 }' "/proc/$GAME_PID/stat"; }
main_ticks() { awk '{ print $14 + $15 }' "/proc/$GAME_PID/task/$GAME_PID/stat"; }
peak_kb() { awk '/^VmHWM:/ { print $2 }' "/proc/$GAME_PID/status"; }
share() { awk -v c="$1" -v hz="$hz" -v t0="$t0" -v t1="$t1" 'BEGIN { printf "%.1f", 100 * c / hz / (t1 - t0) }'; }

hz=$(getconf CLK_TCK)
t0=$(date +%s.%N); c0=$(ticks); m0=$(main_ticks)
sleep "$MEASURE_SECONDS"
t1=$(date +%s.%N); c1=$(ticks); m1=$(main_ticks)
cpu=$(share $((c1 - c0)))
cpu_main=$(share $((m1 - m0)))
peak_loaded=$(peak_kb)

# Through the screens: the level-set list, a game in it, the pause menu, and back to the title.
hold() { xdotool keydown "$1"; sleep 0.3; xdotool keyup "$1"; sleep "${2:-0.5}"; }
hold z 1
hold z 3
hold Escape 1
hold Escape 1
peak_run=$(peak_kb)
kill -0 "$GAME_PID" 2>/dev/null || { echo "the game ended during the walk through its screens"; exit 1; }

echo "Machine: $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg), LP_NUM_THREADS=${LP_NUM_THREADS:-unset}"
echo "CPU share with the title menu on screen over ${MEASURE_SECONDS} s: ${cpu}% of one core (main thread ${cpu_main}%)"
echo "Peak resident memory after loading: $((peak_loaded / 1024)) MB"
echo "Peak resident memory after the list, a game and the pause menu: $((peak_run / 1024)) MB"
