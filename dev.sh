#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets up, builds and runs Halvory, or builds it and runs every test.
#   ./dev.sh run              install what is missing, build, start the program
#   ./dev.sh test             install what is missing, build, check the format and clang-tidy's
#                             findings, run the whole test suite, plain and under
#                             AddressSanitizer and UBSan, and the odds', which run the engine
#                             on worker threads, under ThreadSanitizer
#   ./dev.sh bench            the engine's costs and the start-up figures against the floor
#                             program, in one table, then the Battle Log's costs, then the
#                             memory 1,000 deals take with the Odds open, by the menu and as a
#                             screen reader's user deals them
#   ./dev.sh layout           write the order the start-up's functions are laid out in
#                             (windows/startup_order.txt) from the program's own start-up
#   ./dev.sh memcheck         a scripted session of the real program under valgrind
#   ./dev.sh fuzz [SECONDS]   fuzz the reply conversion, then the battle file, with libFuzzer
#                             (default 60 s each)
#   ./dev.sh package          build the Debian package into dist/
# All are safe to run again: they install nothing twice and rebuild only what changed.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"

build_packages=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-svg-dev qt6-charts-dev libqt6opengl6-dev libgl-dev fonts-liberation)
test_packages=(googletest libgtest-dev libbenchmark-dev xvfb xdotool x11-utils openbox wmctrl
    desktop-file-utils appstream file dpkg-dev lintian groff-base git qt6-wayland weston qt6ct
    fonts-dejavu-core clang-format clang-tidy x11-apps shared-mime-info)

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
    # Another package manager at work (an update, a second clone set up beside this one) holds
    # the lock for a while: wait for it, up to ten minutes, rather than fail at once.
    local wait=(-o DPkg::Lock::Timeout=600)
    if command -v fuser >/dev/null 2>&1 &&
        fuser /var/lib/dpkg/lock-frontend /var/lib/apt/lists/lock >/dev/null 2>&1; then
        say "another package manager holds the lock: waiting up to ten minutes for it"
    fi
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "${wait[@]}" update -q
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "${wait[@]}" install -y -q \
        --no-install-recommends "${missing[@]}"
}

# Configures a preset of CMakePresets.json once, then builds what changed, with the jobs given
# (by default two a core).
build() {
    local preset=$1 dir=$2 parallel=${3:-$(jobs)}
    if [ ! -f "$dir/build.ninja" ]; then
        cmake --preset "$preset"
    fi
    cmake --build --preset "$preset" --parallel "$parallel"
}

# The packages' time stamps come from the last commit, so that two builds give the same bytes.
export_source_date() {
    if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
        SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null || date +%s)
        export SOURCE_DATE_EPOCH
    fi
}

# The package of a fresh clone of the last commit, built in a folder unlike this one, into the
# folder given: started beside the tests, compared with the tested build's after them.
fresh_package() {
    local into=$1
    git clone -q . "$into/second/clone/of/it"
    (cd "$into/second/clone/of/it" && cmake --preset run >/dev/null &&
        cmake --build --preset run >/dev/null &&
        cpack --config build/CPackConfig.cmake -B dist >/dev/null)
}

# Compares byte for byte the package of the tested build with the fresh clone's: the package
# users get is the program the tests ran, and two folders give the same bytes. With changes not
# yet committed the tested build is not the last commit's, and another fresh clone stands in.
same_package() {
    local scratch=$1 tested=build-test
    if [ -n "$(git status --porcelain --untracked-files=no 2>/dev/null)" ]; then
        say "changes not committed: the fresh clone's package is compared with another's"
        git clone -q . "$scratch/one"
        (cd "$scratch/one" && cmake --preset run >/dev/null && cmake --build --preset run >/dev/null) ||
            { say "the package did not build in $scratch/one"; return 1; }
        tested="$scratch/one/build"
    fi
    cpack --config "$tested/CPackConfig.cmake" -B "$scratch/tested" >/dev/null ||
        { say "the tested build's package did not build"; return 1; }
    if cmp "$scratch/tested/halvory_${version}_amd64.deb" \
        "$scratch/second/clone/of/it/dist/halvory_${version}_amd64.deb"; then
        say "the tested build's package and a fresh clone's from another folder are identical"
    else
        say "the tested build's package and a fresh clone's differ; both are kept in $scratch"
        return 1
    fi
}

