#!/usr/bin/env bash
# The real game starts with the null audio driver, opens its window, and F4 ends it cleanly with
# the run time and the farewell lines.
source "$(dirname "$0")/lib_e2e.sh"

start_game ALSOFT_DRIVERS=null
wait_window
log_line 1 "Opened Window"
log_line 2 "OpenAL Audio Engaged!"
log_line 3 "Opened Window"
sleep 0.5
quit_by F4
[ "$GAME_STATUS" -eq 0 ] || fail "exit status $GAME_STATUS"
expect_in_log "> Closing OpenAL Audio"
expect_in_log "> Closing OpenGL Window"
grep -qE '^Runtime : [0-9]+:[0-9]{2}$' "$LOG" || fail "no run-time line"
expect_in_log "Farewell happy gamer"
echo "ok"
