// SPDX-License-Identifier: GPL-3.0-or-later
// The Battle Log as battles tell it: one line for each event, once, in the order it happened.
#include "battle/battle_log.h"

#include <gtest/gtest.h>

#include "battle_fixture.h"
#include "scripted_battle.h"

namespace battle::testing {
namespace {

// Checks the text the battle log gathers as an observer while the engine plays. Each test deals
// two hands, queues the dice, plays a card from the attacker's list and compares the lines gained
// with the expected ones. The engine reports through `told`, where SetUp registers the log, so a
// call that isn't given `told` leaves no line. Replies, shuffles and dice must be queued before
// the call that uses them up, in the order they are asked for.
class BattleLogTest : public BattleTest {
  protected:
    void SetUp() override {
        told.add(&log);
        Form_Load(s, random);
    }
    // Deals from the deck as it was built: Frontal Assaults first.
    void dealPlain(std::initializer_list<std::string> replies) {
        // The replies answer Draw's questions in order: attacker's cards, attacker's Tactical,
        // defender's cards, defender's Tactical. So "4", "1", "3", "2" deals 4 cards against 3,
        // with ratings 1 and 2.
        prompts.reply(replies);
        random.addPlainShuffle();
        draw();
    }
    // Copies the lines from index `from` to the end; a `from` at or past the count gives an empty
    // list.
    Cards lines(std::size_t from = 0) const {
        Cards lines;
        for (std::size_t i = from; i < log.count(); ++i) {
            lines.emplace_back(log.line(i));
        }
        return lines;
    }
    // Plays item `index` and returns what the log gained.
    Cards play(int index) {
        // Taken before the play, so the result leaves out the deal and any earlier battles in the
        // same log.
        const std::size_t before = log.count();
        choose(index);
        // A die left over means the engine rolled less often than the test expects, and it would
        // otherwise be used by the next play.
        EXPECT_EQ(random.remaining(), 0u) << "dice left unrolled";
        return lines(before);
    }

