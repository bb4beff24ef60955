#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program on a virtual X display under a real window manager (openbox), driven with the
# mouse and the keyboard as a user drives it. It checks what only a window manager shows:
#   - each window's and dialog's title as the window manager reads it (_NET_WM_NAME);
#   - the casualties window stays above the main window after a click on the main window;
#   - the Battle Log opens inside the main window, which grows to the right for it;
#   - on the light default at 9 points, qt6ct's "darker" scheme at 11 and a 14-point font: the
#     Draw question is transient for the main window, Alt+P opens the Play menu, and the Odds and
#     the Battle Log open inside the main window, its own area where it was;
#   - the program ends, with status 0, as soon as its last window is closed, whichever closes
#     last, and not before.
# Skips (status 77) only where no virtual display can be started.
set -u
program=$1
skip() { echo "SKIP: $*"; exit 77; }
fail() {
    echo "FAIL: $*"
    screenshot halvory-desktop-failed
    exit 1
}

. "$(dirname "$0")/virtual_display.sh"
for tool in openbox xprop wmctrl; do
    command -v $tool >/dev/null || missing $tool
done
start_virtual_display 1280x1024

start_openbox

# Waits up to 30 seconds for a visible window with exactly this title, newer than any of the
# windows named after it; prints its id.
window() {
    local id title=$1
    shift
    for _ in $(seq 300); do
        id=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | grep -vxF -e 0 "${@/#/-e}" | tail -1)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}
# The title the window manager reads.
net_name() { xprop -id "$1" _NET_WM_NAME | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p'; }
expect_title() {
    local id=$1 title=$2 got
    got=$(net_name "$id")
    [ "$got" = "$title" ] || fail "a window is titled '$got' where '$title' was expected"
    echo "titled '$title' as the window manager reads it"
}
# A window's client area on the screen: "X Y WIDTH HEIGHT". (xdotool counts a reparented
# window's offset twice; xwininfo does not.)
geometry() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
                             /^ *Width:/ {w = $NF} /^ *Height:/ {h = $NF} END {print x, y, w, h}'
}
# Left, top, right and bottom of a window's frame on the screen, borders and title bar included.
frame() {
    local x y w h extents l r t b
    read -r x y w h <<<"$(geometry "$1")"
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ' ')
    IFS=, read -r l r t b <<<"${extents:-0,0,0,0}"
    echo "$((x - l)) $((y - t)) $((x + w + r)) $((y + h + b))"
}
# Where a point of the main window's client area lies on the screen.
client() {
    local x y w h
    read -r x y w h <<<"$(geometry "$main")"
    echo "$((x + $1)) $((y + $2))"
}
# The stacking position of a window, counted from the bottom.
stacked_at() {
    local hex list
    hex=$(printf '0x%x' "$1")
    list=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //' | tr -d ' ' | tr ',' '\n')
    echo "$list" | grep -nx "$hex" | cut -d: -f1
}
# The pointer stands at X Y.
pointer_at() { [ "$(xdotool getmouselocation --shell | sed -n 's/^[XY]=//p' | tr '\n' ' ')" = "$1 $2 " ]; }
# Moves the pointer, waits until it is there, and clicks.
click() {
    xdotool mousemove "$1" "$2"
    wait_for "the pointer did not reach $1, $2" pointer_at "$1" "$2"
    xdotool click 1
}
# Visible windows of the program, menus and lists' popups among them.
shown() { xdotool search --onlyvisible --pid "$app" 2>/dev/null | wc -l; }
more_shown() { [ "$(shown)" -gt "$1" ]; }
as_many_shown() { [ "$(shown)" -le "$1" ]; }
gone() { ! xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }
not_mapped() { ! xwininfo -id "$1" 2>/dev/null | grep -q 'IsViewable'; }
wider() { read -r _ _ w _ <<<"$(geometry "$main")"; [ "$w" -ge "$1" ]; }
start() {
    "$program" &
    app=$!
    main=$(window Halvory) || fail "no window titled Halvory appeared"
    focus "$main" "the main window"
}
# Asks End's question from the keyboard, and answers Yes once it holds the focus.
end_with_yes() {
    local question
    xdotool key ctrl+q
    question=$(window Halvory "$main") || fail "$1: End asked no question"
    focus "$question" "$1: End's question"
    xdotool key Return  # Yes
    expect_end "$1: End and Yes"
}
# Deals 1 against 1 with the default replies and plays the card: that always decides.
deal_and_decide() {
    # The picture lies 272 pixels down the area under the menu bar; this is well inside it.
    read -r x y <<<"$(client 170 380)"
    click "$x" "$y"
    local question id
    for question in Attacker Attacker Defender Defender; do
        id=$(window "$question") || fail "the prompt titled $question did not appear"
        [ "$question" = Attacker ] && [ -z "${prompt_checked:-}" ] && {
            expect_title "$id" Attacker
            prompt_checked=1
        }
        focus "$id" "the prompt titled $question"
        xdotool key --clearmodifiers Return
        wait_for "the prompt titled $question did not close" not_mapped "$id"
    done
    focus "$main" "the main window after the deal"
    local before
    before=$(shown)
    xdotool key Down   # opens the attacker's list on its card
    wait_for "Down did not open the attacker's list" more_shown "$before"
    xdotool key Return # plays it
    casualty=$(window Casualties) || fail "the casualties window did not appear"
}

