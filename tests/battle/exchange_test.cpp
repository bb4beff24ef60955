// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "battle_fixture.h"

namespace battle::testing {
namespace {

class ExchangeTest : public BattleTest {
  protected:
    // Everything a finished exchange must show, and the script used up exactly.
    void expectBoard(const Cards& captions, const Cards& attacker, const Cards& defender,
                     const Cards& defenderPlayed) {
        EXPECT_EQ(h.lblCard.history(), captions);
        EXPECT_EQ(attackerHand(), attacker);
        EXPECT_EQ(defenderHand(), defender);
        EXPECT_EQ(h.cmbDefender.items(), defenderPlayed);
        expectListShowsAttackerHand();
        EXPECT_EQ(random.remaining(), 0u) << "dice left unrolled";
    }
};

TEST_F(ExchangeTest, TheDefenderAnswersAndLosesTheInitiativeRoll) {
    deal({kFlankLeft, kProbe}, {kFlankLeft, kProbe}, 1, 2);
    dice({3, 6});  // initiative 3 against 2; further pass 6 against 1
    h.choose(0);
    expectBoard(
        {"Round  1 Attacker plays Flank Left", "Round   1 Card Flank Left matched play again"},
        {"", kProbe}, {"", kProbe}, {kFlankLeft});
    EXPECT_EQ(h.fmCasualty.showCount(), 0);
    EXPECT_FALSE(h.fraMorvane.Enabled());
    EXPECT_TRUE(h.cmbAttacker.Enabled());
}

TEST_F(ExchangeTest, TheDefenderWinsTheInitiativeTwiceAndIsAnsweredTwice) {
    deal({kBombard, kFlankLeft, kProbe, kProbe}, {kBombard, kFlankLeft, kProbe, kProbe}, 1, 3);
    dice({1, 2, 4, 5});
    h.choose(1);
    expectBoard(
        {"Round  1 Attacker plays Flank Left", "Round  1 Cannot match Flank Left, Attacker wins",
         "Round   1 Card Flank Left matched play again", "Round  2defender plays Probe",
         "Round   2 Attacker matches Probe Attacker to play", "Round  3defender plays Probe",
         "Round   3 Attacker matches Probe Attacker to play"},
        {kBombard, "", "", ""}, {kBombard, "", "", ""}, {kFlankLeft, kProbe, kProbe});
    EXPECT_EQ(h.cards.RoundNo, 3);
    // The slot scanned before the answer wrote the deciding card, and it stands.
    EXPECT_EQ(h.cards.DecidingCard, kFlankLeft);
    EXPECT_EQ(h.fmCasualty.showCount(), 0);
}

TEST_F(ExchangeTest, TheAttackerCannotAnswerACounterCard) {
    deal({kFlankLeft, kProbe}, {kFlankLeft, kFlankRight}, 2, 1);
    dice({1, 1, 1});  // the initiative is rolled once more after the failed answer
    h.choose(0);
    expectBoard(
        {"Round  1 Attacker plays Flank Left", "Round   1 Card Flank Left matched play again",
         "Round  2defender plays Flank Right",
         "Round   2  Unable to match Flank Right Attacker loses"},
        {"", kProbe}, {"", ""}, {kFlankLeft, kFlankRight});
    EXPECT_EQ(h.cards.DecidingCard, kFlankRight);
    EXPECT_FALSE(h.cmbAttacker.Enabled());
    EXPECT_EQ(h.cmbAttacker.items(), Cards{kProbe});
    EXPECT_TRUE(h.fmCasualty.loaded());
}

TEST_F(ExchangeTest, ADefenderWithoutTheCardLosesAndPlayGoesOn) {
    deal({kBombard, kProbe}, {kFlankLeft, kFlankRight}, 3, 3);
    dice({1});
    h.choose(1);
    expectBoard({"Round  1 Attacker plays Probe", "Round  1 Cannot match Probe, Attacker wins",
                 "Round  1 Cannot match Probe, Attacker wins"},
                {kBombard, ""}, {kFlankLeft, kFlankRight}, {});
    EXPECT_EQ(h.cards.DecidingCard, kProbe);
    EXPECT_EQ(h.fmCasualty.showCount(), 1);
    EXPECT_TRUE(h.cmbAttacker.Enabled());

    // The same hands and round counter carry on; the last card unanswered still wins.
    h.lblCard.forgetHistory();
    dice({1});
    h.choose(0);
    expectBoard({"Round  2 Attacker plays Bombard", "Round  2 Cannot match Bombard, Attacker wins",
                 "Round  2 Cannot match Bombard, Attacker wins"},
                {"", ""}, {kFlankLeft, kFlankRight}, {});
    EXPECT_EQ(h.cards.DecidingCard, kBombard);
    EXPECT_EQ(h.fmCasualty.showCount(), 2);
    EXPECT_TRUE(h.cmbAttacker.Enabled());
}

TEST_F(ExchangeTest, MorvaneWithTheDefenderAnswersABombardWithAnotherCard) {
    deal({kBombard, kProbe}, {kFlankLeft, kProbe}, 3, 0);
    h.optMD.setValue(true);
    dice({1, 4});  // no initiative at rating 0; further pass 4 against 3: none
    h.choose(0);
    expectBoard({"Round  1 Attacker plays Bombard", "Round   1 Card Flank Left matched play again"},
                {"", kProbe}, {"", kProbe}, {kFlankLeft});
    EXPECT_EQ(b.LeaderState, "x");
    EXPECT_EQ(b.Matched, 1);
    EXPECT_EQ(h.fmCasualty.showCount(), 0);
}

TEST_F(ExchangeTest, AFurtherPassAfterMorvaneRescansTheSameBombard) {
    deal({kBombard, kProbe}, {kFlankLeft, kProbe}, 3, 0);
    h.optMD.setValue(true);
    dice({1, 2, 6});  // further pass 2 against 3: the scan runs again
    h.choose(0);
    expectBoard({"Round  1 Attacker plays Bombard", "Round   1 Card Flank Left matched play again",
                 "Round  1 Cannot match Bombard, Attacker wins",
                 "Round  1 Cannot match Bombard, Attacker wins"},
                {"", kProbe}, {"", kProbe}, {kFlankLeft});
    EXPECT_EQ(h.cards.RoundNo, 1);
    EXPECT_EQ(h.cards.DecidingCard, kBombard);
    EXPECT_EQ(h.fmCasualty.showCount(), 1);
}

TEST_F(ExchangeTest, MorvaneIsChosenOnlyWhileTheFrameIsEnabled) {
    deal({kBombard, kBombard, kProbe}, {kFlankLeft, kProbe}, 1, 0);
    h.optMA.setValue(true);
    dice({1, 6});
    h.choose(2);
    EXPECT_EQ(b.LeaderState, "a");
    h.optMD.setValue(true);  // too late: the frame is disabled
    dice({6});
    h.choose(0);
    EXPECT_EQ(b.LeaderState, "a");
}

TEST_F(ExchangeTest, ARatingOfZeroNeverSeizesTheInitiative) {
    deal({kProbe, kProbe}, {kProbe}, 1, 0);
    dice({1, 6});
    h.choose(0);
    expectBoard({"Round  1 Attacker plays Probe", "Round   1 Card Probe matched play again"},
                {"", kProbe}, {""}, {kProbe});
}

TEST_F(ExchangeTest, ThePlayedCardLeavesTheListAndNothingIsSelected) {
    deal({kBombard, kProbe, kProbe}, {kFlankLeft}, 1, 0);
    dice({1});
    h.choose(2);
    EXPECT_EQ(attackerHand(), (Cards{kBombard, "", kProbe}));
    expectListShowsAttackerHand();
    // With nothing selected a further play does nothing.
    h.lblCard.forgetHistory();
    b.AttackerPlay();
    EXPECT_EQ(h.lblCard.history(), Cards{});
    EXPECT_EQ(h.cards.RoundNo, 1);
}

// The attacker's last card.

TEST_F(ExchangeTest, TheLastCardUnansweredWinsTheBattle) {
    deal({kProbe}, {kFlankLeft}, 1, 1);
    dice({1});
    h.choose(0);
    expectBoard({"Round  1 Attacker plays Probe", "Round  1 Cannot match Probe, Attacker wins"},
                {""}, {kFlankLeft}, {});
    EXPECT_EQ(h.cards.DecidingCard, kProbe);
    EXPECT_TRUE(h.cmbAttacker.Enabled());
    EXPECT_TRUE(h.fmCasualty.loaded());
}

TEST_F(ExchangeTest, TheLastCardAnsweredLosesTheBattleToTheAnsweringCard) {
    const struct {
        Cards defender;
        Cards captions;
        Cards defenderAfter;
    } cases[] = {
        {{kProbe, kFlankLeft},
         {"Round  1 Attacker plays Probe", "No more cards to play, Attacker loses"},
         {"", kFlankLeft}},
        {{kBombard, kProbe},
         {"Round  1 Attacker plays Probe", "Round  1 Cannot match Probe, Attacker wins",
          "No more cards to play, Attacker loses"},
         {kBombard, ""}},
    };
    for (const auto& c : cases) {
        deal({kProbe}, c.defender, 1, 3);
        b.DefenderCard = kEnvelopment;  // left over from an earlier battle
        h.cards.DecidingCard = "";
        dice({1});  // no initiative roll: the attacker has nothing to answer with
        h.choose(0);
        expectBoard(c.captions, {""}, c.defenderAfter, {kProbe});
        EXPECT_EQ(h.cards.DecidingCard, kProbe);
        EXPECT_EQ(b.DefenderCard, kProbe);
        EXPECT_FALSE(h.cmbAttacker.Enabled());
        EXPECT_TRUE(h.fmCasualty.loaded());
    }
}

TEST_F(ExchangeTest, AnsweringACounterCardWithTheLastCardLosesWhenTheDefenderStops) {
    deal({kFlankLeft, kProbe}, {kFlankLeft, kProbe}, 1, 2);
    dice({1, 5, 6});
    h.choose(0);
    expectBoard(
        {"Round  1 Attacker plays Flank Left", "Round   1 Card Flank Left matched play again",
         "Round  2defender plays Probe", "Round   2 Attacker matches Probe Attacker to play",
         "No more cards to play, Attacker loses"},
        {"", ""}, {"", ""}, {kFlankLeft, kProbe});
    EXPECT_EQ(h.cards.DecidingCard, kProbe);
    EXPECT_FALSE(h.cmbAttacker.Enabled());
    EXPECT_EQ(h.fmCasualty.showCount(), 1);
}

}  // namespace
}  // namespace battle::testing
