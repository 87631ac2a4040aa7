#!/usr/bin/env bash
# With no display at all no window can be made: the game says so and ends by itself, status 0.
source "$(dirname "$0")/lib_e2e.sh"

start_game DISPLAY= ALSOFT_DRIVERS=null
wait_exit 15
[ "$GAME_STATUS" -eq 0 ] || fail "exit status $GAME_STATUS"
expect_in_log "> Initialisation Failed"
expect_in_log "> ERRORRZ"
expect_in_log "Farewell happy gamer"
echo "ok"
