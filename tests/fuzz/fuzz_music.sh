#!/usr/bin/env bash
# Fuzzes the music streams (Ogg Vorbis through libvorbisfile, and WAV) with libFuzzer for a
# bounded time.
#   bash tests/fuzz/fuzz_music.sh [seconds]        (default 10)
# Builds build-fuzz/fuzz_music with clang 14, AddressSanitizer and UndefinedBehaviorSanitizer from
# the backend's sources, seeds the corpus with two short Ogg tones and a small WAV file and runs;
# a crash, a hang or a sanitizer report ends the run with a non-zero status and the input saved
# in build-fuzz/.
source "$(dirname "${BASH_SOURCE[0]}")/lib_fuzz.sh"
mkdir -p "$OUT/music-corpus"
build_fuzzer fuzz_music

# Seeds: the tones come from the tests' Ogg encoder; the WAV is 16-bit mono PCM at 8000 Hz.
clang++-14 -std=c++17 -O1 -I"$ROOT/tests" -I"$ROOT/tests/support" "$ROOT/tests/fuzz/music_seeds.cpp" \
    -o "$OUT/music_seeds" $(pkg-config --libs vorbisenc vorbis ogg) -lm
"$OUT/music_seeds" "$OUT/music-corpus"
printf 'RIFF\x2c\x00\x00\x00WAVEfmt \x10\x00\x00\x00\x01\x00\x01\x00\x40\x1f\x00\x00\x80\x3e\x00\x00\x02\x00\x10\x00data\x08\x00\x00\x00\x00\x10\x00\xf0\x00\x08\x00\xf8' \
    >"$OUT/music-corpus/seed.wav"

run_fuzzer fuzz_music music-corpus "${1:-10}"
