#!/usr/bin/env bash
# With no display at all no window can be made: the game says so and ends by itself, status 0.
# Standard error holds the window library's reason once, and nothing after it: once the library
# failed to start, the game asks nothing more of it.
source "$(dirname "$0")/lib_e2e.sh"

start_game DISPLAY= ALSOFT_DRIVERS=null
wait_exit 15
[ "$GAME_STATUS" -eq 0 ] || fail "exit status $GAME_STATUS"
expect_in_log "> Initialisation Failed"
expect_in_log "> ERRORRZ"
expect_in_log "Farewell happy gamer"
[ "$(grep -ci '^Error: .*display' "$ERR")" -eq 1 ] || fail "standard error does not name the missing display once"
[ "$(wc -l <"$ERR")" -eq 1 ] || fail "standard error holds more than the reason"
grep -q "not initialized" "$ERR" && fail "the window library was called after it failed to start"
echo "ok"
