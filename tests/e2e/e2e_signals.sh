#!/usr/bin/env bash
# A logout (SIGHUP), Ctrl+C (SIGINT) or kill (SIGTERM) ends the game the way F4 does: status 0,
# the closing lines, the run time and the farewell, and the settings and score files written once
# more. A second signal during that quit changes nothing, and a signal the game was started
# ignoring (nohup) stays ignored.
source "$(dirname "$0")/lib_e2e.sh"

SCORES="Save_552_Bumblesquawk Zib - Beta2.sav"

# unfocus: takes the focus from the game's window and waits until the game stands still (no new
# log line for half a second: without the focus the loader makes no step).
unfocus() {
    xdotool windowfocus --sync "$(xdotool search --maxdepth 0 '' | head -n1)" 2>/dev/null
    local last=-1 same=0 n
    for _ in $(seq 300); do
        n=$(wc -l <"$LOG")
        if [ "$n" = "$last" ]; then same=$((same + 1)); else same=0; last=$n; fi
        [ "$same" -ge 5 ] && return 0
        sleep 0.1
    done
    fail "the game never stood still without the focus"
}

# Each case: the signal and how it comes. "once": one signal. "repeated": the signal again every
# 10 ms until the game has ended, so that some arrive while the quit is under way. "unfocused":
# one signal while the window lacks the focus and the loop rests between polls. "ignored": the
# game is started ignoring it, as nohup starts it. A background job of a script starts with
# Ctrl+C ignored, so the other cases set the terminal's defaults back.
cases=("TERM once" "INT once" "HUP once" "TERM repeated" "INT unfocused" "HUP ignored")
for c in "${cases[@]}"; do
    read -r sig how <<<"$c"
    name="SIG$sig-$how"
    start="--default-signal=TERM,INT,HUP"
    [ "$how" = ignored ] && start="--ignore-signal=$sig"
    start_game "$start" ALSOFT_DRIVERS=null
    wait_window
    # Start-up writes both files before the loader's first step: once that step has logged,
    # files removed now can only come back from the save after the loop.
    wait_log "> Load Font"
    rm -f Settings.sav "$SCORES"
    [ "$how" = unfocused ] && unfocus
    kill -s "$sig" "$GAME_PID"
    case "$how" in
    once | unfocused) wait_exit 30 ;;
    repeated)
        for _ in $(seq 3000); do
            sleep 0.01
            kill -s "$sig" "$GAME_PID" 2>/dev/null || break
        done
        wait_exit 30
        ;;
    ignored)
        # Loading goes on past the signal (the closing lines would also reach line 20, so they
        # must not be there); then the quit key still ends the run as usual.
        wait_for "$name: log line 20" "$WAIT" log_has_line 20
        ! log_has "> Closing OpenAL Audio" || fail "$name: the game did not run on"
        quit_by F4
        ;;
    esac
    [ "$GAME_STATUS" -eq 0 ] || fail "$name: exit status $GAME_STATUS"
    expect_in_log "> Closing OpenAL Audio"
    expect_in_log "> Closing OpenGL Window"
    grep -qE '^Runtime : [0-9]+:[0-9]{2}$' "$LOG" || fail "$name: no run-time line"
    [ "$(tail -n 3 "$LOG" | tr '\n' '|')" = "Farewell happy gamer|-=-=-=-=-=-=-=-=-||" ] ||
        fail "$name: no farewell, rule and blank line last"
    [ "$(stat -c %s Settings.sav 2>/dev/null)" = 4496 ] || fail "$name: the settings file was not written"
    [ "$(stat -c %s "$SCORES" 2>/dev/null)" = 88404 ] || fail "$name: the score file was not written"
    mv "$LOG" "$name.log"
    mv "$ERR" "$name.err"
done
echo "ok"
