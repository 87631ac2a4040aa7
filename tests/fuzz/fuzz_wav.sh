#!/usr/bin/env bash
# Fuzzes the WAV readers (effect loader and WAV music stream) with libFuzzer for a bounded time.
#   bash tests/fuzz/fuzz_wav.sh [seconds]        (default 10)
# Builds build-fuzz/fuzz_wav with clang 14, AddressSanitizer and UndefinedBehaviorSanitizer from
# the backend's sources, seeds the corpus with a small valid WAV file and runs; a crash, a hang or
# a sanitizer report ends the run with a non-zero status and the input saved in build-fuzz/.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
OUT="$ROOT/build-fuzz"
SECONDS_TO_RUN="${1:-10}"
mkdir -p "$OUT/corpus"

clang++-14 -std=c++17 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    -I"$ROOT" "$ROOT"/backend/*.cpp "$ROOT/tests/fuzz/fuzz_wav.cpp" \
    -o "$OUT/fuzz_wav" $(pkg-config --libs openal glfw3 vorbisfile) -lGL -llodepng

# Seed: 16-bit mono PCM at 8000 Hz with a LIST chunk before four bytes of data.
printf 'RIFF\x30\x00\x00\x00WAVEfmt \x10\x00\x00\x00\x01\x00\x01\x00\x40\x1f\x00\x00\x80\x3e\x00\x00\x02\x00\x10\x00LIST\x04\x00\x00\x00abcddata\x04\x00\x00\x00\x00\x10\x00\xf0' \
    >"$OUT/corpus/seed.wav"

cd "$OUT"
# The readers name every refused input on standard error; -close_fd_mask=2 closes that off, while
# libFuzzer and the sanitizers report on a copy of their own.
ALSOFT_DRIVERS=null ./fuzz_wav -max_total_time="$SECONDS_TO_RUN" -timeout=10 -rss_limit_mb=4096 \
    -close_fd_mask=2 -print_final_stats=1 corpus
