# Helpers of the end-to-end scripts: start the real game in the background on this test's display,
# find its window, press keys the way a person does, wait for what the game shows or writes, and
# wait for the program to end. The caller has DISPLAY set (tests/with_display.sh) and passes the
# game's path as $1.
GAME="$1"
LOG="$PWD/game.log"
ERR="$PWD/game.err"

# How long a wait gives the game before it counts as failed: generous, so that a machine busy with
# other work, or the slower start of a sanitizer build, only makes a script slower, never red.
WAIT=60
# How long a key stays down without showing its effect before it is let go and pressed again.
RESEND=10

fail() { echo "FAIL: $*"; echo "---- stdout"; cat "$LOG"; echo "---- stderr"; cat "$ERR"; exit 1; }

# ---- Starting and ending the game ----

# start_game [env assignments...]: runs a copy of the game from $PWD, the test's scratch folder,
# so its home folder (settings, scores, screenshots) is the test's own; the data is linked in.
start_game() { start_game_into "$LOG" "$@"; }

# start_game_into FILE [env assignments...]: as start_game, with standard output going to FILE
# instead of the log (a pipe, say).
start_game_into() {
    local out="$1"
    shift
    cp "$GAME" ./bumblesquawk
    rm -rf Data
    ln -s "$(dirname "$GAME")/Data" Data
    env "$@" ${GAME_PRELOAD:+LD_PRELOAD="$GAME_PRELOAD"} ./bumblesquawk >"$out" 2>"$ERR" &
    GAME_PID=$!
}

game_running() { kill -0 "$GAME_PID" 2>/dev/null; }
game_ended() { ! game_running; }

# wait_exit SECONDS: waits for the game to end and leaves its status in GAME_STATUS.
wait_exit() {
    if ! try_for "$1" game_ended; then
        kill "$GAME_PID"
        fail "the game did not end within $1 s"
    fi
    wait "$GAME_PID"
    GAME_STATUS=$?
}

# quit_by KEY: holds KEY until the game ends (pressing again if a busy game missed it), then
# leaves its status in GAME_STATUS like wait_exit.
quit_by() {
    press_until "$1" "the game's end after $1" game_ended
    wait_exit "$WAIT"
}

# ---- Waiting for the game ----

# try_for SECONDS COMMAND...: runs COMMAND every 0.1 s until it succeeds (status 0) or SECONDS
# have passed (status 1). Once the game has ended, what has not come by then never will: one last
# try decides.
try_for() {
    local end=$((SECONDS + $1))
    shift
    until "$@"; do
        if ! game_running; then
            "$@"
            return
        fi
        [ "$SECONDS" -lt "$end" ] || return 1
        sleep 0.1
    done
}

# wait_for WHAT SECONDS COMMAND...: as try_for, failing with a message that names WHAT when it
# did not come.
wait_for() {
    local what="$1" limit="$2"
    shift 2
    try_for "$limit" "$@" && return 0
    game_running || fail "the game ended before $what"
    fail "$what did not come within $limit s"
}

log_has() { grep -qF -- "$1" "$LOG"; }
log_has_line() { grep -qE "^ +$1> " "$LOG"; }

# wait_log TEXT [SECONDS]: waits until the log holds TEXT.
wait_log() { wait_for "the log text '$1'" "${2:-$WAIT}" log_has "$1"; }

# log_line N TEXT: numbered log line N must read TEXT (the window can show before its line is
# written, so wait for the log to reach line N first).
log_line() {
    local want
    want=$(printf '% 8i> %s' "$1" "$2")
    wait_for "log line $1" "$WAIT" log_has_line "$1"
    grep -qxF -- "$want" "$LOG" || fail "log line $1 is not '$2'"
}

expect_in_log() { log_has "$1" || fail "missing in the log: $1"; }

# ---- The window ----

# game_window [WxH]: prints the id of the game's visible window (of that size, when given).
game_window() {
    local id
    for id in $(xdotool search --onlyvisible --name "Bumblesquawk" 2>/dev/null); do
        [ -z "${1:-}" ] || xdotool getwindowgeometry "$id" 2>/dev/null | grep -qx "  Geometry: $1" && echo "$id"
    done | tail -n1
}

window_shows() {
    WID=$(game_window "$@")
    [ -n "$WID" ]
}

