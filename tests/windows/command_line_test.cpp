// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/main/command_line.h"

#include <gtest/gtest.h>

namespace {

using Action = CommandLine::Action;

TEST(ParseCommandLine, KnowsItsOwnOptionsAndPassesQtsOn) {
    const struct {
        std::vector<std::string> arguments;
        Action action;
        bool platformGiven;
    } cases[] = {
        {{}, Action::Run, false},
        {{"--help"}, Action::Help, false},
        {{"-h"}, Action::Help, false},
        {{"--version"}, Action::Version, false},
        {{"-v"}, Action::Version, false},
        {{"-style", "fusion"}, Action::Run, false},
        {{"--style=fusion", "-reverse"}, Action::Run, false},
        {{"-platform", "offscreen"}, Action::Run, true},
        {{"-platform", "offscreen", "--version"}, Action::Version, false},
        {{"--frobnicate"}, Action::Refuse, false},
        {{"battle.txt"}, Action::Refuse, false},
        {{"-style"}, Action::Refuse, false},
        {{"-style", "fusion", "extra"}, Action::Refuse, false},
        {{"-platform=offscreen"}, Action::Refuse, false},
        {{"--platform=offscreen"}, Action::Refuse, false},
        {{"--platform", "offscreen"}, Action::Run, true},
        {{"-stylesheet=look.qss"}, Action::Run, false},
        {{"-qmljsdebugger=port:1234"}, Action::Run, false},
        {{"-display", ":1", "-geometry", "600x600"}, Action::Run, false},
        {{"-display=:1"}, Action::Refuse, false},
        {{"--version=2"}, Action::Refuse, false},
    };
    for (const auto& c : cases) {
        const CommandLine line = ParseCommandLine(c.arguments);
        const std::string shown = c.arguments.empty() ? "(none)" : c.arguments.front();
        EXPECT_EQ(line.action, c.action) << shown;
        EXPECT_EQ(line.platformGiven, c.platformGiven) << shown;
    }
}

TEST(ParseCommandLine, SaysWhatItRefusesInOneLine) {
    EXPECT_EQ(ParseCommandLine({"--frobnicate"}).text,
              "halvory: unknown argument '--frobnicate'; try 'halvory --help'");
    EXPECT_EQ(ParseCommandLine({"-platform"}).text, "halvory: option '-platform' needs a value");
    EXPECT_EQ(ParseCommandLine({"--version"}).text, "halvory 1.0.0\n");
    EXPECT_EQ(ParseCommandLine({"-platform=offscreen"}).text,
              "halvory: write '-platform offscreen' instead of '-platform=offscreen'");
    EXPECT_EQ(ParseCommandLine({"--platform=offscreen"}).text,
              "halvory: write '-platform offscreen' instead of '--platform=offscreen'");
}

}  // namespace
