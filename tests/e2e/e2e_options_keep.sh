#!/usr/bin/env bash
# The real game's options kept across runs: the title's Options button opens the page, the music
# volume goes from 7 down to 4, the binding editor binds Q as Button 1 and saves back to the page,
# Escape closes it and F4 quits. The settings file then holds both, and the next run shows both:
# Q confirms on the title, opening the options, whose music slider stands at 4.
# Every key is held until the window shows what it did, so a busy machine cannot lose a step.
source "$(dirname "$0")/lib_e2e.sh"

# bright X Y: a 6 x 10 box at (X, Y) of screen.png is light on the whole (a slider bar fills a
# third of it).
bright() {
    local v
    v=$(convert screen.png -crop 6x10+$(($1 - 3))+$(($2 - 5)) -colorspace Gray -format "%[fx:int(255*mean)]" info:)
    [ "$v" -gt 80 ]
}

# yellow X Y: the pixel is clearly yellow (the frame of the options page's selected Back row).
yellow() {
    local r g b
    read -r r g b <<<"$(pixel "$1" "$2" screen.png)"
    [ "$r" -gt 180 ] && [ "$g" -gt 180 ] && [ "$b" -lt 100 ]
}

# options_lit: the title's Options cog is highlighted, drawn half as large again: its light grey
# body fills a circle through the teeth of the plain cog.
options_lit() {
    local r g b
    grab || return 1
    while read -r r g b; do
        [ "$r" -gt 120 ] && [ "$g" -gt 120 ] && [ "$b" -gt 150 ] || return 1
    done < <(ring 748 504 28 screen.png)
}

# options_page: the options page shows, opened afresh on its Back row.
options_page() { grab && yellow 392 53; }

# row_selected Y: the selected row of the options page stands at height Y of the window. Its
# frame sticks out left of every other row's, so at x = 189 its colour runs from Y - 20 to Y + 21,
# with none just above and below (rows a few pixels apart tell apart by that).
row_selected() {
    local y="$1" points=() i
    for ((i = -21; i <= 22; i++)); do points+=(189 $((y + i))); done
    grab && pixels screen.png "${points[@]}" | awk '
        { top = $1; if ($2 > top) top = $2; if ($3 > top) top = $3 }
        (NR == 1 || NR == 44) && top > 190 { bad = 1 }
        NR > 1 && NR < 44 && top <= 190 { bad = 1 }
        END { exit bad || NR != 44 }'
}
# Where each row stands when selected, once the page has scrolled to it.
ROW_SFX=213 ROW_MUSIC=299 ROW_NAME=441 ROW_FULLSCREEN=503 ROW_MOTION=509 ROW_OVERSCAN=499 ROW_CONTROLLER=497

# music_at V: the selected music slider shows V: its bar stands on mark V, not on the next one up.
music_at() {
    local x=$((377 + 2909 * ($1 - 4) / 100))
    grab && bright "$x" 298 && ! bright $((x + 29)) 298
}

# lit X Y R G B: the pixel of screen.png is within 12 of the colour (a part of the binding
# editor's pad, or one of its buttons, drawn as the selected one).
lit() {
    local r g b
    read -r r g b <<<"$(pixel "$1" "$2" screen.png)"
    [ $((r - $3)) -le 12 ] && [ $(($3 - r)) -le 12 ] && [ $((g - $4)) -le 12 ] && [ $(($4 - g)) -le 12 ] &&
        [ $((b - $5)) -le 12 ] && [ $(($5 - b)) -le 12 ]
}

# selected PART: the binding editor shows PART selected.
selected() {
    grab || return 1
    case "$1" in
    test) lit 310 328 0 100 200 ;;
    save) lit 310 288 0 100 200 ;;
    shoulder-left) lit 247 380 40 120 200 ;;
    shoulder-right) lit 553 380 40 120 200 ;;
    up) lit 250 448 40 140 200 ;;
    left) lit 210 488 40 140 200 ;;
    down) lit 250 528 40 140 200 ;;
    right) lit 290 488 40 140 200 ;;
    button1) lit 550 515 0 140 0 ;;
    button4) lit 550 436 0 140 140 ;;
    esac
}

