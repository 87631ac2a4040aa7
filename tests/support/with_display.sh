#!/usr/bin/env bash
# Runs a command on an X server of its own, so tests can run in parallel without sharing a
# display, a focus or a keyboard. Xvfb picks a free display number itself (-displayfd).
# With --preload the command alone (never Xvfb) gets GAME_PRELOAD as LD_PRELOAD.
set -u
preload=""
if [ "${1:-}" = "--preload" ]; then preload="${GAME_PRELOAD:-}"; shift; fi

# The server repeats no keys (-r): tests hold a key down until the program has acted on it, which
# on a busy machine can outlast the repeat delay, and a repeat reaches a window that the program
# made while the key was down as a fresh press (an F11 switching back at once).
fifo=$(mktemp -u); mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -r 3>"$fifo" >/dev/null 2>&1 &
xpid=$!
# A busy machine can take a while to start the server: give it a minute.
read -r -t 60 num <"$fifo"
rm -f "$fifo"
if [ -z "${num:-}" ]; then echo "Xvfb did not start"; kill "$xpid" 2>/dev/null; exit 1; fi
export DISPLAY=":$num"

if [ -n "$preload" ]; then LD_PRELOAD="$preload" "$@"; else "$@"; fi
rc=$?
kill "$xpid" 2>/dev/null
wait "$xpid" 2>/dev/null
exit $rc
