#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program under a Wayland compositor: weston on its X11 back end inside a virtual X
# display, which gives it a keyboard. Under Wayland no program places its own windows, so what
# matters is what the program asks of the compositor, read from the client's own protocol log
# (WAYLAND_DEBUG): the main window titled Halvory; the four questions of a deal, each a window
# whose parent is the main window; the Odds and the Battle Log inside the main window, which
# grows to the right for them, with no window of their own; End and Yes ending the program. Then
# a battle opened from the command line is replayed through the steps that show its Casualties
# window, with the replay's keys wherever the keyboard is.
# Every key waits until the window it is meant for holds the keyboard, as the client's log tells
# it (wl_keyboard.enter on that window's surface). Skips (status 77) only where no virtual
# display can be started, and under CI not even then.
set -u
program=$1
skip() { echo "SKIP: $*"; exit 77; }
fail() {
    echo "FAIL: $*"
    screenshot halvory-wayland-failed
    [ -n "${log:-}" ] && [ -f "$log" ] && grep -v "^\[" "$log" | tail -40
    [ -n "${log:-}" ] && grep -E "wl_keyboard@[0-9]+\.(enter|leave)|set_title|xdg_toplevel@[0-9]+\.destroy|wl_keyboard@[0-9]+\.key" "$log" | tail -30
    exit 1
}

