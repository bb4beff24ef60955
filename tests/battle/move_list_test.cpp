// SPDX-License-Identifier: GPL-3.0-or-later
// The session's one list of moves: the journal it writes, line for line; files kept from this
// version that must still open and resume; a save in the middle of a replay; a kill at each of
// Draw's questions; the versions and keys the reader takes; and a battle dealt with the last
// one's Casualties window still open.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>

#include "battle/battle_file.h"
#include "battle/captions.h"
#include "battle/casualties.h"
#include "battle/journal.h"
#include "battle/sealed_lines.h"
#include "battle/session.h"
#include "battle_fixture.h"
#include "scripted_battle.h"
#include "session_table.h"

namespace battle::testing {
namespace {

std::string sealed(const std::string& content) {
    return sealed_lines::sealed(content);
}

std::vector<std::string> shownLog(const Session& session) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < session.logShown(); ++i) {
        lines.emplace_back(session.log().line(i));
    }
    return lines;
}

const std::string kFreshStart =
    "attackerHand=hidden; defenderHand=hidden; decided=0; winner=attacker; casualties=closed; "
    "shows=0; pursued=0; roll=0; loserLoss=0; winnerLoss=0";

// The journal of an evening's actions, line for line: a Draw is a Clear, then the deal's three
// lines; a Draw cancelled keeps what its replies stored; a replay's step and the play going on
// from it are lines of their own.
TEST(MoveList, TheJournalIsTheListOfMovesWrittenOutLineForLine) {
    Table table;
    table.playScripted();
    table.prompts.reply({"5", "x"});  // a Draw over the open Casualties window, then Cancel
    EXPECT_FALSE(table.session.Draw());
    table.session.casualtiesClosed();
    table.session.viewDefender();
    table.session.replayTo(1);
    table.session.playOn();
    table.session.chooseLeader(Leader::kWithDefender);  // too late: the first card is down

    const std::string expected =
        sealed("halvory-journal; version=2.0; program=test") + sealed("clear") +
        sealed("carried; attack=; defender=; deciding=; matched=0; " + kFreshStart) +
        sealed("deal; attacker=2; attackerTactical=1; defender=3; defenderTactical=2") +
        sealed("deck; cards=" + builtDeckText()) +
        sealed(
            "play; card=Frontal Assault; faces=2, 1, 1, 3; defender=Frontal Assault, "
            "Frontal Assault, Frontal Assault") +
        sealed("pursue; roll=5") + sealed("clear") +
        sealed("cancelled; attacker=5; attackerTactical=1; defender=3; defenderTactical=2") +
        sealed("close") + sealed("view") + sealed("replay; step=1") + sealed("playon");
    EXPECT_EQ(table.journal, expected);
    // Play went on from the card: the Clear, the cancelled Draw, the Close and View are gone.
    EXPECT_EQ(table.session.battleFile()->moves.size(), 2u);
    EXPECT_TRUE(table.session.state().fmCasualty.loaded);
    EXPECT_FALSE(table.session.state().fmCasualty.pursued);
    std::vector<std::string> log(kScriptedLog.begin(), kScriptedLog.end() - 1);
    log.emplace_back("Played on from step 2, with new dice");
    EXPECT_EQ(shownLog(table.session), log);
}

// Each step of a replay says what it was.
TEST(MoveList, EachStepSaysWhatItWas) {
    Table table(false);
    table.prompts.reply({"2", "1", "3", "2"});
    table.random.addPlainShuffle();
    ASSERT_TRUE(table.session.Draw());
    table.session.chooseLeader(Leader::kWithDefender);
    table.session.viewDefender();
    for (int face : kScriptedExchangeDice) {
        table.random.addDie(face);
    }
    ASSERT_TRUE(table.session.choose(0));
    table.session.hideDefender();
    table.random.addDie(kScriptedPursuitDie);
    table.session.pursue();
    table.session.casualtiesClosed();
    const std::vector<std::string> expected = {
        "the deal",
        "Morvane with the defender",
        "the defender's hand shown",
        "round 1, the attacker plays Frontal Assault",
        "the defender's hand hidden",
        "Pursue, roll 5",
        "the Casualties window closed",
    };
    ASSERT_EQ(table.session.replaySteps(), expected.size());
    for (std::size_t step = 0; step < expected.size(); ++step) {
        EXPECT_EQ(table.session.stepWords(step), expected[step]) << step;
    }
    EXPECT_EQ(table.session.stepWords(expected.size()), "");
}

