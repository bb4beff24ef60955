// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/main/command_line.h"

#include <QCommandLineParser>

namespace {

// Turns the program's arguments into a CommandLine in two steps, one before the toolkit starts and
// one after, and builds a separate argument list for a start that needs no display.
// parseCommandLine settles help, version and where the windows go; takeLeftovers then fills the
// same value from what the toolkit left, with a battle file, a refusal or both. forJudging shares
// no state with them and only rewrites a list. Mind the program's name: parseCommandLine expects a
// list without it, while takeLeftovers skips the first entry as being it.
const char* const kHelp =
    "Usage: halvory [Qt options] [FILE]\n"
    "       halvory --plan ATTACKER-CARDS ATTACKER-TACTICAL DEFENDER-CARDS DEFENDER-TACTICAL\n"
    "                      [--morvane none|attacker|defender] [--json]\n"
    "       halvory --chart ATTACKER-TACTICAL DEFENDER-TACTICAL\n"
    "                       [--morvane none|attacker|defender] [--csv|--json]\n"
    "Plays out one battle of a card-driven wargame beside the table: it deals both hands,\n"
    "lets you play the attacker's cards, plays the defender by fixed rules and rolls for the\n"
    "losses. Everything happens in its window; see Play > Help there. FILE, a battle saved\n"
    "with Play > Save Battle, is opened at start.\n"
    "\n"
    "--plan prints what a battle is worth before the deal, with no window: the attacker's\n"
    "chance of winning with its 95% interval, both sides' expected losses in combat units and\n"
    "how often each loss comes. Cards are 1 to 16, the attacker's tactical rating 1 to 3, the\n"
    "defender's 0 to 3. --chart prints the attacker's chance for every attacker count against\n"
    "every defender count at the two ratings.\n"
    "\n"
    "Options:\n"
    "  -h, --help       show this help and exit\n"
    "  -v, --version    show the version and exit\n"
    "  --morvane PLACE  with --plan or --chart: none (the default), attacker or defender\n"
    "  --json           with --plan or --chart: one JSON object\n"
    "  --csv            with --chart: comma-separated values, chances as fractions\n"
    "\n"
    "Every option of the Qt toolkit, such as -platform NAME, -style NAME or -display DISPLAY,\n"
    "is accepted as Qt accepts it; see halvory(6).\n";

}  // namespace

CommandLine parseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    // "-platform" is one option, as Qt reads it, not eight letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    // Both are declared with a value, so the parser takes the word after them as that value and
    // not as an option of its own. The values themselves are read by the loop below.
    const QCommandLineOption platform(QStringLiteral("platform"), {}, QStringLiteral("name"));
    const QCommandLineOption display(QStringLiteral("display"), {}, QStringLiteral("display"));
    parser.addOptions({help, version, platform, display});
    // Qt's other options are unknown here and left for Qt: the errors they raise are not ours.
    (void)parser.parse(QStringList{QStringLiteral("halvory")} + arguments);

    CommandLine command;
    // Help is tested first, so it wins when both are given.
    if (parser.isSet(help)) {
        command.action = CommandLine::Action::Help;
        command.text = kHelp;
    } else if (parser.isSet(version)) {
        command.action = CommandLine::Action::Version;
        command.text = "halvory " HALVORY_VERSION "\n";
    }
    // Only the form Qt reads itself: "-platform NAME", not "-platform=NAME".
    for (qsizetype i = 0; i + 1 < arguments.size(); ++i) {
        // Two dashes are cut to one, so "--platform" and "-platform" compare alike.
        const QString name =
            arguments[i].startsWith(QStringLiteral("--")) ? arguments[i].mid(1) : arguments[i];
        if (name == QStringLiteral("-platform") || name == QStringLiteral("-display")) {
            command.placeGiven = true;
        }
        if (name == QStringLiteral("-display")) {
            // The loop stops one short of the end, so this index exists. A later -display
            // overwrites an earlier one.
            command.display = arguments[i + 1];
        }
    }
    return command;
}

QStringList forJudging(const QString& program, const QStringList& arguments) {
    QStringList judged{program, QStringLiteral("-platform"), QStringLiteral("offscreen")};
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        // Taken as Qt and its X platform take them: with one dash or two, the value after it.
        const QString name =
            arguments[i].startsWith(QStringLiteral("--")) ? arguments[i].mid(1) : arguments[i];
        // As the last word, such an option has no value to drop and is kept as it was given.
        const bool hasValue = i + 1 < arguments.size();
        if (hasValue &&
            (name == QStringLiteral("-platform") || name == QStringLiteral("-display") ||
             name == QStringLiteral("-name") || name == QStringLiteral("-visual"))) {
            // Steps onto the value, and the loop's own step then passes it: "-platform xcb
            // a.halvory" adds only "a.halvory" after the offscreen pair.
            ++i;
        } else if (name != QStringLiteral("-nograb") && name != QStringLiteral("-dograb")) {
            judged << arguments[i];
        }
    }
    return judged;
}

namespace {

// A lone "-" counts as an option too, so it is refused and not opened as a file.
bool isOption(const QString& argument) {
    return argument.startsWith(QLatin1Char('-'));
}

}  // namespace

void takeLeftovers(const QStringList& arguments, CommandLine& command) {
    // The first refusal ends the loop, so the message names the earliest argument at fault. With
    // "halvory a.halvory b.halvory", battleFile is "a.halvory" and the refusal names "b.halvory";
    // battleFile stays set, so look at the refusal first.
    for (qsizetype i = 1; i < arguments.size() && !command.refusal; ++i) {
        const QString& argument = arguments[i];
        if (!isOption(argument) && !command.battleFile) {
            command.battleFile = argument;
        } else if (!isOption(argument)) {
            command.refusal = "halvory: one battle file at a time; '" + argument.toStdString() +
                              "' is a second one";
        } else {
            command.refusal =
                "halvory: unknown argument '" + argument.toStdString() + "'; try 'halvory --help'";
        }
    }
}
