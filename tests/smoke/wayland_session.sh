#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program under a Wayland compositor: weston on its X11 back end inside a virtual X
# display, which gives it a keyboard. Under Wayland no program places its own windows, so what
# matters is what the program asks of the compositor, read from the client's own protocol log
# (WAYLAND_DEBUG): the main window titled Halvory; the four questions of a deal, each a window
# whose parent is the main window; the Odds and the Battle Log inside the main window, which
# grows to the right for them, with no window of their own; End and Yes ending the program.
# Skips (status 77) only where no virtual display can be started.
set -u
program=$1
skip() { echo "SKIP: $*"; exit 77; }
fail() {
    echo "FAIL: $*"
    command -v import >/dev/null && import -window root "${TMPDIR:-/tmp}/halvory-wayland-failed.png" 2>/dev/null &&
        echo "the screen as it stood: ${TMPDIR:-/tmp}/halvory-wayland-failed.png"
    [ -n "${log:-}" ] && [ -f "$log" ] && grep -v "^\[" "$log" | tail -40
    exit 1
}

command -v weston >/dev/null || fail "weston is not installed"
ls /usr/lib/*/qt6/plugins/platforms/ 2>/dev/null | grep -q wayland || fail "qt6-wayland is not installed"
. "$(dirname "$0")/virtual_display.sh"
start_virtual_display 231 300 1280x1024
chmod 700 "$XDG_RUNTIME_DIR"

socket=halvory-test-$$
weston --backend=x11-backend.so --socket="$socket" --width=1280 --height=1024 --idle-time=0 \
    --use-pixman >"$XDG_RUNTIME_DIR/weston.log" 2>&1 &
started+=("$!")
for _ in $(seq 100); do
    [ -S "$XDG_RUNTIME_DIR/$socket" ] && break
    sleep 0.1
done
[ -S "$XDG_RUNTIME_DIR/$socket" ] || fail "weston did not start: $(tail -3 "$XDG_RUNTIME_DIR/weston.log")"
output=""
for _ in $(seq 100); do
    output=$(xwininfo -root -children 2>/dev/null | awk '/"Weston Compositor/ {print $1; exit}')
    [ -n "$output" ] && break
    sleep 0.1
done
[ -n "$output" ] || fail "weston showed no output window"

log=$XDG_RUNTIME_DIR/client.log
WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client "$program" \
    >/dev/null 2>"$log" &
app=$!
# Waits up to five seconds for a line of the protocol log.
expect() {
    for _ in $(seq 50); do
        grep -qE "$1" "$log" && return 0
        kill -0 "$app" 2>/dev/null || fail "the program ended: $2"
        sleep 0.1
    done
    fail "$2"
}
# The widest buffer the client has made so far.
widest() {
    grep -oE 'create_buffer\(new id wl_buffer@[0-9]+, [0-9]+, [0-9]+' "$log" |
        awk -F', ' 'BEGIN {w = 0} $3 > w {w = $3} END {print w}'
}
expect 'set_title\("Halvory"\)' "no window titled Halvory"
main=$(grep -oE 'xdg_toplevel@[0-9]+\.set_title\("Halvory"\)' "$log" | head -1 | cut -d. -f1)
echo "the main window is $main, titled Halvory"
expect 'create_buffer' "the main window was never drawn"
sleep 0.5
before=$(widest)
# The keyboard goes where the pointer is: over weston's output, to the window it focused.
xdotool mousemove 640 512
xdotool windowfocus "$output" 2>/dev/null
sleep 0.3

# Ctrl+N deals; each question is answered with its default.
xdotool key ctrl+n
for n in 1 2 3 4; do
    for _ in $(seq 50); do
        [ "$(grep -cE 'set_title\("(Attacker|Defender)"\)' "$log")" -ge "$n" ] && break
        sleep 0.1
    done
    [ "$(grep -cE 'set_title\("(Attacker|Defender)"\)' "$log")" -ge "$n" ] ||
        fail "question $n did not open"
    sleep 0.4
    xdotool key Return
done
sleep 0.5
titles=$(grep -oE 'set_title\("(Attacker|Defender)"\)' "$log" | sed 's/set_title("\(.*\)")/\1/' | tr '\n' ' ')
[ "$titles" = "Attacker Attacker Defender Defender " ] || fail "the questions were: $titles"
parents=$(grep -cE "set_parent\($main\)" "$log")
[ "$parents" -ge 4 ] || fail "only $parents of the four questions belong to the main window"
echo "the four questions of the deal each belong to the main window"

# The Odds and the Battle Log: the main window grows to the right for them.
xdotool key ctrl+k
sleep 1
xdotool key ctrl+l
sleep 1
after=$(widest)
[ "$after" -ge $((before + 300)) ] ||
    fail "the main window did not grow for the panel: $before, then $after pixels wide"
grep -qE 'set_title\("(Odds|Battle Log|Odds and Battle Log)"\)' "$log" &&
    fail "the Odds or the Battle Log opened a window of its own"
echo "the Odds and the Battle Log open inside the main window ($before, then $after pixels wide)"

xdotool key ctrl+q
sleep 0.5
xdotool key Return  # Yes
expect_end "End and Yes" 50
