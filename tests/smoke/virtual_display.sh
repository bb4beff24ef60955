# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the real-program tests: starts a virtual X display of its own (Xvfb, with -noreset
# so that no start-up pays for the server's re-initialisation) and ends it, and whatever the test
# started, when the test ends. Needs skip() and fail() from the test.
#   start_virtual_display FIRST LAST WIDTHxHEIGHT
# leaves DISPLAY set, and kills the processes in the array `started` at the end.
#   expect_end WHAT [TENTHS]
# waits up to TENTHS tenths of a second (10 unless told) for the program started as $app to end
# with status 0, or fails saying WHAT.
started=()
app=""
stop_all() {
    [ -n "$app" ] && kill "$app" 2>/dev/null
    local pid
    for pid in "${started[@]}"; do
        kill "$pid" 2>/dev/null
    done
    wait 2>/dev/null
}
trap stop_all EXIT

start_virtual_display() {
    local first=$1 last=$2 size=$3 n display=""
    command -v Xvfb >/dev/null || skip "Xvfb is not installed"
    command -v xdotool >/dev/null || fail "xdotool is not installed"
    for n in $(seq "$first" "$last"); do
        if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
            display=$n
            break
        fi
    done
    [ -n "$display" ] || skip "no free display number"
    Xvfb ":$display" -screen 0 "${size}x24" -nolisten tcp -noreset >/dev/null 2>&1 &
    local xvfb=$!
    started+=("$xvfb")
    export DISPLAY=":$display"
    for _ in $(seq 100); do
        [ -e "/tmp/.X11-unix/X$display" ] && xdotool getmouselocation >/dev/null 2>&1 && break
        kill -0 "$xvfb" 2>/dev/null || skip "Xvfb could not start"
        sleep 0.1
    done
    xdotool getmouselocation >/dev/null 2>&1 || skip "Xvfb did not answer"
    unset QT_QPA_PLATFORM
    XDG_RUNTIME_DIR=$(mktemp -d)
    export XDG_RUNTIME_DIR
}

expect_end() {
    local what=$1 tenths=${2:-10} status
    for _ in $(seq "$tenths"); do
        kill -0 "$app" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$app" 2>/dev/null && fail "$what: the program was still running"
    wait "$app"
    status=$?
    app=""
    [ "$status" -eq 0 ] || fail "$what: the program ended with status $status"
    echo "$what: the program ended with status 0"
}
