#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the order the program's start-up functions are laid out in.

The program's functions that run before the first paint are a fifth of its code. Spread over
all of it, they make the kernel map nearly all of it by the first paint; laid out together at
the front, only that fifth. This runs the probed program to its first paint under callgrind,
lists the program's own functions that ran, and writes them as the linker's
section ordering file (one `.text.NAME` a line).

    tools/startup_order.py PROBED_PROGRAM OUT_FILE

A function added since the file was written is laid out after the listed ones: the program is
the same, its start-up only a little less compact until the file is written again.
"""
import os
import re
import subprocess
import sys
import tempfile


def main():
    program, out = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory(prefix="halvory-order-") as scratch:
        profile = os.path.join(scratch, "callgrind.out")
        env = dict(os.environ, HALVORY_STARTUP_PROBE="1", QT_QPA_PLATFORM="offscreen",
                   XDG_CONFIG_HOME=os.path.join(scratch, "config"),
                   XDG_STATE_HOME=os.path.join(scratch, "state"))
        subprocess.run(["valgrind", "--tool=callgrind", "--demangle=no",
                        "--callgrind-out-file=" + profile, program],
                       env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
        names = first_run(profile, os.path.realpath(program))
    if not names:
        print("startup_order: no function of %s ran" % program, file=sys.stderr)
        return 1
    with open(out, "w", encoding="utf-8") as order:
        for name in names:
            for section in sections_of(name):
                order.write(section + "\n")
        # Everything else after them: gold lays out what the order names before the sections
        # it does not, so that the start-up's functions come first, beside the start-up code
        # the C library brings.
        order.write(".text.*\n")
    print("startup_order: %d functions in %s" % (len(names), out))
    return 0


def sections_of(name):
    """The sections GCC may have put function `name` in: its own; for a constructor or a
    destructor, the one of its base-object variant, which the complete-object name is an alias
    of; and for what runs before main (main itself, the files' static initialisers), their
    start-up sections."""
    sections = [".text." + name]
    base = re.sub(r"([CD])1E", r"\g<1>2E", name)
    if base != name:
        sections.append(".text." + base)
    if name == "main" or name.startswith("_GLOBAL__sub_I_"):
        sections.append(".text.startup." + name)
    return sections


def first_run(profile, program):
    """The functions of `program` that ran, in the order `profile` lists them."""
    objects, functions, names, seen = {}, {}, [], set()
    current = None
    with open(profile, encoding="utf-8", errors="replace") as lines:
        for line in lines:
            found = re.match(r"^(c?ob)=\((\d+)\)(?: (.*))?$", line.rstrip("\n"))
            if found:
                kind, number, name = found.groups()
                if name:
                    objects[number] = name
                if kind == "ob":
                    current = objects.get(number)
                continue
            found = re.match(r"^(c?fn)=\((\d+)\)(?: (.*))?$", line.rstrip("\n"))
            if not found:
                continue
            kind, number, name = found.groups()
            if name:
                functions[number] = name
            name = functions.get(number, "")
            if kind != "fn" or current is None or os.path.realpath(current) != program:
                continue
            # Only what has a symbol's name: not "(below main)" or a bare address.
            if re.match(r"^[A-Za-z_][A-Za-z0-9_.$]*$", name) and name not in seen:
                seen.add(name)
                names.append(name)
    return names


if __name__ == "__main__":
    sys.exit(main())
