// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "battle_fixture.h"

namespace battle::testing {
namespace {

// Plays one exchange at a time with scripted dice and compares the whole visible outcome with what
// the rules should give. Each test deals both hands with the attacker's rating and then the
// defender's, scripts the dice and only then chooses a card by its index in the attacker's list,
// because that choice runs the exchange to its end. The defender's slots are scanned in turn for
// an answer, and a roll no higher than the defender's rating lets it lead a card of its own. The
// shared check covers captions, hands, lists and dice together, so an extra or missing step shows
// up. Played cards leave a blank slot and the others keep their places.
class ExchangeTest : public BattleTest {
  protected:
    // Everything a finished exchange must show, and the script used up exactly.
    void expectBoard(const Cards& captions, const Cards& attacker, const Cards& defender,
                     const Cards& defenderPlayed) {
        EXPECT_EQ(commentary(), captions);
        EXPECT_EQ(attackerHand(), attacker);
        EXPECT_EQ(defenderHand(), defender);
        // The defender's list gathers the cards it has played, in order, both answers and cards it
        // led after winning the initiative.
        EXPECT_EQ(items(s.cmbDefender), defenderPlayed);
        expectListShowsAttackerHand();
        // The exchange must roll exactly as often as scripted; captions alone might not reveal a
        // roll that was skipped.
        EXPECT_EQ(random.remaining(), 0u) << "dice left unrolled";
    }
};

// A roll succeeds when it is no higher than the rating, so 3 fails against 2 and the defender
// stops. The attacker still holds Probe, so the battle is undecided: the list stays enabled and no
// Casualties window is shown.
TEST_F(ExchangeTest, TheDefenderAnswersAndLosesTheInitiativeRoll) {
    deal({kFlankLeft, kProbe}, {kFlankLeft, kProbe}, 1, 2);
    dice({3, 6});  // initiative 3 against 2; further pass 6 against 1
    choose(0);
    expectBoard(
        {"Round  1 Attacker plays Flank Left", "Round   1 Card Flank Left matched play again"},
        {"", kProbe}, {"", kProbe}, {kFlankLeft});
    EXPECT_EQ(s.fmCasualty.shows, 0);
    EXPECT_FALSE(s.fraMorvaneEnabled);
    EXPECT_TRUE(s.cmbAttacker.Enabled);
}

// Rolls 1 and 2 are within the defender's rating of 3, so it leads a Probe twice; 4 ends its run
// and 5 is over the attacker's 1. Each card the defender leads opens a new round, which takes
// RoundNo from 1 to 3.
TEST_F(ExchangeTest, TheDefenderWinsTheInitiativeTwiceAndIsAnsweredTwice) {
    deal({kBombard, kFlankLeft, kProbe, kProbe}, {kBombard, kFlankLeft, kProbe, kProbe}, 1, 3);
    dice({1, 2, 4, 5});
    choose(1);
    expectBoard(
        {"Round  1 Attacker plays Flank Left", "Round  1 Cannot match Flank Left, Attacker wins",
         "Round   1 Card Flank Left matched play again", "Round  2defender plays Probe",
         "Round   2 Attacker matches Probe Attacker to play", "Round  3defender plays Probe",
         "Round   3 Attacker matches Probe Attacker to play"},
        {kBombard, "", "", ""}, {kBombard, "", "", ""}, {kFlankLeft, kProbe, kProbe});
    EXPECT_EQ(s.Cards.RoundNo, 3);
    // The slot scanned before the answer wrote the deciding card, and it stands.
    EXPECT_EQ(s.Cards.DecidingCard, kFlankLeft);
    EXPECT_EQ(s.fmCasualty.shows, 0);
}

// Roll 1 against the defender's 1 lets it lead Flank Right, and the attacker holds only Probe. The
// unanswered card becomes the deciding card, and the list is disabled with Probe still in it.
TEST_F(ExchangeTest, TheAttackerCannotAnswerACounterCard) {
    deal({kFlankLeft, kProbe}, {kFlankLeft, kFlankRight}, 2, 1);
    dice({1, 1, 1});  // the initiative is rolled once more after the failed answer
    choose(0);
    expectBoard(
        {"Round  1 Attacker plays Flank Left", "Round   1 Card Flank Left matched play again",
         "Round  2defender plays Flank Right",
         "Round   2  Unable to match Flank Right Attacker loses"},
        {"", kProbe}, {"", ""}, {kFlankLeft, kFlankRight});
    EXPECT_EQ(s.Cards.DecidingCard, kFlankRight);
    EXPECT_FALSE(s.cmbAttacker.Enabled);
    EXPECT_EQ(items(s.cmbAttacker), Cards{kProbe});
    EXPECT_TRUE(s.fmCasualty.loaded);
}

// The scan writes a caption for each defender slot that fails to match, so two wrong cards give
// the same line twice. An unanswered card uses up a single die, and a win leaves the attacker free
// to choose again.
TEST_F(ExchangeTest, ADefenderWithoutTheCardLosesAndPlayGoesOn) {
    deal({kBombard, kProbe}, {kFlankLeft, kFlankRight}, 3, 3);
    dice({1});
    choose(1);
    expectBoard({"Round  1 Attacker plays Probe", "Round  1 Cannot match Probe, Attacker wins",
                 "Round  1 Cannot match Probe, Attacker wins"},
                {kBombard, ""}, {kFlankLeft, kFlankRight}, {});
    EXPECT_EQ(s.Cards.DecidingCard, kProbe);
    EXPECT_EQ(s.fmCasualty.shows, 1);
    EXPECT_TRUE(s.cmbAttacker.Enabled);

    // The same hands and round counter carry on; the last card unanswered still wins.
    told.commentary.lines.clear();
    dice({1});
    choose(0);
    expectBoard({"Round  2 Attacker plays Bombard", "Round  2 Cannot match Bombard, Attacker wins",
                 "Round  2 Cannot match Bombard, Attacker wins"},
                {"", ""}, {kFlankLeft, kFlankRight}, {});
    EXPECT_EQ(s.Cards.DecidingCard, kBombard);
    EXPECT_EQ(s.fmCasualty.shows, 2);
    EXPECT_TRUE(s.cmbAttacker.Enabled);
}

// The option has to be set before the first choice. Flank Left then answers from the first slot
// although the defender holds no Bombard, so no "Cannot match" caption appears.
TEST_F(ExchangeTest, MorvaneWithTheDefenderAnswersABombardWithAnotherCard) {
    deal({kBombard, kProbe}, {kFlankLeft, kProbe}, 3, 0);
    s.leaderOption = Leader::kWithDefender;
    dice({1, 4});  // no initiative at rating 0; further pass 4 against 3: none
    choose(0);
    expectBoard({"Round  1 Attacker plays Bombard", "Round   1 Card Flank Left matched play again"},
                {"", kProbe}, {"", kProbe}, {kFlankLeft});
    EXPECT_EQ(s.LeaderState, "x");
    EXPECT_EQ(s.Matched, 1);
    EXPECT_EQ(s.fmCasualty.shows, 0);
}

// Roll 2 is within the attacker's 3, so the defender's slots are scanned again without a new
// round. This time both the emptied slot and the Probe fail to match, giving two captions, and the
// exchange that was answered ends as a win for the attacker. The 6 is the last die used.
TEST_F(ExchangeTest, AFurtherPassAfterMorvaneRescansTheSameBombard) {
    deal({kBombard, kProbe}, {kFlankLeft, kProbe}, 3, 0);
    s.leaderOption = Leader::kWithDefender;
    dice({1, 2, 6});  // further pass 2 against 3: the scan runs again
    choose(0);
    expectBoard({"Round  1 Attacker plays Bombard", "Round   1 Card Flank Left matched play again",
                 "Round  1 Cannot match Bombard, Attacker wins",
                 "Round  1 Cannot match Bombard, Attacker wins"},
                {"", kProbe}, {"", kProbe}, {kFlankLeft});
    EXPECT_EQ(s.Cards.RoundNo, 1);
    EXPECT_EQ(s.Cards.DecidingCard, kBombard);
    EXPECT_EQ(s.fmCasualty.shows, 1);
}

// Index 2 is the Probe, which keeps a Bombard for the second choice, the card on which Morvane's
// side matters. The first choice fixes LeaderState at "a", and the later change of option leaves
// it so.
TEST_F(ExchangeTest, MorvaneIsChosenOnlyWhileTheFrameIsEnabled) {
    deal({kBombard, kBombard, kProbe}, {kFlankLeft, kProbe}, 1, 0);
    s.leaderOption = Leader::kWithAttacker;
    dice({1, 6});
    choose(2);
    EXPECT_EQ(s.LeaderState, "a");
    s.leaderOption = Leader::kWithDefender;  // too late: the frame is disabled
    dice({6});
    choose(0);
    EXPECT_EQ(s.LeaderState, "a");
}

// Even the lowest face, 1, is above a rating of 0, so the defender cannot lead after its answer.
TEST_F(ExchangeTest, ARatingOfZeroNeverSeizesTheInitiative) {
    deal({kProbe, kProbe}, {kProbe}, 1, 0);
    dice({1, 6});
    choose(0);
    expectBoard({"Round  1 Attacker plays Probe", "Round   1 Card Probe matched play again"},
                {"", kProbe}, {""}, {kProbe});
}

// Index 2 is the second Probe, yet the slot emptied is the first one holding that text, so the
// hand reads Bombard, blank, Probe. The list shows Bombard and Probe whichever of the two goes.
TEST_F(ExchangeTest, ThePlayedCardLeavesTheListAndNothingIsSelected) {
    deal({kBombard, kProbe, kProbe}, {kFlankLeft}, 1, 0);
    dice({1});
    choose(2);
    EXPECT_EQ(attackerHand(), (Cards{kBombard, "", kProbe}));
    expectListShowsAttackerHand();
    // With nothing selected a further play does nothing.
    told.commentary.lines.clear();
    AttackerPlay(s, told);
    EXPECT_EQ(commentary(), Cards{});
    EXPECT_EQ(s.Cards.RoundNo, 1);
}

// The attacker's last card.

TEST_F(ExchangeTest, TheLastCardUnansweredWinsTheBattle) {
    deal({kProbe}, {kFlankLeft}, 1, 1);
    dice({1});
    choose(0);
    expectBoard({"Round  1 Attacker plays Probe", "Round  1 Cannot match Probe, Attacker wins"},
                {""}, {kFlankLeft}, {});
    EXPECT_EQ(s.Cards.DecidingCard, kProbe);
    // A battle won with the last card leaves the list enabled though it is empty; only the lost
    // battles here disable it.
    EXPECT_TRUE(s.cmbAttacker.Enabled);
    EXPECT_TRUE(s.fmCasualty.loaded);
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
    // The two hands differ in where the answer lies. In the first, Probe is in slot one and
    // answers at once; in the second, Bombard is scanned first and leaves its "Cannot match" line
    // before the answer.
    for (const auto& c : cases) {
        deal({kProbe}, c.defender, 1, 3);
        s.DefenderCard = kEnvelopment;  // left over from an earlier battle
        s.Cards.DecidingCard = "";
        dice({1});  // no initiative roll: the attacker has nothing to answer with
        choose(0);
        expectBoard(c.captions, {""}, c.defenderAfter, {kProbe});
        EXPECT_EQ(s.Cards.DecidingCard, kProbe);
        EXPECT_EQ(s.DefenderCard, kProbe);
        EXPECT_FALSE(s.cmbAttacker.Enabled);
        EXPECT_TRUE(s.fmCasualty.loaded);
    }
}

// Roll 1 is within the defender's 2, so it leads Probe and the attacker answers with its last
// card; 5 then stops the defender. The answer would normally leave the attacker to play, but with
// an empty hand the battle is lost, and Probe decides it.
TEST_F(ExchangeTest, AnsweringACounterCardWithTheLastCardLosesWhenTheDefenderStops) {
    deal({kFlankLeft, kProbe}, {kFlankLeft, kProbe}, 1, 2);
    dice({1, 5, 6});
    choose(0);
    expectBoard(
        {"Round  1 Attacker plays Flank Left", "Round   1 Card Flank Left matched play again",
         "Round  2defender plays Probe", "Round   2 Attacker matches Probe Attacker to play",
         "No more cards to play, Attacker loses"},
        {"", ""}, {"", ""}, {kFlankLeft, kProbe});
    EXPECT_EQ(s.Cards.DecidingCard, kProbe);
    EXPECT_FALSE(s.cmbAttacker.Enabled);
    EXPECT_EQ(s.fmCasualty.shows, 1);
}

}  // namespace
}  // namespace battle::testing