# focus_window [WxH [WHAT]]: waits for the game's visible window (of that size) and gives it the
# focus; WID is its id.
focus_window() {
    local what="the game window ${1:-}"
    wait_for "${2:-$what}" "$WAIT" window_shows "${1:-}"
    timeout "$WAIT" xdotool windowfocus --sync "$WID" 2>/dev/null || true
}

# wait_window: finds the game's window once start-up has opened it and gives it the focus. The
# first, small window is replaced during start-up: wait for the third log line, and take only a
# window of the game's own 800 x 600.
wait_window() {
    wait_for "log line 3" "$WAIT" log_has_line 3
    focus_window 800x600
}

# ---- Keys and the mouse ----

# hold KEY [seconds]: a press long enough for a game that polls once per update, also when a
# busy machine stretches the updates.
hold() {
    xdotool keydown "$1"
    sleep "${2:-0.3}"
    xdotool keyup "$1"
}

# press_until KEY WHAT CHECK...: holds KEY until CHECK shows WHAT the press did, then lets go.
# The screens act once per press, so a press held until its effect shows is never missed, however
# long a busy machine makes an update. A press that shows nothing for RESEND seconds met a key
# the game still saw held from before: it is let go and pressed again. CHECK must be false
# before the press.
press_until() {
    local key="$1"
    shift
    act_until "xdotool keydown $key" "xdotool keyup $key" "$@"
}

# click_until X Y WHAT CHECK...: the same with the left mouse button at (X, Y) of the window.
click_until() {
    local x="$1" y="$2"
    shift 2
    act_until "xdotool mousemove --window $WID $x $y mousedown 1" "xdotool mouseup 1" "$@"
}

act_until() {
    local down="$1" up="$2" what="$3" end seen
    shift 3
    end=$((SECONDS + WAIT))
    while :; do
        $down
        try_for "$RESEND" "$@"
        seen=$?
        $up
        # Let go long enough for the next press of the same key to be a fresh one.
        sleep 0.2
        [ "$seen" -eq 0 ] && return 0
        game_running || fail "the game ended before $what"
        [ "$SECONDS" -lt "$end" ] || fail "$what did not come within $WAIT s"
    done
}

# ---- Pictures ----

