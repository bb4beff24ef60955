#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program's command line, with no display at all: --help and --version answer and
# exit 0; every option Qt documents is accepted as Qt accepts it; anything Qt leaves is refused
# in one line with status 2; a plain start without a display says so instead of aborting.
set -u
program=$1
fail() { echo "FAIL: $*" >&2; exit 1; }
runtime_dir=$(mktemp -d)
state_dir=$(mktemp -d)  # the journals of the programs this test stops
config_dir=$(mktemp -d) # and their settings, apart from the user's
trap 'rm -rf "$runtime_dir" "$state_dir" "$config_dir"' EXIT
run() {
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$runtime_dir" \
        XDG_STATE_HOME="$state_dir" XDG_CONFIG_HOME="$config_dir" "$program" "$@"
}

out=$(run --version) || fail "--version exited $?"
[ "$out" = "halvory 1.1.0" ] || fail "--version said: $out"
out=$(run -style fusion -v) || fail "-v after a Qt option exited $?"
[ "$out" = "halvory 1.1.0" ] || fail "-v said: $out"
out=$(run --help) || fail "--help exited $?"
case "$out" in "Usage: halvory [Qt options]"*) ;; *) fail "--help said: $out" ;; esac
echo "$out" | grep -q -- "--version" || fail "--help does not list --version"

# Refused in one line with status 2, never aborted.
refused() {
    local err status
    err=$(run "$@" 2>&1 >/dev/null)
    status=$?
    [ $status -eq 2 ] || fail "'$*' exited $status: $err"
    [ "$(echo "$err" | wc -l)" -eq 1 ] || fail "the refusal of '$*' is not one line: $err"
    echo "$err"
}
[ "$(refused --frobnicate)" = "halvory: unknown argument '--frobnicate'; try 'halvory --help'" ] ||
    fail "--frobnicate was refused in other words"
for arguments in "one.halvory two.halvory" "-platform=offscreen" "--platform=offscreen" \
    "-frobnicate=2" "-platform offscreen --frobnicate" "-style fusion one.halvory extra"; do
    # shellcheck disable=SC2086
    refused $arguments >/dev/null
done

# Accepted: the program starts and runs until it is stopped.
for arguments in "-platform offscreen" "--platform offscreen" \
    "-platform offscreen -style fusion -reverse" "-platform offscreen -style=fusion" \
    "-platform offscreen -qwindowtitle Battle -qwindowgeometry 500x500+0+0" \
    "-platform offscreen -stylesheet=/dev/null -widgetcount"; do
    # shellcheck disable=SC2086
    timeout 2 env -u DISPLAY XDG_RUNTIME_DIR="$runtime_dir" "$program" $arguments >/dev/null 2>&1
    status=$?
    [ $status -eq 124 ] || fail "'$arguments' was not accepted: status $status"
done

err=$(run 2>&1)
status=$?
[ $status -eq 1 ] || fail "a start without a display exited $status"
case "$err" in "halvory: no graphical display"*) ;; *) fail "without a display it said: $err" ;; esac
# A display that is named but cannot be reached, or a platform that does not exist: one line and
# status 1, never an abort with a core file. Run in a scratch folder where a core would land.
unreachable() {
    local err status
    err=$(cd "$runtime_dir" && ulimit -c unlimited &&
        env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$runtime_dir" \
            "$@" "$program" 2>&1)
    status=$?
    [ $status -eq 1 ] || fail "'$*' exited $status: $err"
    [ "$(echo "$err" | wc -l)" -eq 1 ] || fail "'$*' said more than one line: $err"
    ! ls "$runtime_dir" | grep -q '^core' || fail "'$*' left a core file"
    echo "$err"
}
said=$(unreachable DISPLAY=:999)
[ "$said" = "halvory: cannot open a window: no X server at :999; run it on a desktop, or name a running X server with DISPLAY" ] ||
    fail "DISPLAY=:999 said: $said"
said=$(unreachable QT_QPA_PLATFORM=bogus)
case "$said" in "halvory: cannot open a window: no platform named bogus (there are: "*"xcb"*"); run it on a desktop, or name a running X server with DISPLAY") ;;
*) fail "QT_QPA_PLATFORM=bogus with no display said: $said" ;; esac
if [ -e /usr/lib/x86_64-linux-gnu/qt6/plugins/platforms/libqwayland-generic.so ] ||
    ls /usr/lib/*/qt6/plugins/platforms/ 2>/dev/null | grep -q wayland; then
    said=$(unreachable QT_QPA_PLATFORM=wayland)
    [ "$said" = "halvory: cannot open a window: no Wayland compositor at wayland-0; run it on a desktop, or name a running X server with DISPLAY" ] ||
        fail "QT_QPA_PLATFORM=wayland said: $said"
    said=$(unreachable WAYLAND_DISPLAY=nothere)
    case "$said" in "halvory: cannot open a window: no Wayland compositor at nothere"*) ;;
    *) fail "WAYLAND_DISPLAY=nothere said: $said" ;; esac
fi
# The same with the platform named on the command line.
err=$(cd "$runtime_dir" && env -u DISPLAY XDG_RUNTIME_DIR="$runtime_dir" "$program" -platform xcb -display :998 2>&1)
status=$?
[ $status -eq 1 ] && [ "$err" = "halvory: cannot open a window: no X server at :998; run it on a desktop, or name a running X server with DISPLAY" ] ||
    fail "-platform xcb -display :998 exited $status: $err"
# An unknown option is told as such before any display is tried.
err=$(cd "$runtime_dir" && DISPLAY=:999 XDG_RUNTIME_DIR="$runtime_dir" "$program" --bogus 2>&1)
status=$?
[ $status -eq 2 ] && [ "$err" = "halvory: unknown argument '--bogus'; try 'halvory --help'" ] ||
    fail "--bogus with an unreachable display exited $status: $err"
# A plan and a chart are printed with no display at all; a bad one gets its usage and status 2.
out=$(run --plan 2 2 3 1 --json --morvane defender) || fail "--plan exited $?"
for key in attacker_wins low high attacker_losses defender_losses play exact; do
    echo "$out" | grep -q "\"$key\":" || fail "--plan --json has no $key: $out"
done
echo "$out" | grep -q '"exact": true' || fail "--plan of two cards is not exact: $out"
out=$(run --chart 3 0 --csv) || fail "--chart exited $?"
[ "$(echo "$out" | wc -l)" -eq 17 ] || fail "--chart --csv printed: $out"
err=$(run --plan 5 2 4 2>&1 >/dev/null)
status=$?
[ $status -eq 2 ] || fail "--plan with three numbers exited $status"
[ "$(echo "$err" | head -2)" = "halvory: --plan takes four numbers, not 3
Usage: halvory --plan ATTACKER-CARDS ATTACKER-TACTICAL DEFENDER-CARDS DEFENDER-TACTICAL" ] ||
    fail "--plan with three numbers said: $err"
echo "$(run --help)" | grep -q -- "--chart ATTACKER-TACTICAL" || fail "--help does not tell --chart"
echo "the command line behaves"
