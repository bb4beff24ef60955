// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/main/command_line.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

// The options Qt's application classes understand, written with one dash; Qt also takes them
// with two. Each takes its value as the next argument.
constexpr std::array<std::string_view, 16> kQtOptionsWithValue = {
    "-platform",    "-platformpluginpath", "-platformtheme", "-plugin",     "-qwindowgeometry",
    "-qwindowicon", "-qwindowtitle",       "-style",         "-stylesheet", "-session",
    "-display",     "-geometry",           "-title",         "-icon",       "-name",
    "-visual"};
constexpr std::array<std::string_view, 5> kQtFlags = {"-reverse", "-widgetcount", "-nograb",
                                                      "-dograb", "-sync"};
// The only ones Qt also reads in the form -name=value.
constexpr std::array<std::string_view, 3> kQtOptionsWithEquals = {"-style", "-stylesheet",
                                                                  "-qmljsdebugger"};

// "--style" and "-style" alike, as Qt reads them.
std::string_view QtName(std::string_view argument) {
    if (argument.substr(0, 2) == "--") {
        argument.remove_prefix(1);
    }
    return argument;
}

template <std::size_t N>
bool Contains(const std::array<std::string_view, N>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

const char* const kHelp =
    "Usage: halvory [Qt options]\n"
    "Plays out one battle of a card-driven wargame beside the table: it deals both hands,\n"
    "lets you play the attacker's cards, plays the defender by fixed rules and rolls for the\n"
    "losses. Everything happens in its window; see Play > Help there.\n"
    "\n"
    "Options:\n"
    "  -h, --help       show this help and exit\n"
    "  -v, --version    show the version and exit\n"
    "\n"
    "Qt's own options, such as -platform NAME and -style NAME, are passed on to Qt.\n";

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    bool platformGiven = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "-h" || argument == "--help") {
            return {CommandLine::Action::Help, kHelp};
        }
        if (argument == "-v" || argument == "--version") {
            return {CommandLine::Action::Version, "halvory " HALVORY_VERSION "\n"};
        }
        const std::string_view name = QtName(argument);
        if (Contains(kQtFlags, name)) {
            continue;
        }
        if (Contains(kQtOptionsWithValue, name)) {
            if (i + 1 == arguments.size()) {
                return {CommandLine::Action::Refuse,
                        "halvory: option '" + argument + "' needs a value"};
            }
            platformGiven = platformGiven || name == "-platform";
            ++i;
            continue;
        }
        const std::size_t equals = name.find('=');
        if (equals != std::string_view::npos) {
            const std::string_view option = name.substr(0, equals);
            if (Contains(kQtOptionsWithEquals, option)) {
                continue;
            }
            // Qt would pass "-platform=offscreen" by unread and then fail to find a display.
            if (Contains(kQtOptionsWithValue, option)) {
                return {CommandLine::Action::Refuse, "halvory: write '" + std::string(option) +
                                                         " " +
                                                         std::string(name.substr(equals + 1)) +
                                                         "' instead of '" + argument + "'"};
            }
        }
        return {CommandLine::Action::Refuse,
                "halvory: unknown argument '" + argument + "'; try 'halvory --help'"};
    }
    CommandLine run;
    run.platformGiven = platformGiven;
    return run;
}
