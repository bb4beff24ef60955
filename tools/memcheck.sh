#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the scripted session under valgrind's memcheck and says what it found: the invalid
# accesses, and each definitely or possibly lost block (both are what memcheck's error summary
# counts) by the frame that allocated it. A block is the program's own when that frame, the first below the allocator and the standard library's
# templates, is in the program's code; a block that fontconfig or Qt allocated is theirs, however
# many of our frames stand further down its stack. Exits 0 when nothing is the program's own.
set -uo pipefail
session=$1
log=$(mktemp)
trap 'rm -f "$log"' EXIT
started=$(date +%s)
QT_QPA_PLATFORM=offscreen valgrind --tool=memcheck --leak-check=full --show-leak-kinds=definite,possible \
    --errors-for-leak-kinds=definite,possible \
    --num-callers=40 --fullpath-after= --log-file="$log" "$session" >/dev/null 2>&1
status=$?
took=$(($(date +%s) - started))
invalid=$(grep -cE 'Invalid (read|write)|Invalid free|uninitialised value' "$log")
# One line a record: "ours" or "theirs", how it was lost, its size, and the allocating frame.
records=$(awk '
    /(definitely|possibly) lost in loss record/ {
        record = 1; frame = ""; size = $2
        kind = $0 ~ /definitely/ ? "definitely" : "possibly"
        next
    }
    record && /^==[0-9]+== $/ {
        mine = frame ~ /\/(battle|runtime|windows|odds|tools)\/[^ )]*:[0-9]+\)/
        sub(/^==[0-9]+== +(at|by) 0x[0-9A-F]+: /, "", frame)
        print (mine ? "ours" : "theirs") " " kind " " size " " frame
        record = 0; next
    }
    record && frame == "" && /(at|by) 0x/ && !/vgpreload|valgrind/ && !/\/usr\/include\// {
        frame = $0
    }' "$log")
ours=$(printf '%s\n' "$records" | grep -c '^ours ' || true)
theirs=$(printf '%s\n' "$records" | grep -c '^theirs ' || true)
grep -E 'ERROR SUMMARY|definitely lost:|possibly lost:' "$log" | sed 's/^==[0-9]*== //'
if [ -n "$records" ]; then
    echo "lost blocks, each an error of the summary, by the frame that allocated them:"
    printf '%s\n' "$records" | sort | uniq -c | sed 's/^/  /'
fi
echo "session: status $status after ${took}s under memcheck"
echo "invalid accesses: $invalid; leaks of the program's own: $ours; of the libraries': $theirs"
if [ "$status" -ne 0 ] || [ "$invalid" -ne 0 ] || [ "$ours" -ne 0 ]; then
    echo "memcheck: FAILED; the full report follows" >&2
    cat "$log" >&2
    exit 1
fi
echo "memcheck: nothing of the program's own"
