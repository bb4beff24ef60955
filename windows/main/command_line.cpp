#include "windows/main/command_line.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

// The options QApplication itself understands, written with one dash; it also takes two.
constexpr std::array<std::string_view, 11> kQtOptionsWithValue = {
    "-platform",    "-platformpluginpath", "-platformtheme", "-plugin",     "-qwindowgeometry",
    "-qwindowicon", "-qwindowtitle",       "-style",         "-stylesheet", "-session",
    "-display"};
constexpr std::array<std::string_view, 5> kQtFlags = {"-reverse", "-widgetcount", "-nograb",
                                                      "-dograb", "-sync"};

// "--style" and "-style" alike; "-style=fusion" carries its value.
std::string_view QtName(std::string_view argument) {
    if (argument.substr(0, 2) == "--") {
        argument.remove_prefix(1);
    }
    return argument.substr(0, argument.find('='));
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
            platformGiven = platformGiven || name == "-platform";
            if (argument.find('=') == std::string::npos) {
                if (i + 1 == arguments.size()) {
                    return {CommandLine::Action::Refuse,
                            "halvory: option '" + argument + "' needs a value"};
                }
                ++i;
            }
            continue;
        }
        return {CommandLine::Action::Refuse,
                "halvory: unknown argument '" + argument + "'; try 'halvory --help'"};
    }
    CommandLine run;
    run.platformGiven = platformGiven;
    return run;
}
