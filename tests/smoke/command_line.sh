#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program's command line, with no display at all: --help and --version answer and
# exit 0; every option Qt documents is accepted as Qt accepts it; anything Qt leaves is refused
# in one line with status 2; a plain start without a display says so instead of aborting.
set -u
program=$1
fail() { echo "FAIL: $*" >&2; exit 1; }
runtime_dir=$(mktemp -d)
trap 'rm -rf "$runtime_dir"' EXIT
run() {
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$runtime_dir" "$program" "$@"
}

out=$(run --version) || fail "--version exited $?"
[ "$out" = "halvory 1.0.0" ] || fail "--version said: $out"
out=$(run -style fusion -v) || fail "-v after a Qt option exited $?"
[ "$out" = "halvory 1.0.0" ] || fail "-v said: $out"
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
for arguments in "stray-file" "-platform=offscreen" "--platform=offscreen" "-frobnicate=2" \
    "-platform offscreen --frobnicate" "-style fusion extra"; do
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
echo "the command line behaves"
