// SPDX-License-Identifier: GPL-3.0-or-later
// A battle kept in a file: what the file says of the scripted battle, line for line; that
// opening it gives the same board and the same log without a random number; and that a damaged
// or hand-edited file is refused with its line, the board and the log as they were.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>

#include "battle/battle_file.h"
#include "battle/session.h"
#include "battle_fixture.h"
#include "scripted_battle.h"

namespace battle::testing {
namespace {

// CRC-32 as zlib has it, worked out here again so that the file's can be checked against it.
std::string crc(const std::string& text) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (unsigned char byte : text) {
        c ^= byte;
        for (int bit = 0; bit < 8; ++bit) {
            c = (c & 1u) != 0 ? (c >> 1) ^ 0xEDB88320u : c >> 1;
        }
    }
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08x", ~c);
    return hex;
}

std::string sealed(const std::string& content) {
    return content + "; crc=" + crc(content);
}

// A line edited by hand and sealed again, as a careful forger would.
std::string resealed(const std::string& line, const std::string& from, const std::string& to) {
    std::string content = line.substr(0, line.rfind("; crc="));
    content.replace(content.find(from), from.size(), to);
    return sealed(content);
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

std::string textOf(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

std::vector<std::string> logLines(const BattleLog& log, std::size_t shown) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < shown && i < log.count(); ++i) {
        lines.emplace_back(log.line(i));
    }
    return lines;
}

// The log as the session shows it: in a replay, up to the step shown.
std::vector<std::string> logLines(const Session& session) {
    return logLines(session.log(), session.logShown());
}

// A session of its own, with dice that fail loudly when drawn unscripted.
struct Table {
    Table() { session.load(); }
    std::unique_ptr<runtime::ScriptedRandom> owned = std::make_unique<runtime::ScriptedRandom>();
    runtime::ScriptedRandom& random = *owned;
    runtime::ScriptedPrompts prompts;
    Session session{prompts, std::move(owned)};
};

class BattleFileTest : public ::testing::Test {
  protected:
    BattleFileTest() {
        // The scripted battle: dealt, played to the end, pursued.
        played.prompts.reply({"2", "1", "3", "2"});  // as kScriptedReplies
        played.random.addPlainShuffle();
        EXPECT_TRUE(played.session.Draw());
        kept();
        for (int face : kScriptedExchangeDice) {
            played.random.addDie(face);
        }
        played.random.addDie(kScriptedPursuitDie);
        EXPECT_TRUE(played.session.choose(0));
        kept();
        played.session.pursue();
        kept();
        written = writeBattleFile(*played.session.battleFile());
    }
    // The board and the log after each step as it was played.
    void kept() {
        boards.push_back(played.session.state());
        logs.push_back(logLines(played.session));
    }
    Table played;
    std::vector<State> boards;
    std::vector<std::vector<std::string>> logs;
    std::string written;
};

TEST_F(BattleFileTest, WritesTheDealAndEveryActionOnASealedLineEach) {
    const std::string deck = "deck; cards=" + builtDeckText();
    const std::vector<std::string> lines = linesOf(written);
    ASSERT_EQ(lines.size(), 6u) << written;
    EXPECT_EQ(lines[0].substr(0, 37), "halvory-battle; version=1.1; program=");
    EXPECT_EQ(lines[0], sealed(lines[0].substr(0, lines[0].rfind("; crc="))));
    EXPECT_EQ(lines[1], sealed("carried; attack=; defender=; deciding=; matched=0; "
                               "attackerHand=hidden; defenderHand=hidden; decided=0; "
                               "winner=attacker; casualties=closed; shows=0; pursued=0; roll=0; "
                               "loserLoss=0; winnerLoss=0"));
    EXPECT_EQ(lines[2],
              "deal; attacker=2; attackerTactical=1; defender=3; defenderTactical=2; crc=370d5c9f");
    EXPECT_EQ(lines[3], sealed(deck));
    EXPECT_EQ(lines[4],
              "play; card=Frontal Assault; faces=2, 1, 1, 3; defender=Frontal Assault, Frontal "
              "Assault, Frontal Assault; crc=ec9bce73");
    EXPECT_EQ(lines[5], "pursue; roll=5; crc=73de6838");
}

TEST_F(BattleFileTest, OpeningGivesTheSameBoardAndTheSameLogLineForLineWithoutARandomNumber) {
    const ReadBattle read = readBattleFile(written);
    ASSERT_TRUE(read.file) << read.error.text();
    Table opened;  // no number scripted: any draw would throw
    const auto fault = opened.session.open(*read.file);
    ASSERT_FALSE(fault) << fault->text();
    // The first step shows the deal; each step after it the board and the log as they were.
    ASSERT_TRUE(opened.session.replaying());
    ASSERT_EQ(opened.session.replaySteps(), 3u);
    EXPECT_EQ(opened.session.replayStep(), 0u);
    for (std::size_t step : {0u, 2u, 1u, 0u, 2u}) {
        opened.session.replayTo(step);
        EXPECT_EQ(opened.session.replayStep(), step);
        EXPECT_EQ(opened.session.state(), boards[step]) << step;
        EXPECT_EQ(logLines(opened.session), logs[step]) << step;
    }
    opened.session.replayTo(99);
    EXPECT_EQ(opened.session.replayStep(), 2u);
    EXPECT_EQ(opened.random.drawn(), 0u);
    EXPECT_EQ(opened.session.state(), played.session.state());
    EXPECT_EQ(logLines(opened.session), kScriptedLog);
    EXPECT_EQ(logLines(opened.session), logLines(played.session));
    // What it keeps of the battle writes the same file again.
    EXPECT_EQ(writeBattleFile(*opened.session.battleFile()), written);
    // And the odds know the battle as they knew it where it was played.
    EXPECT_EQ(opened.session.situation().history.size(), 1u);
    EXPECT_EQ(opened.session.situation().history[0].seen,
              played.session.situation().history[0].seen);
}

// A click on a line of the log goes to the step that wrote it.
TEST_F(BattleFileTest, EachLineOfTheReplayedBattleBelongsToTheStepThatWroteIt) {
    Table opened;
    ASSERT_FALSE(opened.session.open(*readBattleFile(written).file));
    EXPECT_EQ(opened.session.stepOfLine(0), 0u);   // "Battle 1"
    EXPECT_EQ(opened.session.stepOfLine(3), 0u);   // the attacker's hand
    EXPECT_EQ(opened.session.stepOfLine(4), 1u);   // Morvane, told as the first card goes down
    EXPECT_EQ(opened.session.stepOfLine(17), 1u);  // the defender's hand, once decided
    EXPECT_EQ(opened.session.stepOfLine(18), 2u);  // the pursuit
    EXPECT_EQ(opened.session.stepOfLine(19), std::nullopt);
}

// From the step a replay shows, the battle goes on live, with new dice, and the replay ends.
TEST_F(BattleFileTest, PlayingOnFromAStepDrawsNewDice) {
    Table opened;
    ASSERT_FALSE(opened.session.open(*readBattleFile(written).file));
    opened.session.replayTo(1);
    opened.random.addDie(2);
    opened.session.pursue();  // a handler of the user's: the replay ends at step 1 first
    EXPECT_FALSE(opened.session.replaying());
    EXPECT_EQ(opened.random.drawn(), 1u);
    std::vector<std::string> expected = logs[1];
    expected.emplace_back("Played on from step 2, with new dice");
    expected.emplace_back(
        "Pursue: roll 2, Loser Losses 1 Combat Unit, Winner Losses 1 Combat Units");
    EXPECT_EQ(logLines(opened.session), expected);
    EXPECT_EQ(opened.session.battleFile()->moves.size(), 3u);
    EXPECT_EQ(opened.session.battleFile()->moves.back().faces, std::vector<int>{2});
}

TEST_F(BattleFileTest, KeysItDoesNotKnowAreLeftAlone) {
    std::vector<std::string> lines = linesOf(written);
    lines[4] = resealed(lines[4], "; faces=", "; colour=blue; faces=");
    const ReadBattle read = readBattleFile(textOf(lines));
    ASSERT_TRUE(read.file) << read.error.text();
    Table opened;
    EXPECT_FALSE(opened.session.open(*read.file));
    opened.session.replayTo(2);
    EXPECT_EQ(opened.session.state(), played.session.state());
}

// Each damaged or hand-edited file is refused with its line, and what was on the board and in
// the log stays.
TEST_F(BattleFileTest, DamagedAndHandEditedFilesAreRefusedWithTheirLine) {
    using Lines = std::vector<std::string>;
    const struct {
        const char* what;
        std::function<void(Lines&)> edit;
        std::string refusal;
    } cases[] = {
        {"a face changed", [](Lines& l) { l[4] = resealed(l[4], "faces=2,", "faces=4,"); },
         "line 5: the defender then plays Frontal Assault, but with these faces the rules play "
         "no card there"},
        {"a die left out", [](Lines& l) { l[4] = resealed(l[4], ", 3;", ";"); },
         "line 5: the card rolls 4 dice, but the file gives 3"},
        {"a card the attacker never held",
         [](Lines& l) { l[4] = resealed(l[4], "card=Frontal Assault", "card=Probe"); },
         "line 5: the attacker plays Probe, which it does not hold"},
        {"an answer the rules do not play",
         [](Lines& l) { l[4] = resealed(l[4], "defender=Frontal Assault", "defender=Probe"); },
         "line 5: the defender answers Probe, but with these faces the rules play Frontal "
         "Assault"},
        {"a bad checksum", [](Lines& l) { l[4].replace(l[4].find("faces=2"), 7, "faces=5"); },
         "line 5: the checksum does not match: the line was changed or damaged"},
        {"an unknown major version",
         [](Lines& l) { l[0] = resealed(l[0], "version=1.1", "version=2.0"); },
         "line 1: a battle file of version \"2.0\", which this program cannot read: it reads "
         "versions 1.0 and 1.1"},
        {"an empty file", [](Lines& l) { l.clear(); }, "the file is empty"},
        {"binary garbage",
         [](Lines& l) {
             l = {
                 std::string("\x7f"
                             "ELF\x02\x01\x01\0\0\x03",
                             10)};
         },
         "line 1: this is not a Halvory battle file"},
        {"an eighth Bombard in the deck",
         [](Lines& l) { l[3] = resealed(l[3], "cards=Frontal Assault", "cards=Bombard"); },
         "line 4: the deck holds Bombard 8 times; the battle deck has it 7 times"},
        {"a die showing 7", [](Lines& l) { l[4] = resealed(l[4], "faces=2,", "faces=7,"); },
         "line 5: a die shows 1 to 6, not \"7\""},
        {"a hand beyond the deal's range",
         [](Lines& l) { l[2] = resealed(l[2], "attacker=2", "attacker=17"); },
         "line 3: the attacker's hand is 1 to 16, not 17"},
        {"a pursuit with no Casualties window", [](Lines& l) { l.erase(l.begin() + 4); },
         "line 5: Pursue, but no Casualties window is open"},
        {"a card played after the battle is lost", [](Lines& l) { l.push_back(l[4]); },
         "line 7: the attacker plays Frontal Assault, but its list is closed: the battle is lost"},
        {"a line cut short", [](Lines& l) { l[5] = l[5].substr(0, 10); },
         "line 6: the line has no checksum"},
    };
    for (const auto& c : cases) {
        Lines lines = linesOf(written);
        c.edit(lines);
        Table table;
        const State before = table.session.state();
        const std::size_t logged = table.session.log().count();
        const ReadBattle read = readBattleFile(textOf(lines));
        std::string refusal = read.error.text();
        if (read.file) {
            const auto fault = table.session.open(*read.file);
            refusal = fault ? fault->text() : "opened";
        }
        EXPECT_EQ(refusal, c.refusal) << c.what;
        EXPECT_EQ(table.session.state(), before) << c.what;
        EXPECT_EQ(table.session.log().count(), logged) << c.what;
        EXPECT_FALSE(table.session.battleFile()) << c.what;
    }
}

}  // namespace
}  // namespace battle::testing

