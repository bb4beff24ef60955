#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the real program on a virtual X display: its window titled "Halvory" must appear, and
# "End" answered Yes must end the process with status 0. Skips (status 77) only where no
# virtual display can be started.
set -u
program=$1
skip() { echo "SKIP: $*"; exit 77; }
fail() { echo "FAIL: $*"; exit 1; }

. "$(dirname "$0")/virtual_display.sh"
start_virtual_display 91 160 1024x768

"$program" &
app=$!

windows() { xdotool search --name '^Halvory$' 2>/dev/null; }
main=""
for _ in $(seq 100); do
    main=$(windows | head -1)
    [ -n "$main" ] && break
    kill -0 "$app" 2>/dev/null || fail "the program ended before its window appeared"
    sleep 0.1
done
[ -n "$main" ] || fail "no window titled Halvory appeared"
echo "a window titled Halvory appeared"
# What a task bar and a window switcher read: the class its menu entry names, and the icon.
if command -v xprop >/dev/null; then
    xprop -id "$main" WM_CLASS | grep -q '"halvory"' || fail "WM_CLASS is not halvory"
    xprop -id "$main" _NET_WM_ICON | grep -q 'Icon (32 x 32)' || fail "the window has no icon"
    echo "the window carries its class and its icon"
fi
before=$(windows | wc -l)

# At a scale factor below 1 the window keeps its design size, every control in it, rather than
# shrink and lose its lists, its frame and half its captions.
eval "$(xdotool getwindowgeometry --shell "$main")"
design="${WIDTH}x${HEIGHT}"
QT_SCALE_FACTOR=0.75 "$program" 2>/dev/null &
small=$!
started+=("$small")
smaller=""
for _ in $(seq 100); do
    smaller=$(xdotool search --pid "$small" --name '^Halvory$' 2>/dev/null | head -1)
    [ -n "$smaller" ] && break
    sleep 0.1
done
[ -n "$smaller" ] || fail "no window appeared at scale 0.75"
sleep 0.3
eval "$(xdotool getwindowgeometry --shell "$smaller")"
[ "${WIDTH}x${HEIGHT}" = "$design" ] ||
    fail "at scale 0.75 the window is ${WIDTH}x${HEIGHT}, not its design size $design"
kill "$small"
wait "$small" 2>/dev/null
echo "at scale 0.75 the window keeps its design size, $design"

# "End" is the first item of the menu bar, at its top left.
eval "$(xdotool getwindowgeometry --shell "$main")"
sleep 0.3
xdotool mousemove $((X + 18)) $((Y + 9)) click 1
for _ in $(seq 100); do
    [ "$(windows | wc -l)" -gt "$before" ] && break
    sleep 0.1
done
[ "$(windows | wc -l)" -gt "$before" ] || fail "End asked no question"
echo "End asked its question"
sleep 0.3
xdotool key Return  # Yes is the question's default answer

expect_end "End and Yes" 100