    battle::BattleLog log;
};

TEST_F(BattleLogTest, TellsTheWholeBattleWithEveryRoll) {
    dealPlain({kScriptedReplies[0], kScriptedReplies[1], kScriptedReplies[2], kScriptedReplies[3]});
    for (int face : kScriptedExchangeDice) {
        random.addDie(face);
    }
    play(0);
    // Queued only now because play() expects every die to be used when it returns.
    random.addDie(kScriptedPursuitDie);
    casualties::cmdPursue_Click(s, random, told);
    EXPECT_EQ(lines(), kScriptedLog);
    // "Battle 1" and its newline take 9 of the 40 characters; the other 31 end inside the word
    // "defender".
    EXPECT_EQ(log.text().substr(0, 40), "Battle 1\nDealt: attacker 2 cards, defend");
}

// The commentary writes "Cannot match" for the Bombard and the Flank Left before the Probe
// answers; the log tells only the answer.
TEST_F(BattleLogTest, AnAnswerInALaterSlotIsToldWithoutAFailureBeforeIt) {
    deal({kBombard, kProbe}, {kBombard, kFlankLeft, kProbe}, 1, 1);
    // The first die is the defender's initiative roll, the second the attacker's roll for a
    // further pass. A 6 against Tactical 1 ends both.
    dice({6, 6});
    EXPECT_EQ(play(1), (Cards{"Morvane is not played.", "Round 1: the attacker plays Probe",
                              "Round 1: the defender answers with Probe",
                              "Initiative roll 6 against Defender Tactical 1: the defender stops",
                              "Roll 6 against Attacker Tactical 1: the exchange ends"}));
    // The play, two "Cannot match" and the match make four, while the log gives the defender's
    // answer a single line.
    EXPECT_EQ(commentary().size(), 4u);
}

TEST_F(BattleLogTest, AFailureOverAFourCardHandIsToldOnce) {
    deal({kBombard, kProbe}, {kBombard, kEnvelopment, kFlankLeft, kFlankRight}, 1, 1);
    // One die is enough: when the defender can't answer the attacker's card, no initiative roll is
    // made, only the one for a further pass.
    dice({6});
    EXPECT_EQ(play(1), (Cards{"Morvane is not played.", "Round 1: the attacker plays Probe",
                              "Round 1: the defender cannot answer Probe: the attacker wins",
                              "Roll 6 against Attacker Tactical 1: the exchange ends",
                              "Decided: the attacker wins, deciding card Probe"}));
    EXPECT_EQ(commentary().size(), 5u);  // the play and four "Cannot match"
}

TEST_F(BattleLogTest, TheLeaderAnswersABombardForTheDefender) {
    deal({kBombard, kProbe}, {kFlankLeft, kProbe}, 1, 1);
    // The log tells the leader's side with the first card played, so this line is part of what
    // play() returns.
    s.leaderOption = Leader::kWithDefender;
    dice({6, 6});
    EXPECT_EQ(play(0),
              (Cards{"Morvane stands with the defender.", "Round 1: the attacker plays Bombard",
                     "Round 1: the defender answers the Bombard with Flank Left, by the leader",
                     "Initiative roll 6 against Defender Tactical 1: the defender stops",
                     "Roll 6 against Attacker Tactical 1: the exchange ends"}));
}

// The counter-card answered by the leader, then the attacker out of cards.
TEST_F(BattleLogTest, TheLeaderAnswersABombardForTheAttackerWithItsLastCard) {
    deal({kFlankLeft, kProbe}, {kBombard, kProbe}, 1, 3);
    s.leaderOption = Leader::kWithAttacker;
    // The 1 against Tactical 3 lets the defender play its Bombard, the first 6 stops it after the
    // leader's answer, and the last 6 against Tactical 1 ends the exchange.
    dice({1, 6, 6});
    EXPECT_EQ(play(1),
              (Cards{"Morvane stands with the attacker.", "Round 1: the attacker plays Probe",
                     "Round 1: the defender answers with Probe",
                     "Initiative roll 1 against Defender Tactical 3: the defender plays on",
                     "Round 2: the defender plays Bombard",
                     "Round 2: the attacker answers the Bombard with Flank Left, by the leader",
                     "Initiative roll 6 against Defender Tactical 3: the defender stops",
                     "Roll 6 against Attacker Tactical 1: the exchange ends",
                     "Round 2: the attacker has no card left: the defender wins",
                     "Decided: the defender wins, deciding card Bombard"}));
}

TEST_F(BattleLogTest, ACounterCardTheAttackerCannotAnswer) {
    deal({kBombard, kProbe}, {kFlankLeft, kFlankLeft, kProbe}, 1, 3);
    // The second 1 would let the defender play on, and it still holds a Flank Left, but the
    // attacker has already lost, so no round 3 follows.
    dice({1, 1, 6});
    EXPECT_EQ(play(1),
              (Cards{"Morvane is not played.", "Round 1: the attacker plays Probe",
                     "Round 1: the defender answers with Probe",
                     "Initiative roll 1 against Defender Tactical 3: the defender plays on",
                     "Round 2: the defender plays Flank Left",
                     "Round 2: the attacker cannot answer Flank Left: the defender wins",
                     "Initiative roll 1 against Defender Tactical 3: the attacker has lost",
                     "Roll 6 against Attacker Tactical 1: the exchange ends",
                     "Decided: the defender wins, deciding card Flank Left"}));
}

TEST_F(BattleLogTest, TheLastCards) {
    const struct {
        const char* what;
        Cards defender;
        Cards told;
    } cases[] = {
        {"unanswered",
         {kBombard},
         {"Morvane is not played.", "Round 1: the attacker plays Probe",
          "Round 1: the defender cannot answer Probe: the attacker wins",
          "Roll 6 against Attacker Tactical 1: the exchange ends",
          "Decided: the attacker wins, deciding card Probe"}},
        {"answered",
         {kProbe},
         {"Morvane is not played.", "Round 1: the attacker plays Probe",
          "Round 1: the defender answers with Probe",
          "Roll 6 against Attacker Tactical 1: the exchange ends",
          "Round 1: the attacker has no card left: the defender wins",
          "Decided: the defender wins, deciding card Probe"}},
    };
    for (const auto& c : cases) {
        deal({kProbe}, c.defender, 1, 3);
        // Neither case makes an initiative roll, so the single 6 goes to the further pass.
        dice({6});
        // The log keeps growing across the cases; play() returns only the lines of this one.
        EXPECT_EQ(play(0), c.told) << c.what;
    }
}

TEST_F(BattleLogTest, AFurtherPassAfterTheLeaderRescansTheBombard) {
    deal({kBombard, kProbe}, {kFlankLeft, kProbe}, 3, 1);
    s.leaderOption = Leader::kWithDefender;
    // The 1 against Attacker Tactical 3 plays the Bombard through again. The Flank Left was spent
    // on the first pass and the Probe left can't answer, so the win goes to the attacker.
    dice({6, 1, 6});
    EXPECT_EQ(play(0),
              (Cards{"Morvane stands with the defender.", "Round 1: the attacker plays Bombard",
                     "Round 1: the defender answers the Bombard with Flank Left, by the leader",
                     "Initiative roll 6 against Defender Tactical 1: the defender stops",
                     "Roll 1 against Attacker Tactical 3: the same card is played through again",
                     "Round 1: the defender cannot answer Bombard: the attacker wins",
                     "Roll 6 against Attacker Tactical 3: the exchange ends",
                     "Decided: the attacker wins, deciding card Bombard"}));
}

// Draw and Clear start afresh on the board, never in the log: every battle stays under its
// header, and a Draw cancelled at once only says the board was cleared.
TEST_F(BattleLogTest, KeepsEveryBattleThroughDrawClearAndACancelledDraw) {
    dealPlain({"2", "1", "3", "2"});
    dice({6, 6});
    play(0);
    const Cards first = lines();
    ASSERT_EQ(first.front(), "Battle 1");
    ClearBattle(s, told);
    EXPECT_EQ(lines(), [&] {
        Cards lines = first;
        lines.push_back("The board was cleared.");
        return lines;
    }());
    ClearBattle(s, told);  // nothing on the board to clear
    EXPECT_EQ(log.count(), first.size() + 1);

    dealPlain({"4", "1", "3", "2"});
    // Battle 2 starts after the first battle's lines and one "cleared" line; drawing on a board
    // already cleared adds no other.
    EXPECT_EQ(lines(first.size() + 1),
              (Cards{"Battle 2", "Dealt: attacker 4 cards, defender 3 cards",
                     "Tactical ratings: attacker 1, defender 2",
                     "Attacker's hand: Frontal Assault, Frontal Assault, Frontal Assault, "
                     "Frontal Assault"}));
    EXPECT_EQ(log.currentBattle(), first.size() + 1);
    const Cards second = lines();
    prompts.reply({""});
    draw();
    Cards expected = second;
    expected.push_back("The board was cleared.");
    EXPECT_EQ(lines(), expected);
    // A cancelled Draw opens no battle, so the current one still starts at the header of Battle 2.
    EXPECT_EQ(log.currentBattle(), first.size() + 1);
}

TEST_F(BattleLogTest, TheDefendersCardsAreToldOnlyOnceTheBattleIsDecided) {
    // Attacker: Flank Left, Frontal Assault, Frontal Assault; defender: one Frontal Assault.
    prompts.reply({"3", "1", "1", "0"});
    std::vector<float> shuffle;
    for (int slot = 1; slot <= kDeckSize; ++slot) {
        // Each slot is exchanged with itself except slot 3, which takes the card of slot 16; that
        // puts the Flank Left in the attacker's hand.
        shuffle.push_back(runtime::ScriptedRandom::slotNumber(slot, slot == 3 ? 16 : slot));
    }
    random.add(shuffle);
    draw();
    // Searches the whole log afresh on each call, so it also sees lines added after this point.
    const auto mentions = [this](const std::string& text) {
        for (std::size_t i = 0; i < log.count(); ++i) {
            if (log.line(i).find(text) != std::string_view::npos) {
                return true;
            }
        }
        return false;
    };
    // Both dice are rolled even though the defender's only card is spent on the answer.
    dice({6, 6});
    play(1);  // a Frontal Assault, answered
    EXPECT_FALSE(mentions("Defender's hand"));
    EXPECT_FALSE(mentions("Decided"));
    dice({6});
    play(0);  // the Flank Left: the defender has nothing left to answer with
    EXPECT_EQ(lines(log.count() - 2), (Cards{"Decided: the attacker wins, deciding card Flank Left",
                                             "Defender's hand as dealt: Frontal Assault"}));
    dice({6});
    // Played cards leave the list, so index 0 is now the last Frontal Assault.
    play(0);  // decided again: the hand is not told twice
    EXPECT_EQ(log.line(log.count() - 1),
              "Decided: the attacker wins, deciding card Frontal Assault");
}

TEST(BattleLog, ItsTextIsOneLinePerEntry) {
    battle::BattleLog log;
    std::vector<std::size_t> added;
    // The callback receives the index of each new line, counted from 0.
    log.onAdd([&](std::size_t line) { added.push_back(line); });
    log.attackerPlays(1, "Probe");
    log.furtherPassRoll(5, 2, false);
    EXPECT_EQ(log.text(),
              "Round 1: the attacker plays Probe\n"
              "Roll 5 against Attacker Tactical 2: the exchange ends\n");
    EXPECT_EQ(log.text(1, 2), "Roll 5 against Attacker Tactical 2: the exchange ends\n");
    EXPECT_EQ(added, (std::vector<std::size_t>{0, 1}));
    // Comes after the check of `added`, since this third line would add index 2.
    log.decided(battle::Side::Defender, "");
    EXPECT_EQ(log.line(2), "Decided: the defender wins, with no deciding card");
}

}  // namespace
}  // namespace battle::testing
