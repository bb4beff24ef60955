// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "battle_fixture.h"

namespace battle::testing {
namespace {

class ExchangeTest : public BattleTest {
  protected:
    // Everything a finished exchange must show, and the script used up exactly.
    void ExpectBoard(const Cards& captions, const Cards& attacker, const Cards& defender,
                     const Cards& defenderPlayed) {
        EXPECT_EQ(h.lblCard.History(), captions);
        EXPECT_EQ(AttackerHand(), attacker);
        EXPECT_EQ(DefenderHand(), defender);
        EXPECT_EQ(h.cmbDefender.Items(), defenderPlayed);
        ExpectListShowsAttackerHand();
        EXPECT_EQ(random.Remaining(), 0u) << "dice left unrolled";
    }
};

TEST_F(ExchangeTest, TheDefenderAnswersAndLosesTheInitiativeRoll) {
    Deal({kFlankLeft, kProbe}, {kFlankLeft, kProbe}, 1, 2);
    Dice({3, 6});  // initiative 3 against 2; further pass 6 against 1
    h.Choose(0);
    ExpectBoard(
        {"Round  1 Attacker plays Flank Left", "Round   1 Card Flank Left matched play again"},
        {"", kProbe}, {"", kProbe}, {kFlankLeft});
    EXPECT_EQ(h.fmCasualty.ShowCount(), 0);
    EXPECT_FALSE(h.fraMorvane.Enabled());
    EXPECT_TRUE(h.cmbAttacker.Enabled());
}

TEST_F(ExchangeTest, TheDefenderWinsTheInitiativeTwiceAndIsAnsweredTwice) {
    Deal({kBombard, kFlankLeft, kProbe, kProbe}, {kBombard, kFlankLeft, kProbe, kProbe}, 1, 3);
    Dice({1, 2, 4, 5});
    h.Choose(1);
    ExpectBoard(
        {"Round  1 Attacker plays Flank Left", "Round  1 Cannot match Flank Left, Attacker wins",
         "Round   1 Card Flank Left matched play again", "Round  2defender plays Probe",
         "Round   2 Attacker matches Probe Attacker to play", "Round  3defender plays Probe",
         "Round   3 Attacker matches Probe Attacker to play"},
        {kBombard, "", "", ""}, {kBombard, "", "", ""}, {kFlankLeft, kProbe, kProbe});
    EXPECT_EQ(h.cards.RoundNo, 3);
    // The slot scanned before the answer wrote the deciding card, and it stands.
    EXPECT_EQ(h.cards.DecidingCard, kFlankLeft);
    EXPECT_EQ(h.fmCasualty.ShowCount(), 0);
}

TEST_F(ExchangeTest, TheAttackerCannotAnswerACounterCard) {
    Deal({kFlankLeft, kProbe}, {kFlankLeft, kFlankRight}, 2, 1);
    Dice({1, 1, 1});  // the initiative is rolled once more after the failed answer
    h.Choose(0);
    ExpectBoard(
        {"Round  1 Attacker plays Flank Left", "Round   1 Card Flank Left matched play again",
         "Round  2defender plays Flank Right",
         "Round   2  Unable to match Flank Right Attacker loses"},
        {"", kProbe}, {"", ""}, {kFlankLeft, kFlankRight});
    EXPECT_EQ(h.cards.DecidingCard, kFlankRight);
    EXPECT_FALSE(h.cmbAttacker.Enabled());
    EXPECT_EQ(h.cmbAttacker.Items(), Cards{kProbe});
    EXPECT_TRUE(h.fmCasualty.Loaded());
}

TEST_F(ExchangeTest, ADefenderWithoutTheCardLosesAndPlayGoesOn) {
    Deal({kBombard, kProbe}, {kFlankLeft, kFlankRight}, 3, 3);
    Dice({1});
    h.Choose(1);
    ExpectBoard({"Round  1 Attacker plays Probe", "Round  1 Cannot match Probe, Attacker wins",
                 "Round  1 Cannot match Probe, Attacker wins"},
                {kBombard, ""}, {kFlankLeft, kFlankRight}, {});
    EXPECT_EQ(h.cards.DecidingCard, kProbe);
    EXPECT_EQ(h.fmCasualty.ShowCount(), 1);
    EXPECT_TRUE(h.cmbAttacker.Enabled());

    // The same hands and round counter carry on; the last card unanswered still wins.
    h.lblCard.ForgetHistory();
    Dice({1});
    h.Choose(0);
    ExpectBoard({"Round  2 Attacker plays Bombard", "Round  2 Cannot match Bombard, Attacker wins",
                 "Round  2 Cannot match Bombard, Attacker wins"},
                {"", ""}, {kFlankLeft, kFlankRight}, {});
    EXPECT_EQ(h.cards.DecidingCard, kBombard);
    EXPECT_EQ(h.fmCasualty.ShowCount(), 2);
    EXPECT_TRUE(h.cmbAttacker.Enabled());
}

TEST_F(ExchangeTest, MorvaneWithTheDefenderAnswersABombardWithAnotherCard) {
    Deal({kBombard, kProbe}, {kFlankLeft, kProbe}, 3, 0);
    h.optMD.SetValue(true);
    Dice({1, 4});  // no initiative at rating 0; further pass 4 against 3: none
    h.Choose(0);
    ExpectBoard({"Round  1 Attacker plays Bombard", "Round   1 Card Flank Left matched play again"},
                {"", kProbe}, {"", kProbe}, {kFlankLeft});
    EXPECT_EQ(b.LeaderState, "x");
    EXPECT_EQ(b.Matched, 1);
    EXPECT_EQ(h.fmCasualty.ShowCount(), 0);
}

TEST_F(ExchangeTest, AFurtherPassAfterMorvaneRescansTheSameBombard) {
    Deal({kBombard, kProbe}, {kFlankLeft, kProbe}, 3, 0);
    h.optMD.SetValue(true);
    Dice({1, 2, 6});  // further pass 2 against 3: the scan runs again
    h.Choose(0);
    ExpectBoard({"Round  1 Attacker plays Bombard", "Round   1 Card Flank Left matched play again",
                 "Round  1 Cannot match Bombard, Attacker wins",
                 "Round  1 Cannot match Bombard, Attacker wins"},
                {"", kProbe}, {"", kProbe}, {kFlankLeft});
    EXPECT_EQ(h.cards.RoundNo, 1);
    EXPECT_EQ(h.cards.DecidingCard, kBombard);
    EXPECT_EQ(h.fmCasualty.ShowCount(), 1);
}

TEST_F(ExchangeTest, MorvaneIsChosenOnlyWhileTheFrameIsEnabled) {
    Deal({kBombard, kBombard, kProbe}, {kFlankLeft, kProbe}, 1, 0);
    h.optMA.SetValue(true);
    Dice({1, 6});
    h.Choose(2);
    EXPECT_EQ(b.LeaderState, "a");
    h.optMD.SetValue(true);  // too late: the frame is disabled
    Dice({6});
    h.Choose(0);
    EXPECT_EQ(b.LeaderState, "a");
}

TEST_F(ExchangeTest, ARatingOfZeroNeverSeizesTheInitiative) {
    Deal({kProbe, kProbe}, {kProbe}, 1, 0);
    Dice({1, 6});
    h.Choose(0);
    ExpectBoard({"Round  1 Attacker plays Probe", "Round   1 Card Probe matched play again"},
                {"", kProbe}, {""}, {kProbe});
}

TEST_F(ExchangeTest, ThePlayedCardLeavesTheListAndNothingIsSelected) {
    Deal({kBombard, kProbe, kProbe}, {kFlankLeft}, 1, 0);
    Dice({1});
    h.Choose(2);
    EXPECT_EQ(AttackerHand(), (Cards{kBombard, "", kProbe}));
    ExpectListShowsAttackerHand();
    // With nothing selected a further play does nothing.
    h.lblCard.ForgetHistory();
    b.AttackerPlay();
    EXPECT_EQ(h.lblCard.History(), Cards{});
    EXPECT_EQ(h.cards.RoundNo, 1);
}

// The attacker's last card.

TEST_F(ExchangeTest, TheLastCardUnansweredWinsTheBattle) {
    Deal({kProbe}, {kFlankLeft}, 1, 1);
    Dice({1});
    h.Choose(0);
    ExpectBoard({"Round  1 Attacker plays Probe", "Round  1 Cannot match Probe, Attacker wins"},
                {""}, {kFlankLeft}, {});
    EXPECT_EQ(h.cards.DecidingCard, kProbe);
    EXPECT_TRUE(h.cmbAttacker.Enabled());
    EXPECT_TRUE(h.fmCasualty.Loaded());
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
        Deal({kProbe}, c.defender, 1, 3);
        b.DefenderCard = kEnvelopment;  // left over from an earlier battle
        h.cards.DecidingCard = "";
        Dice({1});  // no initiative roll: the attacker has nothing to answer with
        h.Choose(0);
        ExpectBoard(c.captions, {""}, c.defenderAfter, {kProbe});
        EXPECT_EQ(h.cards.DecidingCard, kProbe);
        EXPECT_EQ(b.DefenderCard, kProbe);
        EXPECT_FALSE(h.cmbAttacker.Enabled());
        EXPECT_TRUE(h.fmCasualty.Loaded());
    }
}

TEST_F(ExchangeTest, AnsweringACounterCardWithTheLastCardLosesWhenTheDefenderStops) {
    Deal({kFlankLeft, kProbe}, {kFlankLeft, kProbe}, 1, 2);
    Dice({1, 5, 6});
    h.Choose(0);
    ExpectBoard(
        {"Round  1 Attacker plays Flank Left", "Round   1 Card Flank Left matched play again",
         "Round  2defender plays Probe", "Round   2 Attacker matches Probe Attacker to play",
         "No more cards to play, Attacker loses"},
        {"", ""}, {"", ""}, {kFlankLeft, kProbe});
    EXPECT_EQ(h.cards.DecidingCard, kProbe);
    EXPECT_FALSE(h.cmbAttacker.Enabled());
    EXPECT_EQ(h.fmCasualty.ShowCount(), 1);
}

}  // namespace
}  // namespace battle::testing