# pixels FILE X Y [X Y...]: the "r g b" of each pixel, 0..255, one line each.
pixels() {
    local file="$1" format=""
    shift
    while [ $# -ge 2 ]; do
        format+="%[fx:int(255*u.p{$1,$2}.r)] %[fx:int(255*u.p{$1,$2}.g)] %[fx:int(255*u.p{$1,$2}.b)]\n"
        shift 2
    done
    convert "$file" -format "$format" info:
}

# pixel X Y FILE: the "r g b" of one pixel of a picture, 0..255.
pixel() { pixels "$3" "$1" "$2"; }

# ring X Y R FILE: the "r g b" of eight pixels on a circle of radius R round (X, Y), one line each.
ring() {
    pixels "$4" $(awk -v x="$1" -v y="$2" -v r="$3" \
        'BEGIN { for (a = 0; a < 360; a += 45) printf "%d %d ", x + r * cos(a * 3.14159 / 180), y + r * sin(a * 3.14159 / 180) }')
}

# colour_count COLOUR FUZZ REGION FILE: the pixels of the region (WxH+X+Y) within FUZZ of COLOUR.
colour_count() {
    convert "$4" -crop "$3" +repage -fuzz "$2" -fill white -opaque "$1" -fill black +opaque white \
        -format "%[fx:int(mean*w*h+0.5)]" info:
}

# whites REGION: the white pixels of the region of screen.png (text, mostly).
whites() { colour_count white 8% "$1" screen.png; }

# grab: the game's window as it shows now, in screen.png.
grab() { import -window "$WID" screen.png 2>/dev/null; }

# green X Y: the pixel of screen.png is clearly green (the title's Start button).
green() {
    local r g b
    read -r r g b <<<"$(pixel "$1" "$2" screen.png)"
    [ "$g" -gt $((r + 60)) ] && [ "$g" -gt $((b + 60)) ]
}

# pale X Y: the pixel of screen.png is light (the list's back arrow in the top left corner).
pale() {
    local r g b
    read -r r g b <<<"$(pixel "$1" "$2" screen.png)"
    [ "$r" -gt 150 ]
}

# quit_selected X Y: the quit button at (X, Y) of screen.png is the selected one, drawn half as
# large again: its red disc reaches a circle that the plain button leaves to the backdrop.
quit_selected() {
    local r g b
    while read -r r g b; do
        [ "$r" -gt 180 ] && [ "$r" -gt $((g + 80)) ] || return 1
    done < <(ring "$1" "$2" 36 screen.png)
}

# title_page, level_set_list: the window shows the title page (its green Start button, no back
# arrow) or the level-set list (the back arrow, no Start button).
title_page() { grab && green 400 520 && ! pale 16 32; }
level_set_list() { grab && pale 16 32 && ! green 400 520; }

saved_since() { [ "$(grep -c "Saving Image" "$LOG")" -gt "$1" ]; }

# copy_whole_shot: copies the newest screenshot to shot.png and succeeds when the copy decodes;
# a file that the game is still writing does not.
copy_whole_shot() {
    local f
    f=$(ls Screenshot_552_*.png 2>/dev/null | sort | tail -n1)
    [ -n "$f" ] && cp "$f" shot.png && convert shot.png null: 2>/dev/null
}

# shot: holds F10 until the game has begun to save screenshots (the log says so as it starts a
# file), lets go, waits until the game has stopped saving (no new "Saving Image" line for half a
# second), then prints shot.png, a whole copy of the newest picture, or nothing when none came.
# The next shot replaces shot.png: keep a picture under a name of its own. A hold that spans the
# turn of a second writes two files: the later is kept.
shot() {
    local before saved n last=-1 same=0 end
    rm -f Screenshot_552_*.png shot.png
    before=$(grep -c "Saving Image" "$LOG")
    xdotool keydown F10
    try_for "$WAIT" saved_since "$before"
    saved=$?
    xdotool keyup F10
    [ "$saved" -eq 0 ] || return 0
    end=$((SECONDS + WAIT))
    while [ "$same" -lt 5 ] && [ "$SECONDS" -lt "$end" ]; do
        n=$(grep -c "Saving Image" "$LOG")
        if [ "$n" = "$last" ]; then same=$((same + 1)); else same=0; last=$n; fi
        sleep 0.1
    done
    try_for "$WAIT" copy_whole_shot && echo shot.png
}

# keeps_running WHAT: the game has taken in every key and click sent so far and still runs, or
# the script fails with WHAT. A screenshot shows that the game went through an update after them;
# two in a row, since the first can come from the very update that quit.
keeps_running() {
    local f
    for _ in 1 2; do
        f=$(shot)
        game_running || fail "$1"
        [ -n "$f" ] || fail "no screenshot came to show that the game still runs"
    done
}

# ---- The play screen ----

# reds REGION FILE: pixels of the region in the red of the hazard blocks' eyes.
reds() { colour_count "#ff3448" 10% "$1" "$2"; }

# A hazard block shows some 23 pixels of that red; sparks of the player's halo can show a few.
HAZARD_RED=23

# starting_room FILE: black between the score line and the cave, a ceiling of hazard blocks,
# and no hazard block below it.
starting_room() {
    [ "$(reds 800x16+0+100 "$1")" -gt $((30 * HAZARD_RED)) ] &&
        [ "$(reds 800x260+0+125 "$1")" -lt "$HAZARD_RED" ] &&
        [ "$(convert "$1" -crop 800x40+0+55 +repage -format "%[fx:maxima.r+maxima.g+maxima.b<0.05]" info:)" = 1 ]
}

# enter_starting_room FILE: from the end of loading on, Enter moves on: the title's Start opens
# the level-set list and the list's confirm starts the chosen set (a further Enter is only a
# flap). Keeps pressing until a screenshot shows the starting room, saved as FILE.
enter_starting_room() {
    local f end=$((SECONDS + WAIT))
    while [ "$SECONDS" -lt "$end" ] && game_running; do
        hold Return 0.2
        f=$(shot)
        [ -n "$f" ] && starting_room "$f" && { mv "$f" "$1"; return 0; }
    done
    return 1
}

# next_cave_shot FILE: a flap, then a screenshot that shows a cave with hazard blocks in it, saved
# as FILE. With Right held (press_until), the player flies from the starting room to the open exit
# at its right end and on through the scroll-in. It has to fly: on a busy machine each long update
# sinks a player who stands on the floor into it, and the floor then stops it like a wall. Right
# is let go and pressed again when nothing comes, as a player who lost a life waits, frozen, for
# the keys to be let go.
next_cave_shot() {
    local f
    hold z 0.2
    f=$(shot)
    [ -n "$f" ] && [ "$(reds 800x360+0+125 "$f")" -gt $((10 * HAZARD_RED)) ] && mv "$f" "$1"
}
