#!/usr/bin/env bash
# A game played end to end: after loading, Enter on the title page opens the level-set list and
# Enter there starts the first set in the starting room (hazard ceiling, empty air, start pad); a flap and a few seconds of running right take the open exit,
# and an F10 screenshot then shows the next cave with hazard blocks in it. F4 ends the game.
here="$(dirname "$0")"
lib="$here/lib_e2e.sh"
[ -f "$lib" ] || lib="$here/../lib_e2e.sh"
source "$lib"

# reds REGION FILE: pixels of the region in the red of the hazard blocks' eyes.
reds() {
    convert "$2" -crop "$1" +repage -fuzz 10% -fill white -opaque "#ff3448" -fill black +opaque white \
        -format "%[fx:int(mean*w*h+0.5)]" info:
}

# starting_room FILE: black between the score line and the cave, a ceiling of hazard blocks,
# and no hazard block below it.
starting_room() {
    [ "$(reds 800x16+0+100 "$1")" -gt 30 ] && [ "$(reds 800x260+0+125 "$1")" -eq 0 ] &&
        [ "$(convert "$1" -crop 800x40+0+55 +repage -format "%[fx:maxima.r+maxima.g+maxima.b<0.05]" info:)" = 1 ]
}

start_game ALSOFT_DRIVERS=null
wait_window

# Loading takes 120 updates; then each Enter moves on: the title's Start opens the list, the
# list's confirm starts the chosen set in the starting room (a further one is only a flap).
room=""
for _ in $(seq 40); do
    sleep 0.3
    hold Return 0.2
    sleep 0.2
    f=$(shot)
    [ -n "$f" ] && starting_room "$f" && { mv "$f" room.png; room=room.png; break; }
done
[ -n "$room" ] || fail "the starting room never showed"

# A flap, then a run to the exit at the right end of the room and on through the scroll-in.
hold z 0.2
xdotool keydown Right
sleep 4
xdotool keyup Right
sleep 0.5
f=$(shot)
[ -n "$f" ] || fail "no screenshot of the next cave"
mv "$f" cave.png
[ "$(reds 800x360+0+125 cave.png)" -gt 0 ] || fail "the next cave shows no hazard blocks"

quit_by F4
[ "$GAME_STATUS" -eq 0 ] || fail "exit status $GAME_STATUS"
grep -q "Missing Image" "$LOG" && fail "an image was missing"
echo "ok"
