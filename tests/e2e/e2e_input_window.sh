#!/usr/bin/env bash
# The real window end to end: the close button ends the game with status 0 as F4 does, and F11
# switches to full screen and back. Each key is held until the game shows what it did, and
# pressed again when a slow update missed it.
source "$(dirname "$0")/lib_e2e.sh"
closer="$(dirname "$GAME")/close_window"

# start NAME: runs the game with its log in NAME.log, waits for its 800 x 600 window, and makes
# sure it still runs on its own, or an ending proves nothing.
start() {
    LOG="$PWD/$1.log"
    ERR="$PWD/$1.err"
    start_game ALSOFT_DRIVERS=null
    wait_window
    keeps_running "$1: the game ended on its own"
}

# finish NAME: waits for the game to end and checks its status and farewell.
finish() {
    wait_exit "$WAIT"
    [ "$GAME_STATUS" -eq 0 ] || fail "$1: status $GAME_STATUS"
    log_has "Farewell happy gamer" || fail "$1: no farewell"
}

windows_opened() { [ "$(grep -c -E "Opened $1" "$LOG")" -ge "$2" ]; }

# The close button.
start close
"$closer" "$WID" || fail "close: could not send the close request"
finish close

# F4.
start f4
quit_by F4
finish F4

# F11 twice: full screen, then the window again. Each switch makes a new window, which then
# takes the focus for the next key.
start f11
press_until F11 "F11: full screen" windows_opened Fullscreen 1
focus_window
press_until F11 "F11: the window again" windows_opened Window 3
focus_window
opened=$(grep -n -E 'Opened (Fullscreen|Window)' "$LOG" | tail -2 | sed 's/.*> //' | tr '\n' '|')
[ "$opened" = "Opened Fullscreen|Opened Window|" ] || fail "F11: got '$opened'"
quit_by F4
finish F11
echo "window input: all checks passed"
