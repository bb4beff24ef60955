#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the real program on a virtual X display: its window titled "Halvory" must appear, and
# "End" answered Yes must end the process with status 0. Skips (status 77) only where no
# virtual display can be started.
set -u
program=$1
skip() { echo "SKIP: $*"; exit 77; }
fail() {
    echo "FAIL: $*"
    screenshot halvory-xvfb-failed
    exit 1
}

. "$(dirname "$0")/virtual_display.sh"
start_virtual_display 1024x768

"$program" &
app=$!

windows() { xdotool search --onlyvisible --name '^Halvory$' 2>/dev/null; }
appeared() { [ -n "$(windows)" ]; }
wait_for "no window titled Halvory appeared" appeared
main=$(windows | head -1)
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
small_window() { xdotool search --onlyvisible --pid "$small" --name '^Halvory$' 2>/dev/null | head -1; }
small_shown() { [ -n "$(small_window)" ]; }
wait_for "no window appeared at scale 0.75" small_shown
smaller=$(small_window)
eval "$(xdotool getwindowgeometry --shell "$smaller")"
[ "${WIDTH}x${HEIGHT}" = "$design" ] ||
    fail "at scale 0.75 the window is ${WIDTH}x${HEIGHT}, not its design size $design"
kill "$small"
wait "$small" 2>/dev/null
echo "at scale 0.75 the window keeps its design size, $design"

# "End" is the first item of the menu bar, at its top left.
eval "$(xdotool getwindowgeometry --shell "$main")"
asked() { [ "$(windows | wc -l)" -gt "$before" ]; }
# A click that reaches a window still on its way up is lost: click again until the question
# opens.
click_end() {
    xdotool mousemove $((X + 18)) $((Y + 9)) click 1
    for _ in $(seq 10); do
        asked && return 0
        sleep 0.1
    done
    return 1
}
wait_for "End asked no question" click_end
echo "End asked its question"
question=$(windows | grep -vx "$main" | tail -1)
focus "$question" "End's question"
xdotool key Return  # Yes is the question's default answer

expect_end "End and Yes"