. "$(dirname "$0")/virtual_display.sh"
command -v weston >/dev/null || missing weston
ls /usr/lib/*/qt6/plugins/platforms/ 2>/dev/null | grep -q wayland || missing qt6-wayland
start_virtual_display 1280x1024
chmod 700 "$XDG_RUNTIME_DIR"

socket=halvory-test-$$
weston --backend=x11-backend.so --socket="$socket" --width=1280 --height=1024 --idle-time=0 \
    --use-pixman >"$XDG_RUNTIME_DIR/weston.log" 2>&1 &
started+=("$!")
listening() { [ -S "$XDG_RUNTIME_DIR/$socket" ]; }
wait_for "weston did not start: $(tail -3 "$XDG_RUNTIME_DIR/weston.log")" listening
output_window() { xwininfo -root -children 2>/dev/null | awk '/"Weston Compositor/ {print $1; exit}'; }
has_output() { [ -n "$(output_window)" ]; }
wait_for "weston showed no output window" has_output
output=$(output_window)
# Weston hands its windows the keyboard from its own X window's focus, and reads the X focus
# coming in from two events in a row: where a busy display splits the pair, it takes the keyboard
# out and never brings it back. So the X focus is set on weston's window once, before any
# window of the program is there to lose the keyboard, and is not touched again.
xdotool mousemove 640 512
focus "$((output))" "weston's window"

log=$XDG_RUNTIME_DIR/client.log
WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client "$program" \
    >/dev/null 2>"$log" &
app=$!
# Waits for a line of the protocol log.
logged() { grep -qE "$1" "$log"; }
expect() { wait_for "$2" logged "$1"; }
# The surface of the Nth window whose title matches TITLE, as the log stood when it was named:
# the wl_surface its xdg_surface was made from. (Wayland reuses the numbers of objects gone, so
# each is looked up as of that line.)
surface_of() {
    local n=$1 title=$2 line toplevel xdg
    line=$(grep -nE "xdg_toplevel@[0-9]+\.set_title\(\"$title\"\)" "$log" | sed -n "${n}p" | cut -d: -f1)
    [ -n "$line" ] || return 1
    toplevel=$(sed -n "${line}p" "$log" | grep -oE 'xdg_toplevel@[0-9]+' | head -1)
    xdg=$(head -n "$line" "$log" | grep -oE "xdg_surface@[0-9]+\.get_toplevel\(new id $toplevel\)" |
        tail -1 | cut -d. -f1)
    head -n "$line" "$log" | grep -oE "get_xdg_surface\(new id $xdg, wl_surface@[0-9]+\)" | tail -1 |
        grep -oE 'wl_surface@[0-9]+'
}
# The keyboard's last move was onto SURFACE.
holds_keyboard() {
    grep -E 'wl_keyboard@[0-9]+\.(enter|leave)\(' "$log" | tail -1 | grep -qE "enter\([0-9]+, $1,"
}
named() { [ "$(grep -cE "set_title\(\"$2\"\)" "$log")" -ge "$1" ]; }
# Waits for the Nth window titled TITLE, and until it holds the keyboard.
keyboard_on() {
    local n=$1 title=$2 what=$3 surface
    wait_for "$what did not open" named "$n" "$title"
    surface=$(surface_of "$n" "$title") || fail "$what: no surface found for it in the log"
    wait_for "$what never held the keyboard" holds_keyboard "$surface"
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
before=$(widest)
keyboard_on 1 Halvory "the main window"

# Ctrl+N deals; each question is answered with its default once it holds the keyboard.
xdotool key ctrl+n
for n in 1 2 3 4; do
    keyboard_on "$n" "(Attacker|Defender)" "question $n"
    xdotool key Return
done
keyboard_on 1 Halvory "the main window after the deal"
titles=$(grep -oE 'set_title\("(Attacker|Defender)"\)' "$log" | sed 's/set_title("\(.*\)")/\1/' | tr '\n' ' ')
[ "$titles" = "Attacker Attacker Defender Defender " ] || fail "the questions were: $titles"
parents=$(grep -cE "set_parent\($main\)" "$log")
[ "$parents" -ge 4 ] || fail "only $parents of the four questions belong to the main window"
echo "the four questions of the deal each belong to the main window"

# The card decides the battle of one card against one, and the Casualties window opens; weston
# gives it the keyboard. A deal made from there with Ctrl+N gives the keys back to the battle:
# the Down and Return a player presses for a card play one, never Pursue, wherever weston left
# the keyboard.
journal=$XDG_STATE_HOME/halvory/journal-1.txt
popups() { grep -cE 'get_popup\(' "$log"; }
more_popups() { [ "$(popups)" -gt "$1" ]; }
plays() { [ "$(grep -c '^play; ' "$journal" 2>/dev/null)" -ge "$1" ]; }
play_a_card() {
    local opened
    opened=$(popups)
    xdotool key Down
    wait_for "$1: Down did not open the attacker's list" more_popups "$opened"
    xdotool key Return
}
play_a_card "the first battle"
wait_for "the first battle's card was not played" plays 1
keyboard_on 1 Casualties "the Casualties window"
xdotool key ctrl+n
for n in 5 6 7 8; do
    keyboard_on "$n" "(Attacker|Defender)" "question $n"
    xdotool key Return
done
casualties=$(surface_of 1 Casualties)
main_surface=$(surface_of 1 Halvory)
either_holds() { holds_keyboard "$casualties" || holds_keyboard "$main_surface"; }
wait_for "neither the main window nor the Casualties window held the keyboard after the deal" either_holds
# Where weston left the keyboard on the Casualties window, it passes the keys on, and they move
# the card the closed list shows: no list opens, which the window without the keyboard could not
# give keys to.
if holds_keyboard "$casualties"; then
    echo "weston left the keyboard on the Casualties window after the deal"
    xdotool key Down
    xdotool key Return
else
    play_a_card "the battle dealt from the Casualties window"
fi
parents=$(grep -cE "set_parent\($main\)" "$log")
[ "$parents" -ge 8 ] ||
    fail "only $parents of the eight questions belong to the main window, the last four asked from the Casualties window"
wait_for "the keys after a deal made from the Casualties window played no card" plays 2
grep -q '^pursue' "$journal" && fail "the keys after a deal made from the Casualties window pressed Pursue"
echo "after a deal made from the Casualties window, Down and Return play a card, not Pursue"
# The program's keys work from either window, which weston may leave the keyboard on.
wait_for "neither the main window nor the Casualties window held the keyboard" either_holds

# The Odds and the Battle Log: the main window grows to the right for them.
grown() { [ "$(widest)" -ge $((before + 300)) ]; }
xdotool key ctrl+k
wait_for "the main window did not grow for the panel: $before pixels wide, then $(widest)" grown
xdotool key ctrl+l
# The Plan and the Evening: tabs of the same panel.
xdotool key ctrl+p ctrl+e
after=$(widest)
[ "$after" -ge $((before + 300)) ] ||
    fail "the main window did not grow for the panel: $before, then $after pixels wide"
grep -qE 'set_title\("(Odds|Battle Log|Plan|Evening|Odds, Battle Log, Review, Plan and Evening)"\)' "$log" &&
    fail "the Odds or the Battle Log opened a window of its own"
echo "the Odds and the Battle Log open inside the main window ($before, then $after pixels wide)"

wait_for "neither the main window nor the Casualties window held the keyboard for End" either_holds
xdotool key ctrl+q
keyboard_on 2 Halvory "End's question"
xdotool key Return  # Yes
expect_end "End and Yes"

# A battle opened from the command line and replayed. Its last battle's Casualties window was
# open when it was dealt, so the replay shows that window from its deal until its Close, the
# last step; Home shows it again. Wherever the compositor puts the keyboard, on the main window
# or the Casualties window, Right and Home move the replay: the journal, on the disk before the
# board shows a step, says where it stands.
battle=$2
log=$XDG_RUNTIME_DIR/replay.log
journal=$XDG_STATE_HOME/halvory/journal-1.txt
WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client "$program" "$battle" \
    >/dev/null 2>"$log" &
app=$!
at_step() { [ "$(grep -oE '^replay; step=[0-9]+' "$journal" 2>/dev/null | tail -1)" = "replay; step=$1" ]; }
wait_for "the battle did not open at its deal" at_step 0
# Each key waits until the keyboard is where weston puts it: on the Casualties window while it
# is shown (weston gives a window the keyboard when it maps it), on the main window once it has
# closed (weston moves the keyboard there a moment later). A key pressed while weston moves the
# keyboard goes nowhere.
on_window() {
    case $1 in
    main) keyboard_on 1 Halvory "the main window at step $2" ;;
    casualties*) keyboard_on "${1#casualties}" Casualties "the Casualties window at step $2" ;;
    esac
}
expect 'set_title\("Casualties"\)' "the deal of the opened battle did not show its Casualties window"
on_window casualties1 0
for step in "Right 1 casualties1" "Right 2 casualties1" "Right 3 main" "Home 0 casualties2" \
    "Right 1 casualties2" "End 3 main"; do
    read -r key number holder <<<"$step"
    xdotool key "$key"
    wait_for "$key did not go to step $number" at_step "$number"
    on_window "$holder" "$number"
done
echo "the replay went to steps 1, 2 and 3 with Right, back to its deal with Home, and on with Right and End"
# Keys pressed in the Help act in the Help: Home there does not take the replay back. Escape
# then closes the Help; whatever Home did is in the journal before that.
xdotool key F1
keyboard_on 1 "Halvory Help" "the Help"
help=$(grep -oE 'xdg_toplevel@[0-9]+\.set_title\("Halvory Help"\)' "$log" | tail -1 | cut -d. -f1)
xdotool key Home
xdotool key Escape
help_closed() { grep -qE "$help\.destroy\(\)" "$log"; }
wait_for "Escape did not close the Help" help_closed
at_step 3 || fail "Home in the Help took the replay back: $(grep -oE '^replay; step=[0-9]+' "$journal" | tail -1)"
echo "Home pressed in the Help left the replay at its step"
on_window main 3
# The opened battle is among the recent battles of the test's own settings, not the user's.
grep -qF "$battle" "$XDG_CONFIG_HOME/halvory/halvory.conf" 2>/dev/null ||
    fail "the opened battle is not among the recent battles in $XDG_CONFIG_HOME"
[ "$(grep -cE 'set_title\("Casualties"\)' "$log")" -ge 2 ] ||
    fail "Home back to the deal did not show the Casualties window again"
xdotool key ctrl+q
keyboard_on 2 Halvory "End's question after the replay"
xdotool key Return  # Yes
expect_end "End and Yes after the replay"
