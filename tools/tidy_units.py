#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs clang-tidy over the project's sources a unit of several files at a time.

Most of clang-tidy's time on one file goes to the Qt and standard headers: parsing them and
running every check over their declarations. A unit includes the files of one folder that
compile with the same flags, so the headers are read and checked once for all of them. Every
finding still names the source file and line it is in: the header filter takes in the project's
own files, sources as well as headers.

A unit that does not compile as one (two files with a helper of the same name, say) is split in
halves and tried again, down to single files; a file alone is checked exactly as clang-tidy
checks it from the build's compile commands.

    tools/tidy_units.py BUILD_DIR JOBS SOURCE...

Prints clang-tidy's report of every unit and file in turn; exits 1 on any finding.
"""
import concurrent.futures
import json
import os
import re
import shlex
import subprocess
import sys

# Files in one unit: beyond a few, a unit saves little more and the jobs get too few to fill
# the cores.
UNIT_SIZE = 8
FOLDERS = ("battle", "odds", "runtime", "windows", "tools", "bench", "tests")


def main():
    build, jobs, sources = sys.argv[1], int(sys.argv[2]), sys.argv[3:]
    root = os.getcwd()
    build = os.path.abspath(build)
    entries = {}
    with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as database:
        for entry in json.load(database):
            entries[os.path.normpath(os.path.join(entry["directory"], entry["file"]))] = \
                without_precompiled_headers(entry)
    wanted = [os.path.normpath(os.path.join(root, source)) for source in sources]
    # As run-clang-tidy does, a file the build does not compile is passed over, and said.
    missing = [source for source in wanted if source not in entries]
    if missing:
        print("tidy: not compiled in this build, so not checked: "
              + " ".join(os.path.relpath(source, root) for source in missing))
        wanted = [source for source in wanted if source in entries]

    units_dir = os.path.join(build, "tidy-units")
    os.makedirs(units_dir, exist_ok=True)
    header_filter = "^" + re.escape(root) + "/(" + "|".join(FOLDERS) + ")/"
    tidy = [
        "clang-tidy", "--quiet", "--config-file=" + os.path.join(root, ".clang-tidy"),
        "--header-filter=" + header_filter, "-p", units_dir,
    ]

    # Files compiled with the same flags in the same folder, in units of at most UNIT_SIZE.
    groups = {}
    for source in wanted:
        key = (os.path.dirname(source), flags_of(entries[source], source))
        groups.setdefault(key, []).append(source)
    units = []
    for (_, _), files in sorted(groups.items()):
        for first in range(0, len(files), UNIT_SIZE):
            units.append(files[first:first + UNIT_SIZE])

    database = []
    unit_names = {}

    def unit_file(files):
        name = os.path.join(units_dir, "unit-%d.cpp" % len(unit_names))
        with open(name, "w", encoding="utf-8") as unit:
            unit.write("// Checked together by tools/tidy_units.py.\n")
            for source in files:
                unit.write('#include "%s"\n' % source)
        entry = dict(entries[files[0]])
        entry["arguments"] = [name if arg == files[0] else arg for arg in entry["arguments"]]
        entry["file"] = name
        unit_names[tuple(files)] = name
        return entry

    # Every unit and every split of it has its entry before the first clang-tidy starts.
    def add(files):
        if len(files) == 1:
            database.append(entries[files[0]])
            return
        database.append(unit_file(files))
        half = (len(files) + 1) // 2
        add(files[:half])
        add(files[half:])

    for files in units:
        add(files)
    with open(os.path.join(units_dir, "compile_commands.json"), "w", encoding="utf-8") as out:
        json.dump(database, out)

    def run(files):
        target = files[0] if len(files) == 1 else unit_names[tuple(files)]
        done = subprocess.run(tidy + [target], stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                              text=True, check=False)
        blocks = diagnostics(done.stdout)
        if len(files) > 1 and any(check == "clang-diagnostic-error" for _, check, _ in blocks):
            return files, None
        # A unit includes source files, which clang-tidy rightly calls suspicious: that is the
        # unit's own line, not a finding in the project's files.
        kept = [text for path, check, text in blocks
                if not (path == target and check == "bugprone-suspicious-include")]
        dropped = len(blocks) - len(kept)
        failed = bool(kept) or done.returncode < 0 or (done.returncode != 0 and not dropped)
        report = "".join(kept)
        if failed and not kept:
            report = done.stdout
        return files, (failed, report)

    failed = False
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        pending = {pool.submit(run, files) for files in units}
        while pending:
            finished, pending = concurrent.futures.wait(
                pending, return_when=concurrent.futures.FIRST_COMPLETED)
            for future in finished:
                files, result = future.result()
                if result is None:
                    half = (len(files) + 1) // 2
                    pending.add(pool.submit(run, files[:half]))
                    pending.add(pool.submit(run, files[half:]))
                    continue
                found, report = result
                failed = failed or found
                if report.strip():
                    print(report, flush=True)
    return 1 if failed else 0


DIAGNOSTIC = re.compile(r"^(/[^:]+):\d+:\d+: (warning|error): .*\[([^\],]+)[\],]")


def diagnostics(report):
    """clang-tidy's findings in `report`, each as its file, its check and its text with the
    lines under it, up to the next finding."""
    blocks = []
    for line in report.splitlines(keepends=True):
        found = DIAGNOSTIC.match(line)
        if found:
            blocks.append([found.group(1), found.group(3), line])
        elif blocks and not re.match(r"^\d+ (warning|error)s? ", line):
            blocks[-1][2] += line
    return [tuple(block) for block in blocks]


def without_precompiled_headers(entry):
    """`entry` as an argument list without the build's precompiled headers: GCC's, which clang
    cannot read, and which would hide a file's own includes. clang-tidy reads each file as it is
    written."""
    command = entry.get("arguments") or shlex.split(entry["command"])
    arguments = []
    index = 0
    while index < len(command):
        arg = command[index]
        if arg == "-Winvalid-pch":
            index += 1
            continue
        if arg == "-include" and index + 1 < len(command) and \
                os.path.basename(command[index + 1]) == "cmake_pch.hxx":
            index += 2
            continue
        arguments.append(arg)
        index += 1
    entry = dict(entry)
    entry.pop("command", None)
    entry["arguments"] = arguments
    return entry


def flags_of(entry, source):
    """The compile command without its output and input: files with the same may share a unit."""
    flags, skip = [], False
    for arg in entry["arguments"]:
        if skip:
            skip = False
            continue
        if arg == "-o":
            skip = True
            continue
        if arg == source or arg == entry["file"]:
            continue
        flags.append(arg)
    return tuple(flags)


if __name__ == "__main__":
    sys.exit(main())
