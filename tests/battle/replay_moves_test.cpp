// SPDX-License-Identifier: GPL-3.0-or-later
// A replay only moves: View, Hide, Clear and a cancelled Draw at any step of an opened battle
// leave its moves whole; what play on dropped comes back with Undo; the battle's file and what
// a save over it would drop; the journal that brings all of it back; and a journal of the
// earlier spelling, which resumes to the board and log the earlier program showed.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>

#include "battle/battle_file.h"
#include "battle/journal.h"
#include "battle/session.h"
#include "battle_fixture.h"
#include "scripted_battle.h"
#include "session_table.h"

namespace battle::testing {
namespace {

std::string kept(const std::string& name) {
    std::ifstream in(std::string(HALVORY_TEST_DATA) + "/battle/data/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The moves as the file spells them: what a save would write.
std::string spelt(const std::vector<Move>& moves) {
    std::string text;
    for (const Move& move : moves) {
        text += moveLines(move);
    }
    return text;
}

std::vector<Move::Kind> kinds(const BattleFile& file) {
    std::vector<Move::Kind> out;
    for (const Move& move : file.moves) {
        out.push_back(move.kind);
    }
    return out;
}

struct Handler {
    const char* name;
    std::function<void(Table&)> act;
    bool stillReplaying;
};

// At every step of an opened battle, a handler that is no play keeps every move: a save after it
// writes what was opened, and a resumed journal holds the same.
TEST(ReplayOnlyMoves, ViewHideClearAndACancelledDrawKeepEveryMoveAtEveryStep) {
    Table played;
    const BattleFile file = played.playLong();
    ASSERT_EQ(file.moves.size(), 8u);
    const Handler handlers[] = {
        {"View", [](Table& t) { t.session.viewDefender(); }, true},
        {"Hide", [](Table& t) { t.session.hideDefender(); }, true},
        {"Clear", [](Table& t) { t.session.Clear(); }, false},
        {"a cancelled Draw",
         [](Table& t) {
             t.prompts.reply({"x"});
             EXPECT_FALSE(t.session.Draw());
         },
         false},
    };
    for (const Handler& handler : handlers) {
        for (std::size_t step = 0; step < file.moves.size(); ++step) {
            SCOPED_TRACE(std::string(handler.name) + " at step " + std::to_string(step));
            Table table;
            ASSERT_FALSE(table.session.open(file));
            table.session.replayTo(step);
            handler.act(table);
            EXPECT_EQ(table.random.drawn(), 0u);
            EXPECT_EQ(kinds(*table.session.battleFile()), kinds(file));
            EXPECT_EQ(spelt(table.session.battleFile()->moves), spelt(file.moves));
            EXPECT_EQ(table.session.replaying(), handler.stillReplaying);
            EXPECT_FALSE(table.session.changedSinceKept());
            const auto again = table.resumed();
            EXPECT_EQ(spelt(again->session.battleFile()->moves), spelt(file.moves));
            EXPECT_EQ(again->session.replaying(), handler.stillReplaying);
            EXPECT_EQ(again->session.state().lblDefenderHand.Visible,
                      table.session.state().lblDefenderHand.Visible);
            EXPECT_EQ(again->session.log().text(), table.session.log().text());
        }
    }
}

// View and Hide show or hide the hand over the step shown, and it stays so from step to step
// until the replay ends; the Odds read the hand as seen.
TEST(ReplayOnlyMoves, ViewInAReplayShowsTheHandOverEachStepUntilTheReplayEnds) {
    Table played;
    const BattleFile file = played.playLong();
    Table table;
    ASSERT_FALSE(table.session.open(file));
    EXPECT_FALSE(table.session.state().lblDefenderHand.Visible);
    EXPECT_TRUE(table.session.situation().defenderDealt.empty());
    table.session.viewDefender();
    EXPECT_TRUE(table.session.state().lblDefenderHand.Visible);
    EXPECT_EQ(table.session.replayStep(), 0u);
    EXPECT_EQ(table.session.situation().defenderDealt.size(), 3u);
    EXPECT_FALSE(table.session.situation().defenderSeen);
    table.session.replayTo(2);  // the step after Hide: still shown
    EXPECT_TRUE(table.session.state().lblDefenderHand.Visible);
    table.session.hideDefender();
    table.session.replayTo(3);  // the step after View: hidden, as asked
    EXPECT_FALSE(table.session.state().lblDefenderHand.Visible);
    EXPECT_TRUE(table.session.situation().defenderSeen);
    // Play on keeps the hand as it is seen, as a move of its own.
    table.session.viewDefender();
    table.session.replayTo(0);
    table.session.playOn();
    EXPECT_TRUE(table.session.state().lblDefenderHand.Visible);
    EXPECT_EQ(kinds(*table.session.battleFile()),
              (std::vector<Move::Kind>{Move::Kind::kDeal, Move::Kind::kView}));
    const auto again = table.resumed();
    EXPECT_EQ(spelt(again->session.battleFile()->moves), spelt(table.session.battleFile()->moves));
    EXPECT_TRUE(again->session.state().lblDefenderHand.Visible);
}

// What play on dropped comes back, with its log lines, at the step it went on from; what was
// played since goes. A deal or a save ends the undo.
TEST(ReplayOnlyMoves, UndoPlayOnBringsBackTheMovesAndTheLogItDropped) {
    Table played;
    const BattleFile file = played.playLong();
    Table table;
    ASSERT_FALSE(table.session.open(file));
    table.session.replayTo(table.session.replaySteps());
    const std::string wholeLog = table.session.log().text();
    const std::uint64_t serial = table.session.battleSerial();
    table.session.keptIn("/home/player/evening.halvory");
    EXPECT_FALSE(table.session.canUndoPlayOn());

    table.session.replayTo(3);
    table.session.playOn();
    EXPECT_TRUE(table.session.canUndoPlayOn());
    EXPECT_EQ(table.session.playedSincePlayOn(), 0u);
    table.session.hideDefender();
    EXPECT_EQ(table.session.playedSincePlayOn(), 1u);
    EXPECT_TRUE(table.session.changedSinceKept());
    const auto dropped = table.session.droppedSinceKept();
    ASSERT_TRUE(dropped);
    EXPECT_EQ(dropped->moves, 4u);  // the card, Pursue, Hide and Close of the file
    EXPECT_EQ(dropped->afterStep, 3u);
    EXPECT_NE(table.session.log().text(), wholeLog);

    table.session.undoPlayOn();
    EXPECT_FALSE(table.session.canUndoPlayOn());
    EXPECT_EQ(spelt(table.session.battleFile()->moves), spelt(file.moves));
    EXPECT_TRUE(table.session.replaying());
    EXPECT_EQ(table.session.replayStep(), 3u);
    EXPECT_EQ(table.session.log().text(), wholeLog);
    EXPECT_EQ(table.session.battleSerial(), serial);
    EXPECT_FALSE(table.session.changedSinceKept());
    EXPECT_FALSE(table.session.droppedSinceKept());
    EXPECT_EQ(table.session.playedOnFrom(), std::nullopt);

    const auto again = table.resumed();
    EXPECT_EQ(spelt(again->session.battleFile()->moves), spelt(file.moves));
    EXPECT_EQ(again->session.replayStep(), 3u);
    EXPECT_EQ(again->session.log().text(), wholeLog);
    ASSERT_TRUE(again->session.kept());
    EXPECT_EQ(again->session.kept()->path, "/home/player/evening.halvory");
    EXPECT_FALSE(again->session.changedSinceKept());

    // A save ends it, and so does a deal.
    table.session.playOn();
    table.session.keptIn("/home/player/evening.halvory");
    EXPECT_FALSE(table.session.canUndoPlayOn());
    table.session.replayTo(1);
    table.session.playOn();
    table.prompts.reply({"2", "1", "3", "2"});
    table.random.addPlainShuffle();
    ASSERT_TRUE(table.session.Draw());
    EXPECT_FALSE(table.session.canUndoPlayOn());
    EXPECT_FALSE(table.session.kept());
}

// The file's name comes back from the journal whatever bytes it holds.
TEST(ReplayOnlyMoves, TheJournalNamesTheBattlesFileWhateverItsName) {
    const std::string names[] = {"/home/player/evening.halvory",
                                 "/home/player/a; b=c %41 d/\xC3\xA9vening\nnew.halvory",
                                 "relative name with spaces.halvory"};
    for (const std::string& name : names) {
        Table table;
        table.playLong();
        table.session.keptIn(name);
        const auto again = table.resumed();
        ASSERT_TRUE(again->session.kept());
        EXPECT_EQ(again->session.kept()->path, name);
        EXPECT_FALSE(again->session.changedSinceKept());
    }
}

// A journal the earlier version wrote, in its own spelling (one line a deal, an opened battle
// after a count of its lines, "step" for a replay's), resumes to the log that program showed;
// written out again, it is this version's journal, which resumes the same.
TEST(ReplayOnlyMoves, AJournalOfTheEarlierVersionResumesToTheLogItShowed) {
    const ReadJournal read = readJournal(kept("evening-1.0.0.journal"));
    ASSERT_FALSE(read.error) << read.error->text();
    EXPECT_TRUE(read.earlier);
    EXPECT_EQ(read.program, "1.0.0");
    const JournalSummary summary = summarize(read);
    EXPECT_EQ(summary.battles, 4);
    EXPECT_FALSE(summary.unplayable);
    EXPECT_TRUE(summary.lastInProgress);
    EXPECT_EQ(summary.round, 1);

    // The log the earlier program showed, in this one's words for the roll after a card, and
    // the line this one adds where play went on.
    std::string log = kept("evening-1.0.0.log");
    for (std::size_t at = log.find(": no further pass"); at != std::string::npos;
         at = log.find(": no further pass", at)) {
        log.replace(at, std::string(": no further pass").size(), ": the exchange ends");
    }
    const std::string dealt = "Attacker's hand: Flank Right, Flank Right, Probe\n";
    log.insert(log.find(dealt, log.find(dealt) + 1) + dealt.size(),
               "Played on from step 2, with new dice\n");

    Table table;
    std::vector<JournalEntry> applied;
    const auto fault = table.session.resume(read.entries, &applied);
    ASSERT_FALSE(fault) << fault->text();
    EXPECT_EQ(table.random.drawn(), 0u);
    EXPECT_EQ(table.session.log().text(), log);
    EXPECT_TRUE(table.session.inProgress());

    Table again;
    const ReadJournal written = readJournal(journalText("test", applied));
    ASSERT_FALSE(written.error) << written.error->text();
    EXPECT_FALSE(written.earlier);
    ASSERT_FALSE(again.session.resume(written.entries));
    EXPECT_EQ(again.session.log().text(), log);
    EXPECT_EQ(again.session.state().cmbAttacker.cards(), table.session.state().cmbAttacker.cards());
}

// What the left-over question says of a journal: never "0 battles" without saying what else it
// holds, the round the last battle stands at, and whether its moves all play.
TEST(ReplayOnlyMoves, TheSummaryCountsMovesRoundsAndTheMovesThatDoNotPlay) {
    Table cleared;
    cleared.session.Clear();
    const JournalSummary onlyClear = summarize(readJournal(cleared.journal));
    EXPECT_EQ(onlyClear.battles, 0);
    EXPECT_EQ(onlyClear.moves, 1);
    EXPECT_FALSE(onlyClear.lastInProgress);

    Table live;
    live.prompts.reply({"2", "1", "3", "2"});
    live.random.addPlainShuffle();
    ASSERT_TRUE(live.session.Draw());
    const JournalSummary dealt = summarize(readJournal(live.journal));
    EXPECT_EQ(dealt.battles, 1);
    EXPECT_EQ(dealt.moves, 2);
    EXPECT_TRUE(dealt.lastInProgress);
    EXPECT_EQ(dealt.round, 0);

    // A card changed by hand, with its checksum made again: the moves before it still play.
    Table played;
    played.playLong();
    std::string text = played.journal;
    const std::size_t at = text.find("play; card=");
    const std::size_t end = text.find('\n', at);
    text.replace(at, end - at + 1,
                 sealed_lines::sealed("play; card=Frontal Assault; faces=6; "
                                      "defender=Frontal Assault"));
    const JournalSummary changed = summarize(readJournal(text));
    ASSERT_TRUE(changed.unplayable);
    EXPECT_EQ(changed.moves, 9);
    EXPECT_EQ(changed.movesPlayed, 5);  // the Clear, the deal, View, Hide, View
}

}  // namespace
}  // namespace battle::testing