// Files written by this version, kept in the tests' data: a later change of grammar must not
// break them unseen.
std::string kept(const std::string& name) {
    std::ifstream in(std::string(HALVORY_TEST_DATA) + "/battle/data/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The second battle of the kept evening: dealt while the first one's Casualties window was
// open, Flank Left lost against the defender's Frontal Assault, the window closed.
const std::vector<std::string> kKeptBattle = {
    "Battle 1",
    "Dealt: attacker 2 cards, defender 2 cards",
    "Tactical ratings: attacker 1, defender 0",
    "Attacker's hand: Frontal Assault, Frontal Assault",
    "Morvane stands with the attacker.",
    "Round 1: the attacker plays Frontal Assault",
    "Round 1: the defender answers with Frontal Assault",
    "Initiative roll 4 against Defender Tactical 0: the defender stops",
    "Roll 6 against Attacker Tactical 1: the exchange ends",
};

TEST(MoveList, ABattleFileKeptFromThisVersionOpensToItsPinnedBoardAndLog) {
    const ReadBattle read = readBattleFile(kept("window-left-open.halvory"));
    ASSERT_TRUE(read.file) << read.error.text();
    Table table(false);
    const auto fault = table.session.open(*read.file);
    ASSERT_FALSE(fault) << fault->text();
    // The deal kept the last battle's Casualties window, pursued; the last step closed it.
    EXPECT_TRUE(table.session.state().fmCasualty.loaded);
    EXPECT_EQ(casualties::lblLose(table.session.state().fmCasualty), "Loser Losses 2 Combat Units");
    table.session.replayTo(99);
    ASSERT_EQ(table.session.replaySteps(), 4u);
    const State& b = table.session.state();
    EXPECT_FALSE(b.fmCasualty.loaded);
    EXPECT_EQ(commentaryText(b.lblCard), "Round   1 Card Frontal Assault matched play again");
    EXPECT_EQ(items(b.cmbAttacker), (Cards{kFrontalAssault}));
    EXPECT_EQ(items(b.cmbDefender), (Cards{kFrontalAssault}));
    EXPECT_EQ(shownLog(table.session), kKeptBattle);
}

TEST(MoveList, AJournalKeptFromThisVersionResumesToItsPinnedBoardAndLog) {
    const ReadJournal read = readJournal(kept("evening.journal"));
    ASSERT_FALSE(read.error) << read.error->text();
    const JournalSummary summary = summarize(read);
    EXPECT_EQ(summary.battles, 2);
    EXPECT_TRUE(summary.lastInProgress);
    Table table(false);
    const auto fault = table.session.resume(read.entries);
    ASSERT_FALSE(fault) << fault->text();
    EXPECT_EQ(table.random.drawn(), 0u);
    std::vector<std::string> log(kScriptedLog.begin(), kScriptedLog.end());
    log.emplace_back("The board was cleared.");
    log.insert(log.end(), kKeptBattle.begin(), kKeptBattle.end());
    log[kScriptedLog.size() + 1] = "Battle 2";
    EXPECT_EQ(shownLog(table.session), log);
    EXPECT_FALSE(table.session.replaying());
    EXPECT_FALSE(table.session.state().fmCasualty.loaded);
}

// Wherever the replay stands, a save keeps the whole battle.
TEST(MoveList, SavingAtEveryStepOfAReplayKeepsTheWholeBattle) {
    Table table;
    table.playScripted();
    table.session.casualtiesClosed();
    const std::string whole = writeBattleFile(*table.session.battleFile());
    for (std::size_t step = 0; step < 4; ++step) {
        table.session.replayTo(step);
        ASSERT_EQ(table.session.replayStep(), step);
        EXPECT_EQ(writeBattleFile(*table.session.battleFile()), whole) << step;
    }
}

// Prompts that answer the scripted battle's replies and, once armed, keep the journal and the
// board as they stood when one of Draw's questions opened, then cancel: what a kill there
// leaves.
class KilledAt : public runtime::Prompts {
  public:
    explicit KilledAt(int question) : question_(question) {}
    std::string InputBox(std::string_view, std::string_view, std::string_view) override {
        const int asked = asked_++ % 4;
        if (armed && asked + 1 == question_) {
            journal = *written;
            board = session->state();
            log = shownLog(*session);
            return "";
        }
        return kScriptedReplies[static_cast<std::size_t>(asked)];
    }
    int MsgBox(std::string_view, int, std::string_view) override { return runtime::vbNo; }

    bool armed = false;
    const Session* session = nullptr;
    const std::string* written = nullptr;
    std::string journal;
    State board;
    std::vector<std::string> log;

  private:
    const int question_;
    int asked_ = 0;
};

TEST(MoveList, AKillAtEachOfDrawsQuestionsResumesToTheBoardBehindIt) {
    for (int question = 1; question <= 4; ++question) {
        auto owned = std::make_unique<runtime::ScriptedRandom>();
        runtime::ScriptedRandom& random = *owned;
        KilledAt prompts(question);
        Session session(prompts, std::move(owned));
        session.load();
        std::string journal = journalHeader("test");
        session.journalTo([&journal](const std::string& lines, bool) { journal += lines; });
        prompts.session = &session;
        prompts.written = &journal;
        random.addPlainShuffle();
        ASSERT_TRUE(session.Draw());
        for (int face : kScriptedExchangeDice) {
            random.addDie(face);
        }
        ASSERT_TRUE(session.choose(0));
        prompts.armed = true;
        EXPECT_FALSE(session.Draw());

        const ReadJournal read = readJournal(prompts.journal);
        ASSERT_FALSE(read.error) << read.error->text();
        Table resumed(false);
        ASSERT_FALSE(resumed.session.resume(read.entries)) << question;
        EXPECT_EQ(resumed.session.state(), prompts.board) << question;
        EXPECT_EQ(shownLog(resumed.session), prompts.log) << question;
        // What stood behind the question: the board cleared, the Casualties window still open.
        EXPECT_EQ(resumed.session.state().cmbAttacker.ListCount(), 0) << question;
        EXPECT_TRUE(resumed.session.state().fmCasualty.loaded) << question;
        EXPECT_EQ(prompts.log.back(), "The board was cleared.") << question;
    }
}

// The versions the reader takes are exactly those its rule states, and no key is given twice.
TEST(MoveList, TheReaderTakesExactlyTheVersionsItStatesAndNoKeyTwice) {
    Table table(false);
    table.playScripted();
    const std::string written = writeBattleFile(*table.session.battleFile());
    const std::string body = written.substr(written.find('\n') + 1);
    const struct {
        std::string header;
        std::string refusal;  // empty where it opens
    } cases[] = {
        {"halvory-battle; version=1.1; program=x", ""},
        {"halvory-battle; version=1.0; program=x", ""},
        {"halvory-battle; version=1.x; program=x",
         "line 1: a battle file of version \"1.x\", which this program cannot read: it reads "
         "versions 1.0 and 1.1"},
        {"halvory-battle; version=01.0; program=x",
         "line 1: a battle file of version \"01.0\", which this program cannot read: it reads "
         "versions 1.0 and 1.1"},
        {"halvory-battle; version=1.0.0; program=x",
         "line 1: a battle file of version \"1.0.0\", which this program cannot read: it reads "
         "versions 1.0 and 1.1"},
        {"halvory-battle; version=1.9; program=x",
         "line 1: a battle file of version \"1.9\", which this program cannot read: it reads "
         "versions 1.0 and 1.1"},
        {"halvory-battle; version=1.1; version=1.0; program=x",
         "line 1: the key \"version\" is given twice"},
        {"halvory-battle; program=x", "line 1: the halvory-battle record gives no version"},
    };
    for (const auto& c : cases) {
        const ReadBattle read = readBattleFile(sealed(c.header) + body);
        EXPECT_EQ(read.error.text(), c.refusal) << c.header;
        EXPECT_EQ(read.file.has_value(), c.refusal.empty()) << c.header;
    }
    // A card's key twice, on a line of the battle.
    std::vector<std::string> lines;
    std::istringstream in(written);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line + "\n");
    }
    ASSERT_EQ(lines.size(), 6u);
    lines[4] = sealed(
        "play; card=Probe; card=Frontal Assault; faces=2, 1, 1, 3; "
        "defender=Frontal Assault, Frontal Assault, Frontal Assault");
    std::string twice;
    for (const std::string& line : lines) {
        twice += line;
    }
    EXPECT_EQ(readBattleFile(twice).error.text(), "line 5: the key \"card\" is given twice");
}

