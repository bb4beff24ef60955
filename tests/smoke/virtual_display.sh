# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the real-program tests: starts a virtual X display of its own (Xvfb, with -noreset
# so that no start-up pays for the server's re-initialisation) and ends it, and whatever the test
# started, when the test ends. Needs skip() and fail() from the test. A test waits for the state
# it needs before it acts, never for a fixed time: a slow machine only makes it wait longer.
#   missing TOOL
# skips for a tool that is not installed, but fails under CI (CI=true), where a skipped test
# would pass unseen.
#   wait_for WHAT COMMAND...
# waits up to 30 seconds for COMMAND to succeed, or fails saying WHAT.
#   focus ID WHAT
# activates window ID and waits until it holds the keyboard focus.
#   start_virtual_display WIDTHxHEIGHT
# leaves DISPLAY set, and kills the processes in the array `started` at the end.
#   expect_end WHAT
# waits up to 30 seconds for the program started as $app to end with status 0, or fails saying
# WHAT.
#   start_openbox
# starts openbox on the display, with a home of its own, and waits until it manages windows.
#   screenshot NAME
# keeps a picture of the whole screen as it stands, for a failure to show.
started=()
app=""
# Each test keeps its program's journal apart: a test that kills its program leaves one behind,
# which the next start would offer back. And its settings: a battle the test opens would
# otherwise join the recent battles of the user who runs the tests.
XDG_STATE_HOME=$(mktemp -d)
settings_home=$(mktemp -d)
XDG_CONFIG_HOME=$settings_home
export XDG_STATE_HOME XDG_CONFIG_HOME

missing() {
    if [ "${CI:-}" = true ]; then
        fail "$1 is not installed, and under CI every test must run"
    fi
    skip "$1 is not installed"
}

wait_for() {
    local what=$1
    shift
    for _ in $(seq 300); do
        "$@" && return 0
        if [ -n "$app" ] && ! kill -0 "$app" 2>/dev/null; then
            fail "the program ended while waiting: $what"
        fi
        sleep 0.1
    done
    fail "$what (waited 30 seconds)"
}

# The window that holds the keyboard focus is ID (or a window inside it).
focused() {
    local now
    now=$(xdotool getwindowfocus 2>/dev/null) || return 1
    [ "$now" = "$1" ] && return 0
    xwininfo -id "$1" -children 2>/dev/null | grep -q "^ *$(printf '0x%x' "$now") "
}

focus() {
    local id=$1 what=$2
    for _ in $(seq 300); do
        focused "$id" && return 0
        xdotool windowactivate "$id" 2>/dev/null || xdotool windowfocus "$id" 2>/dev/null
        if [ -n "$app" ] && ! kill -0 "$app" 2>/dev/null; then
            fail "the program ended while waiting: $what"
        fi
        sleep 0.1
    done
    fail "$what: the window never held the keyboard focus (waited 30 seconds)"
}
stop_all() {
    [ -n "$app" ] && kill "$app" 2>/dev/null
    local pid
    for pid in "${started[@]}"; do
        kill "$pid" 2>/dev/null
    done
    wait 2>/dev/null
    rm -rf "$XDG_STATE_HOME" "$settings_home"
}
trap stop_all EXIT

start_virtual_display() {
    local size=$1 n="" xvfb number
    command -v Xvfb >/dev/null || missing Xvfb
    command -v xdotool >/dev/null || missing xdotool
    command -v xwininfo >/dev/null || missing xwininfo
    # The server takes a free number itself, under its own lock, and writes it down once it
    # answers: two tests starting at the same moment (two suites run side by side) never share
    # one, nor mistake the other's server for their own.
    number=$(mktemp)
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$number" >/dev/null 2>&1 &
    xvfb=$!
    for _ in $(seq 300); do
        n=$(cat "$number")
        [ -n "$n" ] && break
        kill -0 "$xvfb" 2>/dev/null || break
        sleep 0.1
    done
    rm -f "$number"
    if [ -n "$n" ] && kill -0 "$xvfb" 2>/dev/null; then
        started+=("$xvfb")
        export DISPLAY=":$n"
        xdotool getmouselocation >/dev/null 2>&1 || fail "Xvfb on :$n does not answer"
        unset QT_QPA_PLATFORM
        XDG_RUNTIME_DIR=$(mktemp -d)
        export XDG_RUNTIME_DIR
        return 0
    fi
    kill "$xvfb" 2>/dev/null
    if [ "${CI:-}" = true ]; then
        fail "no virtual display could be started within 30 seconds"
    fi
    skip "no virtual display could be started within 30 seconds"
}

wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
start_openbox() {
    HOME=$(mktemp -d)
    export HOME
    openbox --sm-disable >/dev/null 2>&1 &
    started+=("$!")
    wait_for "openbox did not start" wm_running
}

screenshot() {
    local file=${TMPDIR:-/tmp}/$1
    if command -v import >/dev/null && import -window root "$file.png" 2>/dev/null; then
        echo "the screen as it stood: $file.png"
    elif command -v xwd >/dev/null && xwd -root -silent -out "$file.xwd" 2>/dev/null; then
        echo "the screen as it stood: $file.xwd"
    fi
}

expect_end() {
    local what=$1 status
    for _ in $(seq 300); do
        kill -0 "$app" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$app" 2>/dev/null; then
        # Where each of its threads waits, for the failure to show.
        for task in /proc/"$app"/task/*; do
            echo "thread ${task##*/}: $(cat "$task/comm" 2>/dev/null)," \
                "state $(awk '{print $3}' "$task/stat" 2>/dev/null)," \
                "waiting in $(cat "$task/wchan" 2>/dev/null)" >&2
        done
        fail "$what: the program was still running"
    fi
    wait "$app"
    status=$?
    app=""
    [ "$status" -eq 0 ] || fail "$what: the program ended with status $status"
    echo "$what: the program ended with status 0"
}
