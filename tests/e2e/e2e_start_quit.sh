#!/usr/bin/env bash
# The real game starts with the null audio driver, opens its window, and F4 ends it cleanly with
# the run time and the farewell lines; the banner opens the output and the farewell ends it.
source "$(dirname "$0")/lib_e2e.sh"

start_game ALSOFT_DRIVERS=null
wait_window
log_line 1 "Opened Window"
log_line 2 "OpenAL Audio Engaged!"
log_line 3 "Opened Window"
quit_by F4
[ "$GAME_STATUS" -eq 0 ] || fail "exit status $GAME_STATUS"
[ "$(head -n 2 "$LOG" | tr '\n' '|')" = "|-=-=-=-=-=-=-=-=-|" ] || fail "no blank line and rule first"
sed -n 3p "$LOG" | grep -qE ' v0\.95$' || fail "no banner with the version on line 3"
expect_in_log "> Closing OpenAL Audio"
expect_in_log "> Closing OpenGL Window"
grep -qE '^Runtime : [0-9]+:[0-9]{2}$' "$LOG" || fail "no run-time line"
[ "$(tail -n 3 "$LOG" | tr '\n' '|')" = "Farewell happy gamer|-=-=-=-=-=-=-=-=-||" ] || fail "no farewell, rule and blank line last"
echo "ok"
