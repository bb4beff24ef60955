#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The lint gate's units find what clang-tidy finds file by file: a finding in a header, in a
# file that is not a unit's first, and in files that cannot share a unit (two helpers of one
# name), each exactly once by its file and line; and the unit's own includes of source files
# are not findings.
#   tidy_units_test.sh SOURCE_DIR
set -u
source_dir=$1
fail() { echo "FAIL: $*"; exit 1; }
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
mkdir -p "$root/battle" "$root/build"
cp "$source_dir/.clang-tidy" "$root/"

cat >"$root/battle/probe.h" <<'EOF'
#pragma once
inline int* headerProbe() {
    return 0;
}
EOF
cat >"$root/battle/a.cpp" <<'EOF'
#include "battle/probe.h"
namespace {
int helper() {
    return 1;
}
}  // namespace
int first() {
    return helper() + (headerProbe() == nullptr ? 0 : 1);
}
EOF
cat >"$root/battle/b.cpp" <<'EOF'
#include "battle/probe.h"
int* second() {
    int* unset = 0;
    return unset;
}
EOF
# The same helper as a.cpp's: the two do not compile as one unit.
cat >"$root/battle/c.cpp" <<'EOF'
namespace {
int helper() {
    return 2;
}
}  // namespace
int* third() {
    return helper() > 1 ? 0 : nullptr;
}
EOF
cat >"$root/battle/d.cpp" <<'EOF'
int fourth() {
    return 4;
}
EOF

database() {
    local file first=1
    echo "["
    for file in "$@"; do
        [ $first -eq 1 ] || echo ","
        first=0
        printf '{"directory": "%s/build", "file": "%s/battle/%s", "command": "c++ -std=c++20 -I%s -o %s.o -c %s/battle/%s"}' \
            "$root" "$root" "$file" "$root" "$file" "$root" "$file"
    done
    echo "]"
}
cat >"$root/battle/e.cpp" <<'EOF'
int fifth() {
    return 5;
}
EOF
database a.cpp b.cpp c.cpp d.cpp >"$root/build/compile_commands.json"

cd "$root" || fail "no scratch folder"
python3 "$source_dir/tools/tidy_units.py" build 2 battle/a.cpp battle/b.cpp battle/c.cpp \
    battle/d.cpp >report.txt 2>&1
status=$?
[ $status -eq 1 ] || { cat report.txt; fail "exit status $status, not 1"; }
found=$(grep -oE "^$root/[^ ]+: (warning|error): [^[]*\[[a-z-]+" report.txt |
    sed -E "s|^$root/||; s/: (warning|error): .*\[/ /" | sort -u)
expected="battle/b.cpp:3:18 modernize-use-nullptr
battle/c.cpp:7:27 modernize-use-nullptr
battle/probe.h:3:12 modernize-use-nullptr"
[ "$found" = "$expected" ] || { cat report.txt; fail "found:
$found
expected:
$expected"; }
if grep -q 'suspicious-include' report.txt; then
    cat report.txt
    fail "a unit's own include was reported"
fi

# A unit of files with nothing to find passes, and says nothing.
database d.cpp e.cpp >"$root/build/compile_commands.json"
python3 "$source_dir/tools/tidy_units.py" build 2 battle/d.cpp battle/e.cpp >report.txt 2>&1 ||
    { cat report.txt; fail "a clean file failed"; }
[ ! -s report.txt ] || { cat report.txt; fail "a clean unit was reported on"; }
echo "PASS"
