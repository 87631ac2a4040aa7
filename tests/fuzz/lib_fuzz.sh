# Shared by the fuzz scripts: where they build, how a fuzzer is built from the backend's sources
# with clang 14, libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer, and how it runs.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
OUT="$ROOT/build-fuzz"
mkdir -p "$OUT"

# build_fuzzer NAME [SOURCES...]: tests/fuzz/NAME.cpp, the backend and any further sources (the
# core's or the game's, for a fuzzer of theirs) into build-fuzz/NAME.
build_fuzzer() {
    local name="$1"; shift
    clang++-14 -std=c++17 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
        -I"$ROOT" -I"$ROOT/tests/fuzz" "$ROOT"/backend/*.cpp "$@" "$ROOT/tests/fuzz/$name.cpp" \
        -o "$OUT/$name" $(pkg-config --libs openal glfw3 vorbisfile) -lGL -llodepng
}

# run_fuzzer NAME CORPUS SECONDS [OPTIONS...]: runs build-fuzz/NAME on build-fuzz/CORPUS for
# SECONDS, with any further libFuzzer options.
run_fuzzer() {
    cd "$OUT"
    # The readers name every refused input on standard error; -close_fd_mask=2 closes that off,
    # while libFuzzer and the sanitizers report on a copy of their own.
    ALSOFT_DRIVERS=null "./$1" -max_total_time="$3" -timeout=10 -rss_limit_mb=4096 \
        -close_fd_mask=2 -print_final_stats=1 "${@:4}" "$2"
}
