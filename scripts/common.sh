# Shared by the two commands of the README: install what is missing, configure and build.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# How many compile jobs and tests run at once: every core unless JOBS says otherwise.
JOBS="${JOBS:-$(nproc)}"
PACKAGES=(build-essential cmake pkg-config libglfw3-dev libgl-dev libgl1-mesa-dri libopenal-dev
          libopenal1 liblodepng-dev libvorbis-dev libgtest-dev xvfb xauth xdotool
          libx11-dev imagemagick clang libclang-rt-14-dev valgrind)

install_packages() {
    local missing=()
    for p in "${PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        echo "Installing: ${missing[*]}"
        local sudo=""
        [ "$(id -u)" -ne 0 ] && sudo="sudo"
        $sudo apt-get update -qq
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
    fi
}

# build DIR [cmake options...]
build() {
    local dir="$1"; shift
    cmake -S "$ROOT" -B "$dir" "$@" >/dev/null
    cmake --build "$dir" -j"$JOBS"
}