// The battle the rules allow that once could not be saved: dealt with the last battle's
// Casualties window open, which is then closed, or pursued.
TEST(MoveList, ABattleDealtWithTheLastOnesWindowOpenIsSavedAndReopened) {
    for (bool pursue : {false, true}) {
        Table table(false);
        table.playScripted();
        table.prompts.reply({"2", "1", "3", "2"});
        table.random.addPlainShuffle();
        ASSERT_TRUE(table.session.Draw());
        ASSERT_TRUE(table.session.state().fmCasualty.loaded);
        if (pursue) {
            table.random.addDie(3);
            table.session.pursue();
        } else {
            table.session.casualtiesClosed();
        }
        const ReadBattle read = readBattleFile(writeBattleFile(*table.session.battleFile()));
        ASSERT_TRUE(read.file) << read.error.text();
        Table opened(false);
        const auto fault = opened.session.open(*read.file);
        ASSERT_FALSE(fault) << fault->text();
        EXPECT_TRUE(opened.session.state().fmCasualty.loaded);
        opened.session.replayTo(1);
        EXPECT_EQ(opened.session.state().fmCasualty, table.session.state().fmCasualty) << pursue;
        EXPECT_EQ(opened.random.drawn(), 0u);
    }
}

}  // namespace
}  // namespace battle::testing