cores() { nproc 2>/dev/null || echo 2; }
# Two jobs a core for the builds and the lint gate: a compiler waits on the disk now and then,
# and on a machine with other work each runnable job gets its share, so that two a core get
# the command more of the machine than one. Memory allows it: a compile takes under 1 GB.
jobs() { echo $(($(cores) * 2)); }
version=$(sed -n 's/^project(Halvory VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)

case "${1:-}" in
run)
    ensure_packages "${build_packages[@]}"
    build run build
    if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
        say "no graphical display (DISPLAY is not set): Halvory is built in build/ but cannot start here."
        exit 1
    fi
    exec build/windows/halvory
    ;;
test)
    ensure_packages "${build_packages[@]}" "${test_packages[@]}"
    export_source_date
    # The whole suite twice: as users get it, and under AddressSanitizer and UBSan; the tests
    # whose code runs on worker threads, the odds', a third time, under ThreadSanitizer; then
    # the tested build's package and a fresh clone's, built in another folder, must come out
    # the same.
    # The lint gate needs only the plain build's compile commands, and the fresh clone's package
    # a folder of its own: both run beside the three builds, and the three builds beside each
    # other. On a machine with other work, what runs side by side gets more of it than each
    # after the other: a busy loop beside the command takes a core only while the command has
    # fewer jobs than it has cores to share. On a free machine they fill its cores.
    [ -f build-test/build.ninja ] || cmake --preset plain
    scratch=$(mktemp -d)
    say "the lint gate, a fresh clone's package and the three builds, side by side (their reports follow):"
    tools/lint.sh build-test >build-test/lint.log 2>&1 &
    lint=$!
    fresh_package "$scratch" >"$scratch/package.log" 2>&1 &
    package=$!
    # Each build a core's worth of jobs and two more: on two cores, as many as one build had
    # when the three ran in turn; on many cores, fewer than three times two a core.
    beside=$(($(cores) + 2))
    build plain build-test "$beside" >"$scratch/build-plain.log" 2>&1 &
    build_plain=$!
    build sanitized build-asan "$beside" >"$scratch/build-sanitized.log" 2>&1 &
    build_sanitized=$!
    build thread build-tsan "$beside" >"$scratch/build-thread.log" 2>&1 &
    build_thread=$!
    # A failure on the way stops all that runs beside it, down to each compiler.
    stop_tree() {
        local child
        for child in $(pgrep -P "$1" 2>/dev/null); do
            stop_tree "$child"
        done
        kill "$1" 2>/dev/null || true
    }
    stop_beside() {
        local job
        for job in "$lint" "$package" "$build_plain" "$build_sanitized" "$build_thread"; do
            stop_tree "$job"
        done
    }
    trap stop_beside EXIT
    for built in "plain:the plain build's compile" "sanitized:the sanitized build's compile" \
        "thread:the ThreadSanitizer build's compile"; do
        name=build_${built%%:*}
        if wait "${!name}"; then
            say "${built#*:}:"
            cat "$scratch/build-${built%%:*}.log"
        else
            say "${built#*:} failed:"
            cat "$scratch/build-${built%%:*}.log"
            exit 1
        fi
    done
    if wait "$lint"; then
        cat build-test/lint.log
    else
        cat build-test/lint.log
        exit 1
    fi
    # The three suites side by side, beside the package if it is still building: each suite's
    # longest test then runs beside the others' instead of after them. Each report is shown
    # whole, in turn.
    ctest --preset plain --parallel "$(cores)" >"$scratch/plain.log" 2>&1 &
    plain=$!
    ctest --preset sanitized --parallel "$(cores)" >"$scratch/sanitized.log" 2>&1 &
    sanitized=$!
    ctest --preset thread --parallel "$(cores)" >"$scratch/thread.log" 2>&1 &
    thread=$!
    failed=0
    for suite in "plain:the plain build" "sanitized:the sanitized build" \
        "thread:the odds, on worker threads, under ThreadSanitizer"; do
        name=${suite%%:*}
        wait "${!name}" || failed=1
        say "${suite#*:}:"
        cat "$scratch/$name.log"
    done
    say "the package, from the tested build and from a fresh clone:"
    if ! wait "$package"; then
        cat "$scratch/package.log"
        say "the package did not build in a fresh clone; what it did is kept in $scratch"
        exit 1
    fi
    trap - EXIT
    same_package "$scratch" || exit 1
    rm -rf "$scratch"
    [ "$failed" -eq 0 ] || exit 1
    ;;
