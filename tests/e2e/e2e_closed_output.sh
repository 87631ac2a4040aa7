#!/usr/bin/env bash
# A closed standard output never ends the game: piped into a reader that stops early
# (`bumblesquawk | head -n 5`, or one that reads nothing), the game loses the rest of its log but
# still opens its window, loads, answers F4 and ends with status 0.
here="$(dirname "$0")"
source "$here/lib_e2e.sh"

cp "$GAME" ./bumblesquawk
rm -rf Data
ln -s "$(dirname "$GAME")/Data" Data

for lines in 5 0; do
    rm -f output.fifo
    mkfifo output.fifo
    head -n "$lines" <output.fifo >"$LOG" &
    HEAD_PID=$!
    env ${GAME_PRELOAD:+LD_PRELOAD="$GAME_PRELOAD"} ./bumblesquawk >output.fifo 2>"$ERR" &
    GAME_PID=$!
    # Once the reader is gone, every further log line meets a closed pipe.
    wait "$HEAD_PID"
    [ "$(wc -l <"$LOG")" -eq "$lines" ] || fail "the reader did not get its $lines lines"
    WID=$(timeout 20 xdotool search --sync --onlyvisible --name "Bumblesquawk" 2>/dev/null | tail -n1)
    [ -n "$WID" ] || fail "no game window appeared after the output closed ($lines lines read)"
    xdotool windowfocus --sync "$WID" 2>/dev/null || true
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended when its output closed ($lines lines read)"
    quit_by F4
    [ "$GAME_STATUS" -eq 0 ] || fail "exit status $GAME_STATUS after $lines lines were read"
done
echo "ok"
