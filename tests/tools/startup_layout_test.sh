#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program's start-up functions lie side by side in its code, as windows/startup_order.txt
# lists them: the span from the first to the last is at most a quarter larger than the
# functions themselves. And the list is the program's: nearly all it names are in the program
# (after a change to what the start-up runs, ./dev.sh layout writes it again).
#   startup_layout_test.sh PROGRAM ORDER_FILE
set -u
program=$1 order=$2
symbols=$(mktemp)
trap 'rm -f "$symbols"' EXIT
nm --defined-only -S "$program" >"$symbols" 2>/dev/null || { echo "FAIL: nm cannot read $program"; exit 1; }
python3 - "$order" "$symbols" <<'EOF'
import re
import sys

order, symbols = sys.argv[1], sys.argv[2]
listed = set()
for line in open(order, encoding="utf-8"):
    section = line.strip()
    for prefix in (".text.startup.", ".text."):
        if section.startswith(prefix):
            listed.add(section[len(prefix):])
            break
code = {}
for line in open(symbols, encoding="utf-8"):
    parts = line.split()
    if len(parts) == 4 and parts[2] in "tTwW":
        code[parts[3]] = (int(parts[0], 16), int(parts[1], 16))
# A constructor or a destructor is listed by both its names: one of them is enough.
names = {name for name in listed if name in code}
wanted = {re.sub(r"([CD])2E", r"\g<1>1E", name) for name in listed}
found = {re.sub(r"([CD])2E", r"\g<1>1E", name) for name in names}
if len(found) < 0.9 * len(wanted):
    print("FAIL: only %d of the %d functions the order lists are in the program: run ./dev.sh "
          "layout" % (len(found), len(wanted)))
    sys.exit(1)
spans = sorted({code[name] for name in names})
start = spans[0][0]
end = max(address + size for address, size in spans)
size = sum(size for _, size in spans)
print("%d functions, %d bytes, laid out over %d bytes" % (len(spans), size, end - start))
if end - start > 1.25 * size:
    print("FAIL: the start-up's functions are spread over %d bytes, for %d bytes of them"
          % (end - start, size))
    sys.exit(1)
print("PASS")
EOF
