#!/usr/bin/env bash
# The real game's title page and level-set list, driven by keys and the mouse: Start opens the
# list, Escape there goes back to the title without going on to quit, and Escape pressed afresh on
# the title quits; a first click on the Quit button only highlights it, a second ends the game.
source "$(dirname "$0")/lib_e2e.sh"

# grab: the game's window as it shows now, in screen.png.
grab() { import -window "$WID" screen.png 2>/dev/null; }

# green X Y: the pixel is clearly green (the title's Start button).
green() {
    local r g b
    read -r r g b <<<"$(pixel "$1" "$2" screen.png)"
    [ "$g" -gt $((r + 60)) ] && [ "$g" -gt $((b + 60)) ]
}

# pale X Y: the pixel is light (the list's back arrow in the top left corner).
pale() {
    local r g b
    read -r r g b <<<"$(pixel "$1" "$2" screen.png)"
    [ "$r" -gt 150 ]
}

# wait_for PAGE: waits until the title ("title") or the level-set list ("list") shows.
wait_for() {
    for _ in $(seq 100); do
        grab || continue
        case "$1" in
        title) green 400 520 && ! pale 16 32 && return 0 ;;
        list) pale 16 32 && ! green 400 520 && return 0 ;;
        esac
        sleep 0.2
    done
    cp screen.png "no_$1.png" 2>/dev/null
    fail "the $1 page never showed"
}

running() { kill -0 "$GAME_PID" 2>/dev/null; }

# click X Y: a press of the left button on the window, held long enough for a polled mouse.
click() {
    xdotool mousemove --window "$WID" "$1" "$2" mousedown 1
    sleep 0.3
    xdotool mouseup 1
}

start_game ALSOFT_DRIVERS=null
wait_window
wait_for title
hold z
wait_for list
hold Escape
wait_for title
sleep 0.5
running || fail "the Escape that left the list also quit"
quit_by Escape
[ "$GAME_STATUS" -eq 0 ] || fail "exit status $GAME_STATUS"

start_game ALSOFT_DRIVERS=null
wait_window
wait_for title
click 240 504
sleep 0.5
running || fail "the first click on Quit ended the game"
click 240 504
wait_exit 15
[ "$GAME_STATUS" -eq 0 ] || fail "exit status $GAME_STATUS"
echo "ok"
