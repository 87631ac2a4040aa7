#!/usr/bin/env bash
# What a player sets and scores is still there at the next start. A first run enters the first
# level set, takes the starting room's exit (points on the score line), pauses with Escape, quits
# from the pause menu and ends with F4: the score file then holds the game as the newest entry of
# the set's board. A second run reads both files without a checksum error, keeps the user, the
# settings and bindings byte for byte and the board with the score, and writes them back so.
source "$(dirname "$0")/lib_e2e.sh"

SCORES="Save_552_Bumblesquawk Zib - Beta2.sav"

# int_at FILE INDEX: the signed 32-bit little-endian integer at that index of a save file.
int_at() { od -An -t d4 -j $(($2 * 4)) -N 4 "$1" | tr -d ' '; }

# The newest score of level set 1: the score file holds 100 settings, then the boards from index
# 20 for set 1, whose newest-first list begins at its sixth entry.
LAST5_OF_SET1=$((100 + 20 + 5))

# What the window shows of the pause menu: "Paused!" in the top left corner and the quit button on
# the left, selected or not; and once a game ends, the splash's caption in the middle.
paused() { grab && [ "$(whites 200x40+0+80)" -gt 200 ]; }
pause_quit_lit() { paused && quit_selected 200 472; }
splash() { grab && [ "$(whites 400x100+200+250)" -gt 600 ]; }
score_on_board() {
    local v
    v=$(int_at "$SCORES" $LAST5_OF_SET1)
    [ "${v:-0}" -gt 0 ]
}

rm -f Settings.sav "$SCORES" "$SCORES.bak"

# ---- First run: a short game, quit from the pause menu ----
start_game ALSOFT_DRIVERS=null
wait_window
enter_starting_room room.png || fail "the starting room never showed"
press_until Right "the next cave, through the starting room's exit" next_cave_shot cave.png

# Escape pauses with the cursor on resume; Left moves it to quit and Enter confirms.
press_until Escape "the pause menu" paused
press_until Left "the pause menu's quit button selected" pause_quit_lit
press_until Return "the end-of-game splash" splash
# The splash takes 120 updates before the game's score goes onto the board and into the file.
wait_for "the quit game's score in the score file" "$WAIT" score_on_board
quit_by F4
[ "$GAME_STATUS" -eq 0 ] || fail "first run: exit status $GAME_STATUS"
[ -f Settings.sav ] && [ -f "$SCORES" ] || fail "first run: the save files are missing"
[ "$(stat -c %s Settings.sav)" -eq 4496 ] || fail "the settings file is not 4,496 bytes"
[ "$(stat -c %s "$SCORES")" -eq 88404 ] || fail "the score file is not 88,404 bytes"
score=$(int_at "$SCORES" $LAST5_OF_SET1)
[ "$score" -gt 0 ] || fail "the quit game's score is not on the board (newest entry $score)"
user=$(grep -o "User ID '[^']*'" "$LOG")
cp Settings.sav first-settings.sav
mv game.log first.log

# ---- Second run: everything is found again ----
start_game ALSOFT_DRIVERS=null
wait_window
wait_log "User ID"
quit_by F4
[ "$GAME_STATUS" -eq 0 ] || fail "second run: exit status $GAME_STATUS"
grep -q "Checksum Error\|Clearing Scoreboard\|Reset User" "$LOG" && fail "the second run did not accept its files"
[ "$(grep -o "User ID '[^']*'" "$LOG")" = "$user" ] || fail "the user changed between the runs"
cmp -s Settings.sav first-settings.sav || fail "the settings or bindings changed between the runs"
[ "$(int_at "$SCORES" $LAST5_OF_SET1)" = "$score" ] || fail "the score did not survive the second run"
[ -e "$SCORES.bak" ] && fail "a good score file was put aside"
echo "ok"
