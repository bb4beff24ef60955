#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the scripted session under valgrind's memcheck. Fails on any invalid read or write, and on
# any definite leak whose allocation passes through the program's own code; leaks inside the
# system libraries alone are listed but not held against it.
set -uo pipefail
session=$1
log=$(mktemp)
trap 'rm -f "$log"' EXIT
QT_QPA_PLATFORM=offscreen valgrind --tool=memcheck --leak-check=full --show-leak-kinds=definite \
    --num-callers=40 --fullpath-after= --log-file="$log" "$session"
status=$?
invalid=$(grep -cE 'Invalid (read|write)|Invalid free|uninitialised value' "$log")
# One record per block; a record is ours when a frame names a source file of the program.
ours=$(awk '/definitely lost in/ {record = 1; text = ""} record {text = text $0 "\n"}
            record && /^==[0-9]+== $/ {if (text ~ /\/(battle|runtime|windows)\/[^ )]*:[0-9]+\)/) n++; record = 0}
            END {print n + 0}' "$log")
summary=$(grep -E 'ERROR SUMMARY|definitely lost:' "$log" | sed 's/^==[0-9]*== //')
echo "$summary"
echo "invalid accesses: $invalid; definite leaks through the program's own code: $ours"
if [ "$status" -ne 0 ] || [ "$invalid" -ne 0 ] || [ "$ours" -ne 0 ]; then
    echo "memcheck: FAILED (session status $status); the full report follows" >&2
    cat "$log" >&2
    exit 1
fi
echo "memcheck: clean"
