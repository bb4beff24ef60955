#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The lint gate: every C++ file of the project in the house format, and clang-tidy's bugprone,
# performance and chosen modernize checks over every source file the build compiles, with any
# finding an error.
#   tools/lint.sh BUILD_DIR     (a build configured with its compile commands, build-test/)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
build=${1:?usage: tools/lint.sh BUILD_DIR}

mapfile -t files < <(git ls-files -co --exclude-standard -- '*.cpp' '*.h')
echo "lint: the format of ${#files[@]} files"
clang-format --dry-run -Werror "${files[@]}"

# The project's own sources only: not what moc and the resource compiler generate. They are
# checked a unit of several files at a time (see tools/tidy_units.py): the toolkit's headers are
# then read once a unit, not once a file.
mapfile -t sources < <(printf '%s\n' "${files[@]}" | grep '\.cpp$')
echo "lint: clang-tidy over ${#sources[@]} sources and the headers they include"
# Two a core, as the builds beside it: see dev.sh.
python3 tools/tidy_units.py "$build" "$((2 * $(nproc 2>/dev/null || echo 2)))" "${sources[@]}" \
    >"$build/clang-tidy.log" 2>&1 || {
    grep -E 'error:|warning:' "$build/clang-tidy.log" | sort -u | head -100
    echo "lint: clang-tidy found the above (the whole report: $build/clang-tidy.log)"
    exit 1
}
grep '^tidy:' "$build/clang-tidy.log" || true
echo "lint: clean"
