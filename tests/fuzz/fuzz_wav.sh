#!/usr/bin/env bash
# Fuzzes the WAV readers (effect loader and WAV music stream) with libFuzzer for a bounded time.
#   bash tests/fuzz/fuzz_wav.sh [seconds]        (default 10)
# Builds build-fuzz/fuzz_wav with clang 14, AddressSanitizer and UndefinedBehaviorSanitizer from
# the backend's sources, seeds the corpus with a small valid WAV file and runs; a crash, a hang or
# a sanitizer report ends the run with a non-zero status and the input saved in build-fuzz/.
source "$(dirname "${BASH_SOURCE[0]}")/lib_fuzz.sh"
mkdir -p "$OUT/corpus"
build_fuzzer fuzz_wav

# Seed: 16-bit mono PCM at 8000 Hz with a LIST chunk before four bytes of data.
printf 'RIFF\x30\x00\x00\x00WAVEfmt \x10\x00\x00\x00\x01\x00\x01\x00\x40\x1f\x00\x00\x80\x3e\x00\x00\x02\x00\x10\x00LIST\x04\x00\x00\x00abcddata\x04\x00\x00\x00\x00\x10\x00\xf0' \
    >"$OUT/corpus/seed.wav"

run_fuzzer fuzz_wav corpus "${1:-10}"
