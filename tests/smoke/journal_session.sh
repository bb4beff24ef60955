#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Nothing the player saw is lost to a kill. The real program under Xvfb and openbox deals a
# battle and opens the Odds, and is killed with SIGKILL: its journal holds the deal. The next
# start offers the session back in a question owned by the main window; Resume goes on in the
# same journal; End and Yes clear it. A second program started meanwhile keeps a journal of its
# own.
set -u
program=$1
skip() { echo "SKIP: $*"; exit 77; }
fail() {
    echo "FAIL: $*"
    screenshot halvory-journal-failed
    exit 1
}
# shellcheck source=tests/smoke/virtual_display.sh
. "$(dirname "$0")/virtual_display.sh"
for tool in Xvfb openbox xdotool xwininfo xprop; do
    command -v "$tool" >/dev/null || missing "$tool"
done
start_virtual_display 1280x1024
start_openbox
journals="$XDG_STATE_HOME/halvory"

window() {
    local id
    for _ in $(seq 300); do
        for id in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null); do
            [ "$id" != "${2:-}" ] && echo "$id" && return 0
        done
        sleep 0.1
    done
    return 1
}

# The main window among the windows titled Halvory: the one that is not a dialog.
main_window() {
    local id
    for _ in $(seq 300); do
        for id in $(xdotool search --onlyvisible --name '^Halvory$' 2>/dev/null); do
            xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q NORMAL && echo "$id" &&
                return 0
        done
        sleep 0.1
    done
    return 1
}

start() {
    "$program" &
    app=$!
    started+=("$app")
    main=$(main_window) || fail "no main window titled Halvory appeared"
}

start
focus "$main" "the main window"
xdotool key ctrl+n
for title in Attacker Attacker Defender Defender; do
    prompt=$(window "$title") || fail "the prompt titled $title did not appear"
    focus "$prompt" "the prompt titled $title"
    xdotool key Return
    wait_for "the prompt titled $title did not close" sh -c "! xwininfo -id $prompt 2>/dev/null | grep -q IsViewable"
done
focus "$main" "the main window after the deal"
xdotool key ctrl+k
has_deal() { grep -q '^deal; ' "$journals/journal-1.txt" 2>/dev/null; }
wait_for "the journal does not hold the deal" has_deal
echo "the journal holds the deal before the kill"

# A second program at the same time keeps a journal of its own.
"$program" &
second=$!
started+=("$second")
wait_for "the second program took no journal of its own" test -e "$journals/journal-2.lock"
kill "$second"
wait "$second" 2>/dev/null

kill -KILL "$app"
wait "$app" 2>/dev/null
app=""
[ -s "$journals/journal-1.txt" ] || fail "the kill left no journal"

start
question=$(window Halvory "$main") || fail "the next start offered nothing back"
xprop -id "$question" WM_TRANSIENT_FOR | grep -qi "$(printf '0x%x' "$main")" ||
    fail "the question is not owned by the main window"
focus "$question" "the question"
xdotool key Return  # Resume, the default
wait_for "the question did not close" sh -c "! xwininfo -id $question 2>/dev/null | grep -q IsViewable"
echo "the next start offered the session back, owned by the main window, and resumed it"
[ "$(grep -c '^deal; ' "$journals/journal-1.txt")" -eq 1 ] ||
    fail "the resumed session's journal does not hold its deal once"

focus "$main" "the main window after Resume"
xdotool key ctrl+q
end=$(window Halvory "$main") || fail "End asked no question"
focus "$end" "End's question"
xdotool key Return
expect_end "End and Yes"
[ -e "$journals/journal-1.txt" ] && fail "a normal end left the journal behind"
echo "a normal end clears the journal"