# 1: titles, stacking, the Battle Log's place, then End.
start
expect_title "$main" Halvory
xprop -id "$main" WM_CLASS | grep -q '"halvory"' || fail "WM_CLASS is not halvory"
deal_and_decide
expect_title "$casualty" Casualties
read -r x y <<<"$(client 420 330)"  # bare background right of the lists
click "$x" "$y"
wait_for "a click on the main window did not give it the focus" focused "$main"
[ "$(stacked_at "$casualty")" -gt "$(stacked_at "$main")" ] ||
    fail "after a click on the main window the casualties window is below it"
echo "the casualties window stays above the main window"

read -r _ _ width_before _ <<<"$(geometry "$main")"
read -r x y <<<"$(client 58 10)"  # "Play" on the menu bar
before=$(shown)
click "$x" "$y"
wait_for "a click on Play opened no menu" more_shown "$before"
xdotool key Up Up Up Up Return  # the fourth item from the last: Battle Log
wait_for "the main window did not grow for the Battle Log" wider $((width_before + 300))
xdotool search --onlyvisible --name '^(Battle Log|Odds, Battle Log, Review, Plan and Evening)$' >/dev/null 2>&1 &&
    fail "the Battle Log opened a window of its own"
read -r _ _ width_after _ <<<"$(geometry "$main")"
[ "$width_after" -ge $((width_before + 300)) ] ||
    fail "the main window did not grow for the Battle Log: $width_before, then $width_after"
echo "the Battle Log opens inside the main window, which grows from $width_before to $width_after"
# The Plan and the Evening are tabs of the same panel: no window of their own.
xdotool key ctrl+p ctrl+e
xdotool search --onlyvisible --name '^(Plan|Evening)$' >/dev/null 2>&1 &&
    fail "the Plan or the Evening opened a window of its own"

focus "$casualty" "the casualties window"
xdotool key Tab Return  # from Pursue to Close, pressed
question=$(window Close) || fail "Close asked no question"
expect_title "$question" Close
focus "$question" "Close's question"
xdotool key Return  # Yes
wait_for "Yes left the casualties window open" gone Casualties
read -r x y <<<"$(client 18 10)"  # "End" on the menu bar
click "$x" "$y"
question=$(window Halvory "$main") || fail "End asked no question"
focus "$question" "End's question"
xdotool key Return  # Yes
expect_end "End and Yes"

# 2: the main window closed first, then the casualties window by its Close and Yes.
start
deal_and_decide
wmctrl -i -c "$main"
wait_for "the main window did not close" not_mapped "$main"
# What must not happen would happen at once: the program ends in the same turn of its loop.
sleep 0.5
kill -0 "$app" 2>/dev/null || fail "closing the main window ended the program with the casualties window open"
xdotool search --onlyvisible --name '^Casualties$' >/dev/null || fail "the casualties window closed with the main window"
focus "$casualty" "the casualties window"
xdotool key Tab Return
question=$(window Close) || fail "Close asked no question"
focus "$question" "Close's question"
xdotool key Return
expect_end "main window, then Close and Yes"

# 3: the casualties window closed by its title bar first, then the main window.
start
deal_and_decide
wmctrl -i -c "$casualty"
wait_for "the casualties window did not close" not_mapped "$casualty"
sleep 0.5
kill -0 "$app" 2>/dev/null || fail "closing the casualties window ended the program"
wmctrl -i -c "$main"
expect_end "casualties window, then main window"

