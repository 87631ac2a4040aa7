#!/usr/bin/env bash
# The real game's options kept across runs: the title's Options button opens the page, the music
# volume goes from 7 down to 4, the binding editor binds Q as Button 1 and saves back to the page,
# Escape closes it and F4 quits. The settings file then holds both, and the next run shows both:
# Q confirms on the title, opening the options, whose music slider stands at 4.
source "$(dirname "$0")/lib_e2e.sh"

grab() { import -window "$WID" screen.png 2>/dev/null; }

# bright X Y: a 6 x 10 box at (X, Y) is light on the whole (a slider bar fills a third of it).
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

green() {
    local r g b
    read -r r g b <<<"$(pixel "$1" "$2" screen.png)"
    [ "$g" -gt $((r + 60)) ] && [ "$g" -gt $((b + 60)) ]
}

# wait_for PAGE: the title ("title") or the options page ("options") shows.
wait_for() {
    for _ in $(seq 100); do
        grab || continue
        case "$1" in
        title) green 400 520 && return 0 ;;
        options) yellow 392 53 && return 0 ;;
        esac
        sleep 0.2
    done
    cp screen.png "no_$1.png" 2>/dev/null
    fail "the $1 page never showed"
}

# press KEY [N]: N separate presses, each long enough for a polled key and let go between.
press() {
    for _ in $(seq "${2:-1}"); do
        hold "$1" 0.2
        sleep 0.15
    done
}

# The byte offset of int N of the settings file, and the int there.
saved_int() { od -An -t d4 -j $(($1 * 4)) -N 4 Settings.sav | tr -d ' '; }
MUSIC=1
BUTTON1_NEWEST=$((100 + 64 * 10 + 63))

rm -f Settings.sav ./*.sav
start_game ALSOFT_DRIVERS=null
wait_window
wait_for title
press Right            # Start -> Options
press z
wait_for options
press Down 2           # Music Volume
press Left 3           # 7 -> 4
press Down 5           # Controller
press z                # the binding editor, on Test
sleep 0.3
press Down 4           # the shoulders, Up, the middle row, Down
press Right            # Button 1
press z                # capture
sleep 0.3
press q
sleep 0.3
press Up 5             # back up through the pad, Test, to Save
press z                # back on the options page, scrolled to Controller
sleep 0.5
press Escape
wait_for title
quit_by F4
[ "$GAME_STATUS" -eq 0 ] || fail "exit status $GAME_STATUS"
[ "$(saved_int $MUSIC)" = 4 ] || fail "the settings file holds music volume $(saved_int $MUSIC)"
[ "$(saved_int $BUTTON1_NEWEST)" = 81 ] || fail "Button 1's newest binding is $(saved_int $BUTTON1_NEWEST), not Q"
expect_in_log "Load Settings"
grep -qx "Button Caught 81" "$LOG" || fail "no capture of Q was printed"

# The next run: Q is Button 1, which confirms the highlighted Options button; the music slider's
# bar stands on its fifth mark (4), not on its eighth (7).
start_game ALSOFT_DRIVERS=null
wait_window
wait_for title
press Right
press q
wait_for options
sleep 0.3
grab
bright 385 306 || { cp screen.png second_run.png; fail "the music slider does not show 4"; }
bright 472 306 && { cp screen.png second_run.png; fail "the music slider still shows 7"; }
quit_by F4
[ "$GAME_STATUS" -eq 0 ] || fail "exit status $GAME_STATUS"
[ "$(saved_int $MUSIC)" = 4 ] || fail "the second run lost the music volume"
echo "ok"
