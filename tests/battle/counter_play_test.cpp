// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "battle_fixture.h"

namespace battle::testing {
namespace {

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
        h.cards.RoundNo = 4;
        b.defenderPlay();
        EXPECT_EQ(b.DefenderCard, c.played);
        EXPECT_EQ(defenderHand(), c.after) << c.played;
        EXPECT_EQ(h.cards.RoundNo, 5);
        EXPECT_EQ(h.cmbDefender.items(), Cards{c.played});
        EXPECT_EQ(h.lblCard.Caption(), "Round  5defender plays " + c.played);
    }
}

TEST_F(BattleTest, TheAttackerAnswersWithItsFirstMatchingSlot) {
    deal({kBombard, kProbe, kProbe, kProbe}, {kProbe}, 1, 1);
    h.cards.RoundNo = 2;
    b.DefenderCard = kProbe;
    b.match();
    EXPECT_EQ(b.Matched, 1);
    EXPECT_EQ(h.cards.AttackCard, kProbe);
    EXPECT_EQ(attackerHand(), (Cards{kBombard, "", kProbe, kProbe}));
    expectListShowsAttackerHand();
    EXPECT_EQ(h.lblCard.Caption(), "Round   2 Attacker matches Probe Attacker to play");
    EXPECT_EQ(h.fmCasualty.showCount(), 0);
}

TEST_F(BattleTest, AnAttackerThatCannotAnswerLoses) {
    deal({kBombard, kProbe}, {kFlankLeft}, 1, 1);
    h.cards.RoundNo = 2;
    b.DefenderCard = kFlankLeft;
    b.match();
    EXPECT_EQ(b.Matched, 0);
    EXPECT_EQ(h.lblCard.Caption(), "Round   2  Unable to match Flank Left Attacker loses");
    EXPECT_EQ(h.cards.DecidingCard, kFlankLeft);
    EXPECT_EQ(h.fmCasualty.showCount(), 1);
    EXPECT_FALSE(h.cmbAttacker.Enabled());
    EXPECT_EQ(h.cmbAttacker.items(), (Cards{kBombard, kProbe}));
    EXPECT_EQ(attackerHand(), (Cards{kBombard, kProbe}));
}

TEST_F(BattleTest, MorvaneWithTheAttackerAnswersOneBombardWithAnyCard) {
    deal({"", kProbe, kFlankLeft}, {kBombard, kBombard}, 1, 1);
    b.LeaderState = "a";
    b.DefenderCard = kBombard;
    b.match();
    EXPECT_EQ(b.Matched, 1);
    EXPECT_EQ(b.LeaderState, "x");
    EXPECT_EQ(h.cards.AttackCard, kProbe);
    EXPECT_EQ(attackerHand(), (Cards{"", "", kFlankLeft}));
    expectListShowsAttackerHand();
    EXPECT_FALSE(h.fraMorvane.Enabled());

    // The leader is used up: the next Bombard needs a real one.
    b.match();
    EXPECT_EQ(b.Matched, 0);
    EXPECT_EQ(h.cards.DecidingCard, kBombard);
    EXPECT_FALSE(h.cmbAttacker.Enabled());
}

TEST_F(BattleTest, MorvaneIsUsedUpEvenWhenTheFirstCardIsABombard) {
    deal({kBombard, kProbe}, {kBombard}, 1, 1);
    b.LeaderState = "a";
    b.DefenderCard = kBombard;
    b.match();
    EXPECT_EQ(b.LeaderState, "x");
    EXPECT_EQ(attackerHand(), (Cards{"", kProbe}));
}

}  // namespace
}  // namespace battle::testing
