#!/usr/bin/env bash
# Without any audio device the game says so, still opens its window, and quits cleanly.
source "$(dirname "$0")/lib_e2e.sh"

start_game ALSOFT_DRIVERS=no-such-driver
wait_window
log_line 1 "Opened Window"
log_line 2 "Audio Device Error"
log_line 3 "Opened Window"
grep -qF "OpenAL Audio Engaged!" "$LOG" && fail "audio claimed without a device"
quit_by F4
[ "$GAME_STATUS" -eq 0 ] || fail "exit status $GAME_STATUS"
expect_in_log "Farewell happy gamer"
echo "ok"
