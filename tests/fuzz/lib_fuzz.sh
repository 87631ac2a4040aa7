# Shared by the fuzz scripts: where they build, how a fuzzer is built from the backend's sources
# with clang 14, libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer, and how it runs.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
OUT="$ROOT/build-fuzz"
mkdir -p "$OUT"

# build_fuzzer NAME: tests/fuzz/NAME.cpp and the backend into build-fuzz/NAME.
build_fuzzer() {
    clang++-14 -std=c++17 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
        -I"$ROOT" -I"$ROOT/tests/fuzz" "$ROOT"/backend/*.cpp "$ROOT/tests/fuzz/$1.cpp" \
        -o "$OUT/$1" $(pkg-config --libs openal glfw3 vorbisfile) -lGL -llodepng
}

# run_fuzzer NAME CORPUS SECONDS: runs build-fuzz/NAME on build-fuzz/CORPUS for SECONDS.
run_fuzzer() {
    cd "$OUT"
    # The readers name every refused input on standard error; -close_fd_mask=2 closes that off,
    # while libFuzzer and the sanitizers report on a copy of their own.
    ALSOFT_DRIVERS=null "./$1" -max_total_time="$3" -timeout=10 -rss_limit_mb=4096 \
        -close_fd_mask=2 -print_final_stats=1 "$2"
}
