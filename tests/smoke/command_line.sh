#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program's command line, with no display at all: --help and --version answer and
# exit 0, anything else of its own is refused in one line with status 2, and a plain start
# without a display says so instead of aborting.
set -u
program=$1
fail() { echo "FAIL: $*"; exit 1; }
run() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" "$@"; }

out=$(run --version) || fail "--version exited $?"
[ "$out" = "halvory 1.0.0" ] || fail "--version said: $out"
out=$(run --help) || fail "--help exited $?"
case "$out" in "Usage: halvory [Qt options]"*) ;; *) fail "--help said: $out" ;; esac
echo "$out" | grep -q -- "--version" || fail "--help does not list --version"

err=$(run --frobnicate 2>&1 >/dev/null)
status=$?
[ $status -eq 2 ] || fail "an unknown option exited $status"
[ "$err" = "halvory: unknown argument '--frobnicate'; try 'halvory --help'" ] || fail "said: $err"
[ "$(echo "$err" | wc -l)" -eq 1 ] || fail "the refusal is not one line"
run stray-file >/dev/null 2>&1
[ $? -eq 2 ] || fail "a stray argument was not refused"

# The form Qt does not read is refused, never passed on to abort for want of a display.
for form in -platform=offscreen --platform=offscreen; do
    err=$(run "$form" 2>&1 >/dev/null)
    status=$?
    [ $status -eq 2 ] || fail "$form exited $status"
    [ "$(echo "$err" | wc -l)" -eq 1 ] || fail "the refusal of $form is not one line: $err"
done
out=$(run -platform offscreen --version) || fail "-platform offscreen --version exited $?"

err=$(run 2>&1)
status=$?
[ $status -eq 1 ] || fail "a start without a display exited $status"
case "$err" in "halvory: no graphical display"*) ;; *) fail "without a display it said: $err" ;; esac
echo "the command line behaves"
