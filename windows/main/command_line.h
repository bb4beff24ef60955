// SPDX-License-Identifier: GPL-3.0-or-later
// What the program makes of its command line, read once into one value. It has two options of its
// own, --help and
// --version, answered before any display is needed, and takes one battle file to open; every
// other argument is Qt's to take, and whatever Qt leaves untaken is refused.
#pragma once

#include <QStringList>
#include <optional>
#include <string>

struct CommandLine {
    enum class Action { Run, Help, Version };
    Action action = Action::Run;
    // For Help and Version, what to print.
    std::string text;
    // -platform NAME or -display NAME says where the windows go, so no display need be set.
    bool placeGiven = false;
    // The X display -display names, if it names one.
    QString display;
    // Once the toolkit's options are taken: the battle file to open at start, or the one-line
    // refusal of the first argument left that is no battle file.
    std::optional<QString> battleFile;
    std::optional<std::string> refusal;
};

// Before the toolkit starts. `arguments` excludes the program's name.
CommandLine parseCommandLine(const QStringList& arguments);

// The arguments to judge on a platform that needs no display, before any display is opened: the
// program's name, "-platform offscreen", then `arguments` (the program's name excluded) less the
// platform they name and the options only the X platform takes.
QStringList forJudging(const QString& program, const QStringList& arguments);

// Once the toolkit has taken its own options from the arguments (the program's name first):
// what is left is the one battle file, else the first that is not is refused.
void takeLeftovers(const QStringList& arguments, CommandLine& command);
