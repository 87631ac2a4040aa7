#!/usr/bin/env bash
# Fuzzes the readers of the settings and score files with libFuzzer for a bounded time.
#   bash tests/fuzz/fuzz_saves.sh [seconds]        (default 10)
# Builds build-fuzz/fuzz_saves with clang 14, AddressSanitizer and UndefinedBehaviorSanitizer from
# the backend's, the core's and the game's sources, seeds the corpus with a whole pair of files and
# a few damaged ones and runs; a crash, a hang, a sanitizer report or a value out of range ends
# the run with a non-zero status and the input saved in build-fuzz/.
source "$(dirname "${BASH_SOURCE[0]}")/lib_fuzz.sh"
CORPUS="$OUT/corpus-saves"
mkdir -p "$CORPUS"

game_sources=()
for f in "$ROOT"/game/*.cpp; do [ "$(basename "$f")" = main.cpp ] || game_sources+=("$f"); done
build_fuzzer fuzz_saves "$ROOT"/core/*.cpp "${game_sources[@]}"

# Seeds: the first byte holds the flags (1 no settings, 2 no score file, 4 a full score file with
# checksum 0, 8 a valid user ID), the next two where the settings end: 4496 bytes (0x1190).
zeros() { head -c "$1" /dev/zero; }
{ printf '\x0c\x90\x11'; zeros 4496; zeros 400; } >"$CORPUS/whole"
{ printf '\x0c\x90\x11'; zeros 400; printf '\x07\x00\x00\x00\xff\xff\xff\x7f'; zeros 4088; } >"$CORPUS/bindings"
{ printf '\x00\xc8\x00'; zeros 200; zeros 300; } >"$CORPUS/cut"
printf '\x03\x00\x00' >"$CORPUS/none"

run_fuzzer fuzz_saves corpus-saves "${1:-10}" -max_len=100000
