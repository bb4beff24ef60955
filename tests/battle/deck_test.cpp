// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <map>

#include "battle_fixture.h"

namespace battle::testing {
namespace {

TEST(BuildDeck, LaysTheCardsInRuns) {
    DeckSlots deck;
    BuildDeck(deck);
    const struct {
        int first, last;
        const std::string& card;
    } runs[] = {{1, 15, kFrontalAssault}, {16, 29, kFlankLeft},   {30, 43, kFlankRight},
                {44, 50, kProbe},         {51, 57, kEnvelopment}, {58, 64, kBombard}};
    for (const auto& run : runs) {
        for (int slot = run.first; slot <= run.last; ++slot) {
            EXPECT_EQ(deck[slot], run.card) << "slot " << slot;
        }
    }
    EXPECT_EQ(deck[0], "");
    EXPECT_EQ(composition(deck), kComposition);
}

TEST_F(BattleTest, StartUpSetsCaptionsHidesHandsAndBuildsTheDeck) {
    h.optMA.setValue(true);
    b.Form_Load();
    EXPECT_EQ(h.lblDraw.Caption(), "Click on the Picture to draw the Attacker's Hand");
    EXPECT_FALSE(h.lblDefenderHand.Visible());
    EXPECT_FALSE(h.lblAttackerHand.Visible());
    EXPECT_TRUE(h.optMN.Value());
    EXPECT_FALSE(h.optMA.Value());
    EXPECT_EQ(random.randomizeCalls(), 1);
    EXPECT_EQ(composition(b.Deck), kComposition);
    EXPECT_EQ(b.LeaderState, "");
}

TEST_F(BattleTest, ClearBeforeAnyDrawTouchesNoSlot) {
    h.lblCard.setCaption("x");
    h.lblAttackerHand.setCaption("x");
    h.lblDefenderHand.setCaption("x");
    h.cmbAttacker.AddItem("Probe");
    h.cmbDefender.AddItem("Probe");
    h.cmbAttacker.setEnabled(false);
    b.ClearBattle();
    EXPECT_EQ(attackerHand(), Cards{});
    for (const Card slot : h.cards.AttackerHand) {
        EXPECT_EQ(slot, "");
    }
    EXPECT_EQ(h.lblCard.Caption(), "");
    EXPECT_EQ(h.lblAttackerHand.Caption(), "");
    EXPECT_EQ(h.lblDefenderHand.Caption(), "");
    EXPECT_EQ(h.cmbAttacker.ListCount(), 0);
    EXPECT_EQ(h.cmbDefender.ListCount(), 0);
    EXPECT_TRUE(h.cmbAttacker.Enabled());
    EXPECT_EQ(b.LeaderState, "x");
}

TEST_F(BattleTest, ClearInTheMiddleOfABattleResetsOnlyTheBattle) {
    deal({kBombard, kProbe, kProbe}, {kFlankLeft, kProbe}, 2, 3);
    h.lblDraw.setCaption("Attacker Hand  3 Defender Hand 2");
    dice({6, 6});
    h.choose(1);
    b.LeaderState = "d";
    h.fmCasualty.Show();

    b.ClearBattle();
    EXPECT_EQ(attackerHand(), (Cards{"0", "0", "0"}));
    EXPECT_EQ(defenderHand(), (Cards{"0", "0"}));
    EXPECT_EQ(h.cards.RoundNo, 0);
    EXPECT_EQ(h.cmbAttacker.ListCount(), 0);
    EXPECT_EQ(h.cmbDefender.ListCount(), 0);
    EXPECT_EQ(h.lblCard.Caption(), "");
    EXPECT_EQ(b.LeaderState, "x");
    // What Clear leaves alone.
    EXPECT_EQ(h.lblDraw.Caption(), "Attacker Hand  3 Defender Hand 2");
    EXPECT_EQ(b.AttackerCount, 3);
    EXPECT_EQ(b.DefenderCount, 2);
    EXPECT_EQ(b.AttackerTactical, 2);
    EXPECT_EQ(b.DefenderTactical, 3);
    EXPECT_EQ(b.DefenderCard, kProbe);
    EXPECT_EQ(h.cards.AttackCard, kProbe);
    EXPECT_TRUE(h.fmCasualty.loaded());
}

TEST_F(BattleTest, ClearStopsAtTheLastSlotWhateverCountIsStored) {
    b.AttackerCount = 300;
    b.DefenderCount = -5;
    b.ClearBattle();
    for (int slot = 1; slot <= kLastHandSlot; ++slot) {
        EXPECT_EQ(h.cards.AttackerHand[slot], "0") << slot;
        EXPECT_EQ(h.cards.DefenderHand[slot], "") << slot;
    }
    EXPECT_EQ(h.cards.AttackerHand[0], "");
}

// A card is a byte whose order is its text's character-code order, so sorting codes sorts texts.
TEST(Card, OrdersAsItsTextAndReadsBackFromIt) {
    const std::vector<Card> all = {Card::kNone,           Card::kCleared,   Card::kBombard,
                                   Card::kEnvelopment,    Card::kFlankLeft, Card::kFlankRight,
                                   Card::kFrontalAssault, Card::kProbe,     Card::kTest};
    const std::vector<std::string> texts = {
        "",      "0",   "Bombard", "Envelopment", "Flank Left", "Flank Right", "Frontal Assault",
        "Probe", "Test"};
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i].Text(), texts[i]);
        EXPECT_EQ(Card(texts[i]), all[i]) << texts[i];
        for (std::size_t j = 0; j < all.size(); ++j) {
            EXPECT_EQ(all[i] < all[j], texts[i] < texts[j]) << texts[i] << " " << texts[j];
        }
    }
    EXPECT_EQ(Card("Probe "), Card::kNone);
    EXPECT_EQ(sizeof(Card), 1u);
}

}  // namespace
}  // namespace battle::testing
