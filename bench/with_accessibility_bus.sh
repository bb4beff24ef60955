#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command as a screen reader's user runs the program: on a virtual X display of its own,
# with a session bus and the accessibility bus it starts, and Qt's accessibility bridge on.
#   bench/with_accessibility_bus.sh COMMAND...
set -euo pipefail
for tool in Xvfb dbus-run-session /usr/libexec/at-spi-bus-launcher; do
    command -v "$tool" >/dev/null || { echo "with_accessibility_bus: $tool is missing" >&2; exit 1; }
done
runtime=$(mktemp -d)
chmod 700 "$runtime"
# The server picks a free display number and writes it down once it answers.
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$runtime/display" 2>/dev/null &
server=$!
n=""
for _ in $(seq 300); do
    n=$(cat "$runtime/display")
    [ -n "$n" ] && break
    kill -0 "$server" 2>/dev/null || break
    sleep 0.1
done
[ -n "$n" ] || { echo "with_accessibility_bus: no display could be started" >&2; exit 1; }
trap 'kill "$server" 2>/dev/null; rm -rf "$runtime"' EXIT
# As on a desktop, the accessibility bus is running before the program starts: asking for its
# address starts it.
export DISPLAY=":$n" QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 XDG_RUNTIME_DIR="$runtime"
dbus-run-session -- sh -c 'dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.a11y.Bus.GetAddress >/dev/null && exec "$@"' sh "$@" 2> >(grep -v 'fd limit\|Activating\|activated' >&2)
