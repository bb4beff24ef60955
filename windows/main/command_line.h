// SPDX-License-Identifier: GPL-3.0-or-later
// What the program makes of its command line: it takes no arguments of its own beyond --help
// and --version, and passes Qt's own options on to Qt.
#pragma once

#include <string>
#include <vector>

struct CommandLine {
    enum class Action { Run, Help, Version, Refuse };
    Action action = Action::Run;
    // For Help and Version, what to print; for Refuse, the one-line complaint.
    std::string text;
    // A -platform option names where the window goes, so no display need be set.
    bool platformGiven = false;
};

// `arguments` excludes the program's name.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);