namespace battle::testing {
namespace {

// A session that keeps its journal, and what stood after each of its steps.
struct Journaled : Table {
    Journaled() {
        text = journalHeader("test");
        session.journalTo([this](const std::string& lines, bool) { text += lines; });
    }
    void step() {
        states.push_back(session.state());
        logs.push_back(logLines(session));
        ends.push_back(text.size());
    }
    std::string text;
    std::vector<State> states;
    std::vector<std::vector<std::string>> logs;
    std::vector<std::size_t> ends;
};

// An evening: the scripted battle played, pursued and put away, the defender's hand shown, a
// Clear, a Draw cancelled at its second question, a battle opened and stepped through, then
// played on from its deal, and the defender's hand hidden again.
void evening(Journaled& j) {
    j.prompts.reply({"2", "1", "3", "2"});
    j.random.addPlainShuffle();
    j.session.Draw();
    j.step();
    for (int face : kScriptedExchangeDice) {
        j.random.addDie(face);
    }
    j.session.choose(0);
    j.step();
    j.random.addDie(kScriptedPursuitDie);
    j.session.pursue();
    j.step();
    j.session.casualtiesClosed();
    j.step();
    j.session.viewDefender();
    j.step();
    const BattleFile kept = *j.session.battleFile();
    j.session.Clear();
    j.step();
    j.prompts.reply({"30", "x"});
    j.session.Draw();
    j.step();
    j.session.open(kept);
    j.step();
    j.session.replayTo(2);
    j.step();
    j.session.replayTo(0);
    j.step();
    for (int face : {6, 6}) {
        j.random.addDie(face);
    }
    j.session.choose(0);  // plays on from the deal, with new dice
    j.step();
    j.session.hideDefender();  // one record, the last
    j.step();
}

TEST(Journal, ResumesTheWholeEveningBoardAndLogAsTheyStood) {
    Journaled played;
    evening(played);
    const ReadJournal read = readJournal(played.text);
    ASSERT_FALSE(read.error) << read.error->text();
    EXPECT_FALSE(read.torn);
    EXPECT_EQ(summarize(read).battles, 2);
    Table resumed;
    const auto fault = resumed.session.resume(read.entries);
    ASSERT_FALSE(fault) << fault->text();
    EXPECT_EQ(resumed.random.drawn(), 0u);
    EXPECT_EQ(resumed.session.state(), played.session.state());
    EXPECT_EQ(logLines(resumed.session), logLines(played.session));
    EXPECT_EQ(resumed.session.replaying(), played.session.replaying());
    EXPECT_EQ(writeBattleFile(*resumed.session.battleFile()),
              writeBattleFile(*played.session.battleFile()));
}

// A power cut in the middle of a record: the journal cut at every byte of its last record
// resumes up to the record before it, and never fails.
TEST(Journal, CutAtEveryByteOfItsLastRecordResumesToTheRecordBefore) {
    Journaled played;
    evening(played);
    ASSERT_GE(played.ends.size(), 2u);
    const std::size_t last = played.ends.size() - 1;
    for (std::size_t cut = played.ends[last - 1] + 1; cut < played.ends[last]; ++cut) {
        const ReadJournal read = readJournal(std::string_view(played.text).substr(0, cut));
        ASSERT_FALSE(read.error) << cut << ": " << read.error->text();
        Table resumed;
        ASSERT_FALSE(resumed.session.resume(read.entries)) << cut;
        const bool whole = cut == played.ends[last] - 1;  // all but the line feed
        EXPECT_EQ(read.torn, !whole) << cut;
        EXPECT_EQ(resumed.session.state(), played.states[whole ? last : last - 1]) << cut;
        EXPECT_EQ(logLines(resumed.session), played.logs[whole ? last : last - 1]) << cut;
    }
    // And a journal damaged before its end cannot be read: it is offered, never played.
    std::string damaged = played.text;
    damaged[played.ends[1] + 3] ^= 1;
    const ReadJournal read = readJournal(damaged);
    ASSERT_TRUE(read.error);
    EXPECT_EQ(read.error->text(),
              "line 7: the checksum does not match: the line was changed or damaged");
}

}  // namespace
}  // namespace battle::testing