# 4: the desktops people run. Each: the Draw question transient for the main window; Alt+P opens
# the Play menu; the Odds and the Battle Log inside the main window, its own area unmoved.
# HALVORY_SCREENSHOTS names a folder to keep a picture of each desktop in.
config=$(mktemp -d)
desktop() {
    local name=$1 scheme=$2 points=$3
    unset QT_QPA_PLATFORMTHEME
    export XDG_CONFIG_HOME=$settings_home
    [ "$name" = light9 ] && return 0
    mkdir -p "$config/$name/qt6ct"
    {
        echo "[Appearance]"
        [ -n "$scheme" ] && echo "color_scheme_path=/usr/share/qt6ct/colors/$scheme.conf" &&
            echo "custom_palette=true"
        echo "style=Fusion"
        echo "[Fonts]"
        echo "general=\"DejaVu Sans,$points,-1,5,400,0,0,0,0,0,0,0,0,0,0,1\""
        echo "fixed=\"DejaVu Sans Mono,$points,-1,5,400,0,0,0,0,0,0,0,0,0,0,1\""
    } >"$config/$name/qt6ct/qt6ct.conf"
    export QT_QPA_PLATFORMTHEME=qt6ct XDG_CONFIG_HOME=$config/$name
}
for setting in "light9 - 9" "darker11 darker 11" "font14 - 14"; do
    read -r name scheme points <<<"$setting"
    [ "$scheme" = - ] && scheme=""
    desktop "$name" "$scheme" "$points"
    start
    read -r _ _ w0 h0 <<<"$(geometry "$main")"

    before=$(shown)
    xdotool key alt+p
    wait_for "$name: Alt+P opened no menu" more_shown "$before"
    xdotool key Escape Escape
    wait_for "$name: Escape left the Play menu open" as_many_shown "$before"
    focus "$main" "$name: the main window after the menu"
    echo "$name: Alt+P opens the Play menu"

    xdotool key ctrl+n
    prompt=$(window Attacker) || fail "$name: Ctrl+N asked no question"
    xprop -id "$prompt" WM_TRANSIENT_FOR | grep -qi "$(printf '0x%x' "$main")" ||
        fail "$name: the Draw question is not transient for the main window"
    echo "$name: the Draw question is transient for the main window"
    asked=()
    for question in "Attacker 16" "Attacker 3" "Defender 16" "Defender 3"; do
        read -r title reply <<<"$question"
        prompt=$(window "$title" "${asked[@]}") || fail "$name: the prompt titled $title did not appear"
        focus "$prompt" "$name: the prompt titled $title"
        xdotool key ctrl+a
        xdotool type "$reply"
        xdotool key Return
        wait_for "$name: the prompt titled $title did not close" not_mapped "$prompt"
        asked+=("$prompt")
    done
    focus "$main" "$name: the main window after the deal"
    xdotool key ctrl+k
    # Docked where the window then fits the screen, at the board's zoom; else floating beside.
    floating() { xdotool search --onlyvisible --name '^Odds, Battle Log, Review, Plan and Evening$' >/dev/null 2>&1; }
    docked_or_floating() { wider $((w0 + 300)) || floating; }
    wait_for "$name: the Odds neither grew the main window nor floated beside it" docked_or_floating
    read -r x1 _ w1 h1 <<<"$(geometry "$main")"
    [ "$x1" -ge 0 ] && [ $((x1 + w1)) -le 1280 ] ||
        fail "$name: the main window goes off the screen ($x1 + $w1)"
    if floating; then
        panel=$(window 'Odds, Battle Log, Review, Plan and Evening')
        read -r px _ pw _ <<<"$(geometry "$panel")"
        [ "$px" -ge 0 ] && [ $((px + pw)) -le 1280 ] ||
            fail "$name: the floating panel goes off the screen ($px + $pw)"
        [ $((w0 + pw)) -gt 1280 ] || fail "$name: the panel floats where it had room to dock"
        echo "$name: the Odds float beside the main window (${w1}x$h1 and ${pw} wide): docked, they would not fit"
    else
        # The window manager may move the grown window to keep it on the screen; its own area
        # stays as it was inside it, or smaller where the board's zoom stepped down to leave
        # the panel room.
        [ "$h1" -le "$h0" ] || fail "$name: the main window grew taller, from $h0 to $h1"
        echo "$name: the Odds open inside the main window, ${w0}x$h0 then ${w1}x$h1"
    fi
    if [ -n "${HALVORY_SCREENSHOTS:-}" ] && command -v import >/dev/null; then
        import -window root "$HALVORY_SCREENSHOTS/desktop-$name-odds.png"
    fi
    xdotool key ctrl+l
    if [ -n "${HALVORY_SCREENSHOTS:-}" ] && command -v import >/dev/null; then
        sleep 0.5  # for the picture only: the tab drawn
        import -window root "$HALVORY_SCREENSHOTS/desktop-$name.png"
    fi
    end_with_yes "$name"
done
rm -rf "$config"