bench)
    ensure_packages "${build_packages[@]}" "${test_packages[@]}" valgrind
    build plain build-test
    build-test/bench/halvory_bench build-test/windows/halvory_probed \
        build-test/bench/halvory_floor_window build-test/bench/halvory_bare_window
    echo
    build-test/bench/halvory_odds_bench
    echo
    build-test/bench/halvory_seen_play_bench
    echo
    build-test/bench/halvory_plan_bench
    echo
    build-test/bench/halvory_search_memory
    echo
    build-test/bench/halvory_replay_bench
    echo
    build-test/bench/halvory_review_bench
    echo
    build-test/bench/halvory_replay_window_bench
    echo
    build-test/bench/halvory_log_bench
    echo
    build-test/bench/halvory_deal_memory
    echo
    # The same evening as a screen reader's user has it: the keyboard, the journal, hands of 1 to
    # 16, and the accessibility bus.
    ensure_packages dbus-daemon at-spi2-core
    bench/with_accessibility_bus.sh build-test/bench/halvory_deal_memory 1000 --screen-reader
    ;;
layout)
    # The order the start-up's functions are laid out in, from the program's own start-up;
    # then the program is linked again with it.
    ensure_packages "${build_packages[@]}" "${test_packages[@]}" valgrind
    build plain build-test
    python3 tools/startup_order.py build-test/windows/halvory_probed windows/startup_order.txt
    build plain build-test
    ;;
memcheck)
    ensure_packages "${build_packages[@]}" "${test_packages[@]}" valgrind
    build plain build-test
    tools/memcheck.sh build-test/tools/halvory_session
    ;;
package)
    ensure_packages "${build_packages[@]}" dpkg-dev file
    export_source_date
    build run build
    cpack --config build/CPackConfig.cmake -B dist
    ;;
fuzz)
    ensure_packages clang libclang-rt-14-dev
    mkdir -p build-fuzz/corpus
    clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -I. \
        tests/fuzz/reply_fuzz.cpp runtime/reply.cpp -o build-fuzz/reply_fuzz
    build-fuzz/reply_fuzz -max_total_time="${2:-60}" -dict=tests/fuzz/reply.dict \
        build-fuzz/corpus tests/fuzz/corpus
    # The battle file's reader and replay, from its corpus of sound and damaged files.
    mkdir -p build-fuzz/battle_corpus
    clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -I. -DHALVORY_VERSION='"fuzz"' \
        tests/fuzz/battle_fuzz.cpp battle/*.cpp runtime/random.cpp runtime/number_text.cpp \
        runtime/reply.cpp runtime/text_file.cpp -o build-fuzz/battle_fuzz
    build-fuzz/battle_fuzz -max_total_time="${2:-60}" build-fuzz/battle_corpus \
        tests/fuzz/battle_corpus
    ;;
*)
    echo "usage: ./dev.sh run | test | bench | layout | memcheck | fuzz [SECONDS] | package" >&2
    exit 2
    ;;
esac
