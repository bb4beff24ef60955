// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "battle_fixture.h"

namespace battle::testing {
namespace {

// The largest group in the hand is played, and its first slot is blanked. Ties depend on size: in
// the hands of single cards the last one goes, as with Flank Right after Bombard, but two
// Envelopments against two Probes give an Envelopment. Slots already blank are not counted as a
// group. A hand with no cards left plays "Test" and stays as it was.
TEST_F(BattleTest, TheDefenderPlaysTheCardItHoldsMostOf) {
    const struct {
        Cards hand;
        std::string played;
        Cards after;
    } cases[] = {
        {{kBombard, kBombard, kEnvelopment, kFlankLeft, kFlankLeft, kFlankLeft},
         kFlankLeft,
         {kBombard, kBombard, kEnvelopment, "", kFlankLeft, kFlankLeft}},
        {{kBombard, kFlankRight}, kFlankRight, {kBombard, ""}},
        {{kBombard, kBombard, kBombard, kProbe}, kBombard, {"", kBombard, kBombard, kProbe}},
        {{kFlankLeft, kFlankRight}, kFlankRight, {kFlankLeft, ""}},
        {{kFlankLeft, kFlankLeft, kFlankRight}, kFlankLeft, {"", kFlankLeft, kFlankRight}},
        {{kEnvelopment, kEnvelopment, kProbe, kProbe, kProbe},
         kProbe,
         {kEnvelopment, kEnvelopment, "", kProbe, kProbe}},
        {{kEnvelopment, kEnvelopment, kProbe, kProbe},
         kEnvelopment,
         {"", kEnvelopment, kProbe, kProbe}},
        {{kBombard}, kBombard, {""}},
        {{"", kFrontalAssault, "", kProbe}, kProbe, {"", kFrontalAssault, "", ""}},
        {{"", ""}, "Test", {"", ""}},
    };
    for (const auto& c : cases) {
        deal({kProbe}, c.hand, 1, 3);
        s.Cards.RoundNo = 4;
        defenderPlay(s, told);
        EXPECT_EQ(s.DefenderCard, c.played);
        EXPECT_EQ(defenderHand(), c.after) << c.played;
        EXPECT_EQ(s.Cards.RoundNo, 5);
        EXPECT_EQ(items(s.cmbDefender), Cards{c.played});
        // The caption carries the round number after the increase, 5, not the 4 stored before the
        // call.
        EXPECT_EQ(commentaryText(s.lblCard), "Round  5defender plays " + c.played);
    }
}

// Three slots hold a Probe and only slot 2, the first of them, is blanked. The other cards keep
// their slots, so a hand gets gaps and does not close up. A match leaves the casualty window
// unshown.
TEST_F(BattleTest, TheAttackerAnswersWithItsFirstMatchingSlot) {
    deal({kBombard, kProbe, kProbe, kProbe}, {kProbe}, 1, 1);
    s.Cards.RoundNo = 2;
    s.DefenderCard = kProbe;
    match(s, told);
    EXPECT_EQ(s.Matched, 1);
    EXPECT_EQ(s.Cards.AttackCard, kProbe);
    EXPECT_EQ(attackerHand(), (Cards{kBombard, "", kProbe, kProbe}));
    expectListShowsAttackerHand();
    EXPECT_EQ(commentaryText(s.lblCard), "Round   2 Attacker matches Probe Attacker to play");
    EXPECT_EQ(s.fmCasualty.shows, 0);
}

// Failing to answer ends the battle without touching the hand. The defender's unanswered card
// becomes the deciding card, which is what the casualty window later reads to work out the losses.
TEST_F(BattleTest, AnAttackerThatCannotAnswerLoses) {
    deal({kBombard, kProbe}, {kFlankLeft}, 1, 1);
    s.Cards.RoundNo = 2;
    s.DefenderCard = kFlankLeft;
    match(s, told);
    EXPECT_EQ(s.Matched, 0);
    EXPECT_EQ(commentaryText(s.lblCard), "Round   2  Unable to match Flank Left Attacker loses");
    EXPECT_EQ(s.Cards.DecidingCard, kFlankLeft);
    EXPECT_EQ(s.fmCasualty.shows, 1);
    EXPECT_FALSE(s.cmbAttacker.Enabled);
    EXPECT_EQ(items(s.cmbAttacker), (Cards{kBombard, kProbe}));
    EXPECT_EQ(attackerHand(), (Cards{kBombard, kProbe}));
}

// State "a" lets any card answer a Bombard. Slot 1 is blank and must be skipped, so the Probe in
// slot 2 is spent, and the state turns to "x" with the frame disabled.
TEST_F(BattleTest, MorvaneWithTheAttackerAnswersOneBombardWithAnyCard) {
    deal({"", kProbe, kFlankLeft}, {kBombard, kBombard}, 1, 1);
    s.LeaderState = "a";
    s.DefenderCard = kBombard;
    match(s, told);
    EXPECT_EQ(s.Matched, 1);
    EXPECT_EQ(s.LeaderState, "x");
    EXPECT_EQ(s.Cards.AttackCard, kProbe);
    EXPECT_EQ(attackerHand(), (Cards{"", "", kFlankLeft}));
    expectListShowsAttackerHand();
    EXPECT_FALSE(s.fraMorvaneEnabled);

    // The leader is used up: the next Bombard needs a real one.
    match(s, told);
    // Only a Flank Left remains and the state is "x", so the same Bombard now goes unanswered and
    // becomes the deciding card.
    EXPECT_EQ(s.Matched, 0);
    EXPECT_EQ(s.Cards.DecidingCard, kBombard);
    EXPECT_FALSE(s.cmbAttacker.Enabled);
}

// The Bombard in slot 1 would have matched without the leader, yet the state still turns to "x".
// Only that one card leaves the hand.
TEST_F(BattleTest, MorvaneIsUsedUpEvenWhenTheFirstCardIsABombard) {
    deal({kBombard, kProbe}, {kBombard}, 1, 1);
    s.LeaderState = "a";
    s.DefenderCard = kBombard;
    match(s, told);
    EXPECT_EQ(s.LeaderState, "x");
    EXPECT_EQ(attackerHand(), (Cards{"", kProbe}));
}

}  // namespace
}  // namespace battle::testing
