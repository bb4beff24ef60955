// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/main/command_line.h"

#include <gtest/gtest.h>

namespace {

using Action = CommandLine::Action;

// The parser gets the arguments without the program's name. An unknown one such as --frobnicate
// still yields Run here, since refusing is left to takeLeftovers. In "-style fusion --version" the
// option and its value do not hide the --version after them.
TEST(ParseCommandLine, AnswersHelpAndVersionAndSeesWhereTheWindowsGo) {
    const struct {
        QStringList arguments;
        Action action;
        // True only when the option comes with its value as a separate argument: "-platform
        // offscreen" counts, a lone "-platform" does not.
        bool placeGiven;
    } cases[] = {
        {{}, Action::Run, false},
        {{"--help"}, Action::Help, false},
        {{"-h"}, Action::Help, false},
        {{"--version"}, Action::Version, false},
        {{"-v"}, Action::Version, false},
        {{"-style", "fusion", "--version"}, Action::Version, false},
        {{"-platform", "offscreen", "--help"}, Action::Help, true},
        {{"-platform", "offscreen"}, Action::Run, true},
        {{"--platform", "offscreen"}, Action::Run, true},
        {{"-display", ":1", "-geometry", "600x600"}, Action::Run, true},
        // Forms Qt does not read name no place: Qt leaves them, and they are refused then.
        {{"-platform=offscreen"}, Action::Run, false},
        {{"--platform=offscreen"}, Action::Run, false},
        {{"-platform"}, Action::Run, false},
        {{"-style", "fusion"}, Action::Run, false},
        {{"--frobnicate"}, Action::Run, false},
    };
    for (const auto& c : cases) {
        const CommandLine line = parseCommandLine(c.arguments);
        // Joined so that a failure names the arguments of its case; the empty list prints as
        // nothing.
        const std::string shown = c.arguments.join(' ').toStdString();
        EXPECT_EQ(line.action, c.action) << shown;
        EXPECT_EQ(line.placeGiven, c.placeGiven) << shown;
    }
    EXPECT_EQ(parseCommandLine({"--version"}).text, "halvory 1.1.0\n");
    // Searching backwards from position 0 can match only at the very start, so this checks the
    // opening line and leaves the rest of the help free to change.
    EXPECT_EQ(parseCommandLine({"-h"}).text.rfind("Usage: halvory [Qt options] [FILE]\n", 0), 0u);
}

// The list judged starts with the program's name and "-platform offscreen", then keeps the other
// arguments in order. From "-name n -nograb -dograb x" only "x" stays: -name goes with its value,
// while -nograb and -dograb go alone and must not swallow what follows.
TEST(ForJudging, LeavesOutThePlatformAndWhatOnlyTheXPlatformTakes) {
    const struct {
        QStringList arguments;
        QStringList judged;
    } cases[] = {
        {{}, {"h", "-platform", "offscreen"}},
        {{"--bogus"}, {"h", "-platform", "offscreen", "--bogus"}},
        {{"-platform", "xcb", "-style", "fusion"},
         {"h", "-platform", "offscreen", "-style", "fusion"}},
        {{"--display", ":9", "-name", "n", "-visual", "33", "-nograb", "-dograb", "x"},
         {"h", "-platform", "offscreen", "x"}},
        // Without its value Qt leaves it, and so the judge sees it.
        {{"-style", "fusion", "-display"},
         {"h", "-platform", "offscreen", "-style", "fusion", "-display"}},
        {{"-platform=xcb"}, {"h", "-platform", "offscreen", "-platform=xcb"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(forJudging(QStringLiteral("h"), c.arguments), c.judged)
            << c.arguments.join(' ').toStdString();
    }
    // The display's value is kept by the parser even though forJudging drops the pair.
    EXPECT_EQ(parseCommandLine({"-display", ":7"}).display, ":7");
    EXPECT_EQ(parseCommandLine({"-style", "fusion"}).display, "");
}

// A refusal ends the taking: after "--frobnicate" the "x" does not become the battle file. A file
// taken before the refusal stays, as first.halvory does.
TEST(TakeLeftovers, TakesOneBattleFileAndRefusesTheFirstOtherArgumentInOneLine) {
    const struct {
        QStringList left;
        std::optional<QString> file;
        std::optional<std::string> refusal;
    } cases[] = {
        {{"halvory"}, std::nullopt, std::nullopt},
        {{"halvory", "--frobnicate", "x"},
         std::nullopt,
         "halvory: unknown argument '--frobnicate'; try 'halvory --help'"},
        {{"halvory", "-platform=offscreen"},
         std::nullopt,
         "halvory: unknown argument '-platform=offscreen'; try 'halvory --help'"},
        // One battle file is taken, not two.
        {{"halvory", "first.halvory"}, "first.halvory", std::nullopt},
        {{"halvory", "first.halvory", "second.halvory"},
         "first.halvory",
         "halvory: one battle file at a time; 'second.halvory' is a second one"},
        {{"halvory", "first.halvory", "--frobnicate"},
         "first.halvory",
         "halvory: unknown argument '--frobnicate'; try 'halvory --help'"},
    };
    for (const auto& c : cases) {
        // A fresh command for each case, so no file or refusal carries over. The parser wants the
        // arguments alone, hence mid(1), while takeLeftovers gets the list with the program's name
        // in front.
        CommandLine command = parseCommandLine(c.left.mid(1));
        takeLeftovers(c.left, command);
        EXPECT_EQ(command.battleFile, c.file) << c.left.join(' ').toStdString();
        EXPECT_EQ(command.refusal, c.refusal) << c.left.join(' ').toStdString();
    }
}

}  // namespace
