#!/usr/bin/env bash
# The real window end to end: the close button ends the game with status 0 as F4 does, and F11
# switches to full screen and back. Keys are held 150 ms, and pressed again when a slow update
# missed them.
set -u
game="$1"
closer="$(dirname "$game")/close_window"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# start_game LOG: runs the game in the background and waits for its 800 x 600 window.
start_game() {
    wid=""
    if [ -n "${GAME_PRELOAD:-}" ]; then
        ALSOFT_DRIVERS=null LD_PRELOAD="$GAME_PRELOAD" "$game" >"$1" 2>&1 &
    else
        ALSOFT_DRIVERS=null "$game" >"$1" 2>&1 &
    fi
    pid=$!
    for _ in $(seq 300); do
        [ "$(grep -c 'Opened Window' "$1")" -ge 2 ] && wid=$(find_window) && [ -n "$wid" ] && break
        sleep 0.1
    done
    # The game must still be running on its own, or an ending proves nothing.
    sleep 0.3
    kill -0 "$pid" 2>/dev/null && [ -n "${wid:-}" ] && return 0
    fail "no running game window"; cat "$1"; return 1
}

find_window() { xdotool search --name 'Bumblesquawk' 2>/dev/null | tail -1; }

hold() {
    xdotool windowfocus --sync "$(find_window)" 2>/dev/null
    xdotool keydown "$1"; sleep 0.15; xdotool keyup "$1"
}

# press_until KEY COMMAND...: holds KEY, then waits up to 3 s for COMMAND to succeed, up to five
# times. A press that is down and up again between two event pumps is never seen, and on a busy
# machine one update of the loading screen can take longer than the hold: press again, as a
# player would.
press_until() {
    local key="$1"; shift
    for _ in 1 2 3 4 5; do
        hold "$key"
        for _ in $(seq 30); do "$@" && return 0; sleep 0.1; done
    done
    return 1
}

game_ended() { ! kill -0 "$pid" 2>/dev/null; }
windows_opened() { [ "$(grep -c -E "Opened $1" "$2")" -ge "$3" ]; }

# finish NAME LOG: waits up to 20 s for the game to end and checks its status and farewell.
finish() {
    for _ in $(seq 200); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    if kill -0 "$pid" 2>/dev/null; then kill "$pid"; fail "$1: the game did not end"; fi
    wait "$pid"; rc=$?
    [ "$rc" -eq 0 ] || fail "$1: status $rc"
    grep -q 'Farewell happy gamer' "$2" || fail "$1: no farewell"
}

# The close button.
if start_game close.log; then
    "$closer" "$wid" || fail "close: could not send the close request"
    finish close close.log
fi

# F4.
if start_game f4.log; then
    press_until F4 game_ended
    finish F4 f4.log
fi

# F11 twice: full screen, then the window again.
if start_game f11.log; then
    press_until F11 windows_opened Fullscreen f11.log 1 || fail "F11: no full screen"
    press_until F11 windows_opened Window f11.log 3
    opened=$(grep -n -E 'Opened (Fullscreen|Window)' f11.log | tail -2 | sed 's/.*> //' | tr '\n' '|')
    [ "$opened" = "Opened Fullscreen|Opened Window|" ] || fail "F11: got '$opened'"
    press_until F4 game_ended
    finish F11 f11.log
fi

if [ "$failures" -ne 0 ]; then
    for f in close.log f4.log f11.log; do echo "---- $f"; cat "$f" 2>/dev/null; done
    exit 1
fi
echo "window input: all checks passed"
