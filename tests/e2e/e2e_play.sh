#!/usr/bin/env bash
# A game played end to end: after loading, Enter on the title page opens the level-set list and
# Enter there starts the first set in the starting room (hazard ceiling, empty air, start pad); a
# flap and a run to the right take the open exit, until an F10 screenshot shows the next cave with
# hazard blocks in it. F4 ends the game.
source "$(dirname "$0")/lib_e2e.sh"

start_game ALSOFT_DRIVERS=null
wait_window

enter_starting_room room.png || fail "the starting room never showed"

# A flap, then a run to the exit at the right end of the room and on through the scroll-in.
hold z 0.2
press_until Right "the next cave with hazard blocks in it" next_cave_shot cave.png

quit_by F4
[ "$GAME_STATUS" -eq 0 ] || fail "exit status $GAME_STATUS"
grep -q "Missing Image" "$LOG" && fail "an image was missing"
echo "ok"
