# Helpers of the end-to-end scripts: start the real game in the background on this test's display,
# find its window, hold keys the way a person does, and wait for the program to end.
# The caller has DISPLAY set (tests/with_display.sh) and passes the game's path as $1.
GAME="$1"
LOG="$PWD/game.log"
ERR="$PWD/game.err"

fail() { echo "FAIL: $*"; echo "---- stdout"; cat "$LOG"; echo "---- stderr"; cat "$ERR"; exit 1; }

# start_game [env assignments...]: runs a copy of the game from $PWD, the test's scratch folder,
# so its home folder (settings, scores, screenshots) is the test's own; the data is linked in.
start_game() {
    cp "$GAME" ./bumblesquawk
    rm -rf Data
    ln -s "$(dirname "$GAME")/Data" Data
    env "$@" ${GAME_PRELOAD:+LD_PRELOAD="$GAME_PRELOAD"} ./bumblesquawk >"$LOG" 2>"$ERR" &
    GAME_PID=$!
}

# wait_window: finds the game's window once start-up has opened it (the first, small window is
# replaced during start-up, so wait for the third log line before looking) and gives it the focus.
wait_window() {
    for _ in $(seq 200); do
        grep -qE "^ +3> " "$LOG" && break
        sleep 0.1
    done
    WID=$(timeout 20 xdotool search --sync --onlyvisible --name "Bumblesquawk" 2>/dev/null | tail -n1)
    [ -n "$WID" ] || fail "no game window appeared"
    xdotool windowfocus --sync "$WID" 2>/dev/null || true
}

# hold KEY [seconds]: a press long enough for a game that polls once per update, also when a
# busy machine stretches the updates.
hold() {
    xdotool keydown "$1"
    sleep "${2:-0.3}"
    xdotool keyup "$1"
}

# quit_by KEY: holds KEY until the game ends (pressing again if a busy game missed it), then
# leaves its status in GAME_STATUS like wait_exit.
quit_by() {
    for _ in 1 2 3 4 5; do
        hold "$1"
        for _ in $(seq 30); do
            kill -0 "$GAME_PID" 2>/dev/null || break 2
            sleep 0.1
        done
    done
    wait_exit 15
}

# wait_exit SECONDS: waits for the game to end and leaves its status in GAME_STATUS.
wait_exit() {
    local limit=$(( $1 * 10 ))
    for _ in $(seq "$limit"); do
        kill -0 "$GAME_PID" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$GAME_PID" 2>/dev/null; then
        kill "$GAME_PID"
        fail "the game did not end"
    fi
    wait "$GAME_PID"
    GAME_STATUS=$?
}

# log_line N TEXT: numbered log line N must read TEXT (the window can show before its line is
# written, so wait for the log to reach line N first).
log_line() {
    local want
    want=$(printf '% 8i> %s' "$1" "$2")
    for _ in $(seq 100); do
        grep -qE "^ +$1> " "$LOG" && break
        sleep 0.1
    done
    grep -qxF -- "$want" "$LOG" || fail "log line $1 is not '$2'"
}

# pixel X Y FILE: the "r g b" of one pixel of a picture, 0..255.
pixel() { convert "$3" -format "%[fx:int(255*u.p{$1,$2}.r)] %[fx:int(255*u.p{$1,$2}.g)] %[fx:int(255*u.p{$1,$2}.b)]" info:; }

expect_in_log() { grep -qF -- "$1" "$LOG" || fail "missing in the log: $1"; }

# shot: holds F10 until the game has saved a screenshot (one loading step can take longer than a
# short press on a busy machine, and a press that begins and ends between two polls is never
# seen), waits until the game has stopped saving (no new "Saving Image" line for 0.3 s), then
# prints the newest file's name, or nothing when none came. A hold that spans the turn of a
# second writes two files: the later is kept.
shot() {
    rm -f Screenshot_552_*.png
    xdotool keydown F10
    for _ in $(seq 40); do
        ls Screenshot_552_*.png >/dev/null 2>&1 && break
        sleep 0.05
    done
    xdotool keyup F10
    local last=-1 same=0 n f
    for _ in $(seq 100); do
        n=$(grep -c "Saving Image" "$LOG")
        if [ "$n" = "$last" ]; then same=$((same + 1)); else same=0; last=$n; fi
        if [ "$same" -ge 3 ]; then
            f=$(ls Screenshot_552_*.png 2>/dev/null | sort | tail -n1)
            [ -n "$f" ] && identify "$f" >/dev/null 2>&1 && echo "$f"
            return
        fi
        sleep 0.1
    done
}

# ---- The play screen ----

# reds REGION FILE: pixels of the region in the red of the hazard blocks' eyes.
reds() {
    convert "$2" -crop "$1" +repage -fuzz 10% -fill white -opaque "#ff3448" -fill black +opaque white \
        -format "%[fx:int(mean*w*h+0.5)]" info:
}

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
    local f
    for _ in $(seq 40); do
        sleep 0.3
        hold Return 0.2
        sleep 0.2
        f=$(shot)
        [ -n "$f" ] && starting_room "$f" && { mv "$f" "$1"; return 0; }
    done
    return 1
}
