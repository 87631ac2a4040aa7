#!/usr/bin/env bash
# The real game's title page and level-set list, driven by keys and the mouse: Start opens the
# list, Escape there goes back to the title without going on to quit, and Escape pressed afresh on
# the title quits; a first click on the Quit button only highlights it, a second ends the game.
source "$(dirname "$0")/lib_e2e.sh"

quit_lit() { grab && quit_selected 240 504; }

start_game ALSOFT_DRIVERS=null
wait_window
wait_for "the title page" "$WAIT" title_page
press_until z "the level-set list" level_set_list
press_until Escape "the title page again" title_page
keeps_running "the Escape that left the list also quit"
quit_by Escape
[ "$GAME_STATUS" -eq 0 ] || fail "exit status $GAME_STATUS"

start_game ALSOFT_DRIVERS=null
wait_window
wait_for "the title page" "$WAIT" title_page
click_until 240 504 "the highlighted Quit button" quit_lit
keeps_running "the first click on Quit ended the game"
click_until 240 504 "the game's end after the second click on Quit" game_ended
wait_exit "$WAIT"
[ "$GAME_STATUS" -eq 0 ] || fail "exit status $GAME_STATUS"
echo "ok"
