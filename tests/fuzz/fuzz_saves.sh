#!/usr/bin/env bash
# Fuzzes the readers of the settings and score files with libFuzzer for a bounded time.
#   bash tests/fuzz/fuzz_saves.sh [seconds]        (default 10)
# Builds build-fuzz/fuzz_saves with clang 14, AddressSanitizer and UndefinedBehaviorSanitizer from
# the backend's, the core's and the game's sources, seeds the corpus with a whole pair of files and
# a few damaged ones and runs; a crash, a hang, a sanitizer report or a value out of range ends
# the run with a non-zero status and the input saved in build-fuzz/.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
OUT="$ROOT/build-fuzz"
SECONDS_TO_RUN="${1:-10}"
CORPUS="$OUT/corpus-saves"
mkdir -p "$CORPUS"

game_sources=()
for f in "$ROOT"/game/*.cpp; do [ "$(basename "$f")" = main.cpp ] || game_sources+=("$f"); done
clang++-14 -std=c++17 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    -I"$ROOT" -I/usr/include/stb "$ROOT"/backend/*.cpp "$ROOT"/core/*.cpp "${game_sources[@]}" \
    "$ROOT/tests/fuzz/fuzz_saves.cpp" \
    -o "$OUT/fuzz_saves" $(pkg-config --libs openal glfw3) -lGL -lstb -llodepng

# Seeds: the first byte holds the flags (1 no settings, 2 no score file, 4 a full score file with
# checksum 0, 8 a valid user ID), the next two where the settings end: 4496 bytes (0x1190).
zeros() { head -c "$1" /dev/zero; }
{ printf '\x0c\x90\x11'; zeros 4496; zeros 400; } >"$CORPUS/whole"
{ printf '\x0c\x90\x11'; zeros 400; printf '\x07\x00\x00\x00\xff\xff\xff\x7f'; zeros 4088; } >"$CORPUS/bindings"
{ printf '\x00\xc8\x00'; zeros 200; zeros 300; } >"$CORPUS/cut"
printf '\x03\x00\x00' >"$CORPUS/none"

cd "$OUT"
ALSOFT_DRIVERS=null ./fuzz_saves -max_len=100000 -max_total_time="$SECONDS_TO_RUN" -timeout=10 \
    -rss_limit_mb=4096 -print_final_stats=1 "$CORPUS"