# editor: the binding editor's pad shows (its grey body between the two grips).
editor() { grab && lit 400 440 170 170 170; }

# capturing: the editor waits for a key, its "Hit button for" over the pad.
capturing() { grab && [ "$(whites 300x40+250+232)" -gt 1500 ]; }

# The byte offset of int N of the settings file, and the int there.
saved_int() { od -An -t d4 -j $(($1 * 4)) -N 4 Settings.sav | tr -d ' '; }
MUSIC=1
BUTTON1_NEWEST=$((100 + 64 * 10 + 63))
q_saved() { [ "$(saved_int $BUTTON1_NEWEST)" = 81 ]; }

rm -f Settings.sav ./*.sav
start_game ALSOFT_DRIVERS=null
wait_window
wait_for "the title page" "$WAIT" title_page
press_until Right "the title's Options button highlighted" options_lit
press_until z "the options page" options_page
press_until Down "the SFX Volume row" row_selected $ROW_SFX
press_until Down "the Music Volume row" row_selected $ROW_MUSIC
for v in 6 5 4; do
    press_until Left "music volume $v" music_at $v
done
press_until Down "the Online Name row" row_selected $ROW_NAME
press_until Down "the Fullscreen row" row_selected $ROW_FULLSCREEN
press_until Down "the Motion Reduction row" row_selected $ROW_MOTION
press_until Down "the Overscan row" row_selected $ROW_OVERSCAN
press_until Down "the Controller row" row_selected $ROW_CONTROLLER
# The editor shows its buttons only once the confirm that opened it is let go.
press_until z "the binding editor" editor
wait_for "the binding editor's Test button selected" "$WAIT" selected test
# Down through the shoulders, Up, the middle row and Down, then Right to Button 1.
for part in shoulder-left up left down; do
    press_until Down "the editor's $part" selected $part
done
press_until Right "the editor's Button 1" selected button1
press_until z "the capture for Button 1" capturing
press_until q "the capture of Q" log_has "Button Caught 81"
# Back up through the pad and Test to Save, which saves back to the page, scrolled to Controller.
for part in right button4 shoulder-right test save; do
    press_until Up "the editor's $part" selected $part
done
press_until z "the options page with the bindings saved" eval 'q_saved && row_selected $ROW_CONTROLLER'
press_until Escape "the title page" title_page
quit_by F4
[ "$GAME_STATUS" -eq 0 ] || fail "exit status $GAME_STATUS"
[ "$(saved_int $MUSIC)" = 4 ] || fail "the settings file holds music volume $(saved_int $MUSIC)"
[ "$(saved_int $BUTTON1_NEWEST)" = 81 ] || fail "Button 1's newest binding is $(saved_int $BUTTON1_NEWEST), not Q"
expect_in_log "Load Settings"
grep -qx "Button Caught 81" "$LOG" || fail "no capture of Q was printed"

# The next run: Q is Button 1, which confirms the highlighted Options button; the music slider's
# bar stands on its fifth mark (4), not on its eighth (7), in the picture that showed the page.
start_game ALSOFT_DRIVERS=null
wait_window
wait_for "the title page" "$WAIT" title_page
press_until Right "the title's Options button highlighted" options_lit
press_until q "the options page" options_page
bright 385 306 || { cp screen.png second_run.png; fail "the music slider does not show 4"; }
bright 472 306 && { cp screen.png second_run.png; fail "the music slider still shows 7"; }
quit_by F4
[ "$GAME_STATUS" -eq 0 ] || fail "exit status $GAME_STATUS"
[ "$(saved_int $MUSIC)" = 4 ] || fail "the second run lost the music volume"
echo "ok"
