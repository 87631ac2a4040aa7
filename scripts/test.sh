#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: a normal build and an
# AddressSanitizer + UndefinedBehaviorSanitizer build. The tests run under Xvfb with Mesa's
# software renderer and OpenAL Soft's null driver, each test on an X server of its own.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
install_packages

# llvmpipe starts a thread per core in every GL program; with a test per core running at once
# that swamps the machine, and the pictures do not depend on the thread count.
export ALSOFT_DRIVERS=null GALLIUM_DRIVER=llvmpipe LIBGL_ALWAYS_SOFTWARE=1 LP_NUM_THREADS=2
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export ASAN_OPTIONS=detect_leaks=1

status=0
for variant in normal sanitize; do
    dir="$ROOT/build-test-$variant"
    opts=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
    [ "$variant" = sanitize ] && opts+=(-DVELK_SANITIZE=ON)
    echo "==== $variant build ===="
    build "$dir" "${opts[@]}"
    echo "==== $variant tests ===="
    (cd "$dir" && ctest --output-on-failure -j"$JOBS" --timeout 300) || status=1
done
exit $status
