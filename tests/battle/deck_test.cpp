// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <map>

#include "battle_fixture.h"

namespace battle::testing {
namespace {

// The runs hold 15, 14, 14, 7, 7 and 7 cards, 64 in all. The draw tests pick cards by these
// positions, for example slot 64 for a Bombard, so a change in the layout changes their expected
// hands too.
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
    // Slots are numbered from 1, and slot 0 stays empty.
    EXPECT_EQ(deck[0], "");
    EXPECT_EQ(composition(deck), kComposition);
}

// The leader option is set to another value first, so that the check below proves start-up resets
// it. The leader state is still empty at this point; it becomes "x" only with a Clear or a Draw.
TEST_F(BattleTest, StartUpSetsCaptionsHidesHandsAndBuildsTheDeck) {
    s.leaderOption = Leader::kWithAttacker;
    Form_Load(s, random);
    EXPECT_EQ(drawText(s.lblDraw), "Click on the Picture to draw the Attacker's Hand");
    EXPECT_FALSE(s.lblDefenderHand.Visible);
    EXPECT_FALSE(s.lblAttackerHand.Visible);
    EXPECT_TRUE((s.leaderOption == Leader::kNotPlayed));
    EXPECT_FALSE((s.leaderOption == Leader::kWithAttacker));
    EXPECT_EQ(random.randomizeCalls(), 1);
    EXPECT_EQ(composition(s.Deck), kComposition);
    EXPECT_EQ(s.LeaderState, "");
}

// Both counts are 0, so no slot is blanked and the hands keep "" instead of "0". The labels, lists
// and enabled flag are filled with other values beforehand, so each reset can be seen.
TEST_F(BattleTest, ClearBeforeAnyDrawTouchesNoSlot) {
    s.lblCard = {Commentary::kNoMoreCards, 0, {}};
    s.lblAttackerHand.lines = 1;
    s.lblDefenderHand.lines = 1;
    s.cmbAttacker.AddItem("Probe");
    s.cmbDefender.AddItem("Probe");
    s.cmbAttacker.Enabled = false;
    ClearBattle(s, told);
    EXPECT_EQ(attackerHand(), Cards{});
    // With a count of 0 the helper above returns no slots, so the array itself is read here.
    for (const Card slot : s.Cards.AttackerHand) {
        EXPECT_EQ(slot, "");
    }
    EXPECT_EQ(commentaryText(s.lblCard), "");
    EXPECT_EQ(attackerHandText(s.lblAttackerHand), "");
    EXPECT_EQ(defenderHandText(s.lblDefenderHand), "");
    EXPECT_EQ(s.cmbAttacker.ListCount(), 0);
    EXPECT_EQ(s.cmbDefender.ListCount(), 0);
    EXPECT_TRUE(s.cmbAttacker.Enabled);
    EXPECT_EQ(s.LeaderState, "x");
}

TEST_F(BattleTest, ClearInTheMiddleOfABattleResetsOnlyTheBattle) {
    deal({kBombard, kProbe, kProbe}, {kFlankLeft, kProbe}, 2, 3);
    s.lblDraw = {DrawSummary::kDealt, 3, 2, 2, 3};
    dice({6, 6});
    choose(1);
    s.LeaderState = "d";
    casualties::Show(s);

    ClearBattle(s, told);
    // A cleared slot holds "0", which differs from the "" of a slot that was played or never
    // dealt. Every slot up to the stored count is overwritten, whether or not its card was already
    // played.
    EXPECT_EQ(attackerHand(), (Cards{"0", "0", "0"}));
    EXPECT_EQ(defenderHand(), (Cards{"0", "0"}));
    EXPECT_EQ(s.Cards.RoundNo, 0);
    EXPECT_EQ(s.cmbAttacker.ListCount(), 0);
    EXPECT_EQ(s.cmbDefender.ListCount(), 0);
    EXPECT_EQ(commentaryText(s.lblCard), "");
    EXPECT_EQ(s.LeaderState, "x");
    // What Clear leaves alone.
    EXPECT_EQ(drawText(s.lblDraw),
              "Attacker Hand  3 Defender Hand 2\rAttacker Tactical  2 Defender Tactical  3\r"
              "Play Attacker Card");
    EXPECT_EQ(s.AttackerCount, 3);
    EXPECT_EQ(s.DefenderCount, 2);
    EXPECT_EQ(s.AttackerTactical, 2);
    EXPECT_EQ(s.DefenderTactical, 3);
    EXPECT_EQ(s.DefenderCard, kProbe);
    EXPECT_EQ(s.Cards.AttackCard, kProbe);
    EXPECT_TRUE(s.fmCasualty.loaded);
}

// A count of 300 is cut to 20, so all of the attacker's slots from 1 to 20 become "0". A count of
// -5 is raised to 0, so none of the defender's change. Slot 0 is left alone in both cases.
TEST_F(BattleTest, ClearStopsAtTheLastSlotWhateverCountIsStored) {
    s.AttackerCount = 300;
    s.DefenderCount = -5;
    ClearBattle(s, told);
    for (int slot = 1; slot <= kLastHandSlot; ++slot) {
        EXPECT_EQ(s.Cards.AttackerHand[slot], "0") << slot;
        EXPECT_EQ(s.Cards.DefenderHand[slot], "") << slot;
    }
    EXPECT_EQ(s.Cards.AttackerHand[0], "");
}

// A card is a byte whose order is its text's character-code order, so sorting codes sorts texts.
TEST(Card, OrdersAsItsTextAndReadsBackFromIt) {
    // The two lists run in parallel, so a new card needs its entry at the same index in both.
    // Every pair is compared, since hands are shown in this order: Flank Left comes before Flank
    // Right, and Frontal Assault after both.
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
    // The text must match exactly; one trailing space is enough to give no card.
    EXPECT_EQ(Card("Probe "), Card::kNone);
    EXPECT_EQ(sizeof(Card), 1u);
}

}  // namespace
}  // namespace battle::testing
