#!/usr/bin/env bash
# Sets up, builds and runs Halvory, or builds it and runs every test.
#   ./dev.sh run    install what is missing, build, start the program
#   ./dev.sh test   install what is missing, build, run the whole test suite
# Both are safe to run again: they install nothing twice and rebuild only what changed.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"

build_packages=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-svg-dev libgl-dev fonts-liberation)
test_packages=(googletest libgtest-dev xvfb xdotool x11-utils)

say() { printf 'dev.sh: %s\n' "$*" >&2; }

# Installs the Debian packages that are not installed yet: as root directly, otherwise through
# sudo where it is there; else names them and stops.
ensure_packages() {
    local missing=() pkg
    for pkg in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$pkg")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local as_root=()
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null 2>&1; then
            as_root=(sudo)
        else
            say "these Debian packages are missing: ${missing[*]}"
            say "install them as root (apt-get install ${missing[*]}) and run this again."
            exit 1
        fi
    fi
    say "installing ${missing[*]}"
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q \
        --no-install-recommends "${missing[@]}"
}

# Configures once, then builds what changed.
build() {
    local dir=$1
    shift
    if [ ! -f "$dir/build.ninja" ]; then
        cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
    fi
    cmake --build "$dir" --parallel
}

jobs() { nproc 2>/dev/null || echo 2; }

case "${1:-}" in
run)
    ensure_packages "${build_packages[@]}"
    build build -DHALVORY_TESTS=OFF
    if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
        say "no graphical display (DISPLAY is not set): Halvory is built in build/ but cannot start here."
        exit 1
    fi
    exec build/windows/halvory
    ;;
test)
    ensure_packages "${build_packages[@]}" "${test_packages[@]}"
    build build-test -DHALVORY_TESTS=ON
    ctest --test-dir build-test --output-on-failure --parallel "$(jobs)"
    ;;
*)
    echo "usage: ./dev.sh run | ./dev.sh test" >&2
    exit 2
    ;;
esac
