#!/usr/bin/env bash
# A closed standard output never ends the game: piped into a reader that stops early
# (`bumblesquawk | head -n 5`, or one that reads nothing), the game loses the rest of its log but
# still opens its window, loads, answers F4 and ends with status 0.
here="$(dirname "$0")"
source "$here/lib_e2e.sh"

reader_done() { ! kill -0 "$HEAD_PID" 2>/dev/null; }

for lines in 5 0; do
    rm -f output.fifo
    mkfifo output.fifo
    head -n "$lines" <output.fifo >"$LOG" &
    HEAD_PID=$!
    start_game_into output.fifo
    # Once the reader is gone, every further log line meets a closed pipe. A reader left waiting
    # for a game that never wrote would keep the test's output open after the script: end it.
    if ! try_for "$WAIT" reader_done; then
        kill "$HEAD_PID"
        fail "the reader of $lines lines did not end within $WAIT s"
    fi
    wait "$HEAD_PID"
    [ "$(wc -l <"$LOG")" -eq "$lines" ] || fail "the reader did not get its $lines lines"
    # The log is cut short, so the window itself says that start-up got there: the game's own
    # 800 x 600 window, not the small first one.
    focus_window 800x600 "a game window after the output closed ($lines lines read)"
    game_running || fail "the game ended when its output closed ($lines lines read)"
    quit_by F4
    [ "$GAME_STATUS" -eq 0 ] || fail "exit status $GAME_STATUS after $lines lines were read"
done
echo "ok"
