// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "battle_fixture.h"

namespace battle::testing {
namespace {

using runtime::ScriptedPrompts;

// A shuffle that exchanges slot i with swaps[i], and leaves every other slot where it is.
std::vector<float> shuffle(const std::map<int, int>& swaps) {
    // A shuffle takes one number for each of the 64 slots, so slots that stay put need one too.
    // Leaving them out would shift every later number to the wrong slot.
    std::vector<float> numbers;
    for (int i = 1; i <= kDeckSize; ++i) {
        const auto swap = swaps.find(i);
        // A slot missing from the map is exchanged with itself. The partner must be the slot
        // itself or a later one, because the shuffle never reaches back to an earlier slot.
        numbers.push_back(
            runtime::ScriptedRandom::slotNumber(i, swap == swaps.end() ? i : swap->second));
    }
    return numbers;
}

// Brings Bombard, Probe, Flank Left, Flank Right, Frontal Assault to the attacker's five
// slots and Bombard, Envelopment, Flank Left, Probe to the defender's four.
const std::map<int, int> kFiveAgainstFour = {{1, 64}, {2, 50}, {3, 16}, {4, 30},
                                             {6, 58}, {7, 51}, {8, 17}, {9, 44}};

// The four questions in the order Draw asks them. Tests list them with repeats, so a refused reply
// shows up as the same question twice.
const ScriptedPrompts::Asked kQ1{"How Many Attacker cards", "Attacker", "1"};
const ScriptedPrompts::Asked kQ2{"Attacker Tactical Rating", "Attacker", "1"};
const ScriptedPrompts::Asked kQ3{"How Many Defender Cards", "Defender", "1"};
const ScriptedPrompts::Asked kQ4{"Defender Tactical Rating", "Defender", "1"};

// Start-up builds the deck in its known runs, which the exchange maps rely on to bring chosen
// cards to the top.
class DrawTest : public BattleTest {
  protected:
    void SetUp() override { Form_Load(s, random); }
};

// The attacker takes slots 1 to 5 of the shuffled deck and the defender slots 6 to 9. The leader
// option and frame are set beforehand to values that Draw has to reset.
TEST_F(DrawTest, DealsTheShuffledDeckAndSortsBothHands) {
    prompts.reply({"5", "2", "4", "1"});
    random.add(shuffle(kFiveAgainstFour));
    s.leaderOption = Leader::kWithDefender;
    s.fraMorvaneEnabled = false;

    draw();

    EXPECT_EQ(prompts.inputs(), (std::vector<ScriptedPrompts::Asked>{kQ1, kQ2, kQ3, kQ4}));
    EXPECT_EQ(random.remaining(), 0u);
    // The expected deck is made separately, by applying the same exchanges to a newly built one in
    // ascending slot order, as the shuffle does.
    DeckSlots expected;
    BuildDeck(expected);
    for (const auto& [slot, other] : kFiveAgainstFour) {
        std::swap(expected[slot], expected[other]);
    }
    EXPECT_EQ(expected[1], kBombard);  // the exchanges above, spelled out for the first slots
    // Slot 5 is not in the map, so it keeps the Frontal Assault of the first run. Slot 2 receives
    // a Probe from slot 50, within the run from 44 to 50.
    EXPECT_EQ(slots(s.Deck, 9), (Cards{kBombard, kProbe, kFlankLeft, kFlankRight, kFrontalAssault,
                                       kBombard, kEnvelopment, kFlankLeft, kProbe}));
    EXPECT_EQ(s.Deck, expected);

    // Sorting happens in the hands only; the deck checked above keeps its shuffled order.
    EXPECT_EQ(attackerHand(), (Cards{kBombard, kFlankLeft, kFlankRight, kFrontalAssault, kProbe}));
    EXPECT_EQ(defenderHand(), (Cards{kBombard, kEnvelopment, kFlankLeft, kProbe}));
    EXPECT_EQ(drawText(s.lblDraw),
              "Attacker Hand  5 Defender Hand 4\r"
              "Attacker Tactical  2 Defender Tactical  1\r"
              "Play Attacker Card");
    EXPECT_EQ(attackerHandText(s.lblAttackerHand),
              "\rBombard\rFlank Left\rFlank Right\rFrontal Assault\rProbe");
    EXPECT_EQ(defenderHandText(s.lblDefenderHand),
              "\r 1:  Bombard\r 2:  Envelopment\r 3:  Flank Left\r 4:  Probe");
    EXPECT_EQ(items(s.cmbAttacker),
              (Cards{kBombard, kFlankLeft, kFlankRight, kFrontalAssault, kProbe}));
    EXPECT_EQ(s.cmbAttacker.ListIndex(), -1);
    // The defender's list shows cards as they are played, so it is empty after a deal while the
    // attacker's is full.
    EXPECT_EQ(s.cmbDefender.ListCount(), 0);
    EXPECT_TRUE(s.fraMorvaneEnabled);
    EXPECT_TRUE((s.leaderOption == Leader::kNotPlayed));
    EXPECT_FALSE((s.leaderOption == Leader::kWithDefender));
    EXPECT_EQ(s.LeaderState, "x");
    EXPECT_EQ(s.Cards.RoundNo, 0);
}

// With no exchanges the deck is dealt as built, slots 1 to 16 to the attacker and 17 to 32 to the
// defender. Both sides of the comparison are sorted, so it tests that no card is lost or dealt
// twice, whatever the order within the hands.
TEST_F(DrawTest, SixteenAgainstSixteenDealsThirtyTwoSlots) {
    prompts.reply({"16", "3", "16", "3"});
    random.add(shuffle({}));
    draw();
    Cards top = slots(s.Deck, 32);
    Cards dealt = attackerHand();
    const Cards defender = defenderHand();
    dealt.insert(dealt.end(), defender.begin(), defender.end());
    std::sort(top.begin(), top.end());
    std::sort(dealt.begin(), dealt.end());
    EXPECT_EQ(dealt, top);
    EXPECT_EQ(attackerHand().front(), kFlankLeft);  // 15 Frontal Assault and a Flank Left
    EXPECT_EQ(defenderHand().back(), kFlankRight);  // 13 Flank Left and 3 Flank Right
    EXPECT_EQ(s.Cards.DefenderHand[17], "");
}

// The second shuffle exchanges only slots 1 and 2, so the first deal's order must still be there
// beneath it. Both slots belong to the attacker, so the sorted hand comes out the same and only
// the deck shows the difference.
TEST_F(DrawTest, EachDrawShufflesTheOrderThePreviousOneLeft) {
    prompts.reply({"5", "2", "4", "1", "5", "2", "4", "1"});
    random.add(shuffle(kFiveAgainstFour));
    draw();
    DeckSlots previous = s.Deck;
    random.add(shuffle({{1, 2}}));
    draw();
    std::swap(previous[1], previous[2]);
    EXPECT_EQ(s.Deck, previous);
    EXPECT_EQ(attackerHand(), (Cards{kBombard, kFlankLeft, kFlankRight, kFrontalAssault, kProbe}));
}

// The deal a fixed seed gives, pinned as a card game pins its shuffles: the soak tests' seeds
// replay their battles only while it stays the same.
TEST(Draw, ASeededShuffleDealsItsOwnHands) {
    runtime::SeededRandom random(7);
    runtime::ScriptedPrompts prompts;
    prompts.reply({"5", "2", "4", "1"});
    State s;
    Form_Load(s, random);
    // Draw returns true when it has dealt; without that the hands below would mean nothing.
    ASSERT_TRUE(Draw(s, prompts, random, BattleObserver::nobody()));
    EXPECT_EQ(slots(s.Cards.AttackerHand, 5),
              (Cards{kBombard, kFlankLeft, kFlankRight, kFlankRight, kFrontalAssault}));
    EXPECT_EQ(slots(s.Cards.DefenderHand, 4),
              (Cards{kFlankLeft, kFlankLeft, kFlankLeft, kFlankRight}));
}

// Each shuffle works on the result of the one before, so a card lost or doubled once would stay
// wrong. Checking after each draw names the first one that fails.
TEST(Draw, AThousandDrawsKeepTheDeckWhole) {
    runtime::ClockRandom random;
    runtime::ScriptedPrompts prompts;
    State s;
    Form_Load(s, random);
    const DeckSlots built = s.Deck;
    for (int draw = 0; draw < 1000; ++draw) {
        prompts.reply({"16", "3", "16", "0"});
        Draw(s, prompts, random, BattleObserver::nobody());
        ASSERT_EQ(composition(s.Deck), kComposition) << "after draw " << draw;
    }
    EXPECT_NE(s.Deck, built);
}

// Replies that end Draw early, and what each leaves stored.
TEST_F(DrawTest, RepliesAreStoredBeforeTheRangeTest) {
    // A number is stored before its range is tested, so a refused 17 or 300 remains after the
    // cancel that follows. Halves round to the even neighbour: "2.5" gives 2, which is accepted,
    // and "3.5" gives 4, which is refused as a rating. An empty reply ends the draw and leaves the
    // stored number alone. "abc" and "99999" also end it at once, with no second question and
    // nothing stored.
    const struct {
        std::initializer_list<std::string> replies;
        std::vector<ScriptedPrompts::Asked> asked;
        int attackerCount, attackerTactical, defenderCount, defenderTactical;
    } cases[] = {
        {{"0", ""}, {kQ1, kQ1}, 0, 0, 0, 0},
        {{"17", ""}, {kQ1, kQ1}, 17, 0, 0, 0},
        {{"2.5", "3.5", ""}, {kQ1, kQ2, kQ2}, 2, 4, 0, 0},
        {{"3", "0", ""}, {kQ1, kQ2, kQ2}, 3, 0, 0, 0},
        {{"5", "2", ""}, {kQ1, kQ2, kQ3}, 5, 2, 0, 0},
        {{"5", "2", "4", "-1", "4", ""}, {kQ1, kQ2, kQ3, kQ4, kQ4, kQ4}, 5, 2, 4, 4},
        {{"300", ""}, {kQ1, kQ1}, 300, 0, 0, 0},
        {{"abc"}, {kQ1}, 0, 0, 0, 0},
        {{"99999"}, {kQ1}, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        // Each case gets its own state, since numbers stored by one case would otherwise show up
        // in the next.
        runtime::ScriptedRandom noShuffle;
        runtime::ScriptedPrompts asked;
        State fresh;
        Form_Load(fresh, noShuffle);
        asked.reply(c.replies);
        Draw(fresh, asked, noShuffle, BattleObserver::nobody());
        const std::string label = *c.replies.begin();
        EXPECT_EQ(asked.inputs(), c.asked) << label;
        EXPECT_EQ(fresh.AttackerCount, c.attackerCount) << label;
        EXPECT_EQ(fresh.AttackerTactical, c.attackerTactical) << label;
        EXPECT_EQ(fresh.DefenderCount, c.defenderCount) << label;
        EXPECT_EQ(fresh.DefenderTactical, c.defenderTactical) << label;
        // Nothing dealt: no number drawn, the list empty, the summary as start-up left it.
        EXPECT_EQ(noShuffle.drawn(), 0u) << label;
        EXPECT_EQ(fresh.cmbAttacker.ListCount(), 0) << label;
        EXPECT_EQ(drawText(fresh.lblDraw), "Click on the Picture to draw the Attacker's Hand");
    }
}

// The attacker's count refuses 0 and 17 and takes 5. The attacker's rating refuses 0, while the
// defender's accepts it, so the last reply is not asked again.
TEST_F(DrawTest, RejectedRepliesAreAskedAgainUntilOneFits) {
    prompts.reply({"0", "17", "5", "0", "2", "4", "0"});
    random.add(shuffle(kFiveAgainstFour));
    draw();
    EXPECT_EQ(prompts.inputs(),
              (std::vector<ScriptedPrompts::Asked>{kQ1, kQ1, kQ1, kQ2, kQ2, kQ3, kQ4}));
    EXPECT_EQ(s.DefenderTactical, 0);
    EXPECT_EQ(drawText(s.lblDraw),
              "Attacker Hand  5 Defender Hand 4\r"
              "Attacker Tactical  2 Defender Tactical  0\r"
              "Play Attacker Card");
}

// The state ends up mixed: the attacker's 3 and 1 are new, while the defender's 4 and 1 come from
// the first draw.
TEST_F(DrawTest, CancelAtTheThirdQuestionKeepsTheFirstAnswersAndDealsNothing) {
    prompts.reply({"5", "2", "4", "1"});
    random.add(shuffle(kFiveAgainstFour));
    draw();
    prompts.reply({"3", "1", ""});
    draw();
    EXPECT_EQ(s.AttackerCount, 3);
    EXPECT_EQ(s.AttackerTactical, 1);
    EXPECT_EQ(s.DefenderCount, 4);
    EXPECT_EQ(s.DefenderTactical, 1);
    // Clear ran: the previous hands are blanked to "0" and the list is empty.
    EXPECT_EQ(attackerHand(), (Cards{"0", "0", "0"}));
    EXPECT_EQ(defenderHand(), (Cards{"0", "0", "0", "0"}));
    EXPECT_EQ(s.cmbAttacker.ListCount(), 0);
    EXPECT_EQ(defenderHandText(s.lblDefenderHand), "");
    // The summary is rewritten only by a deal, so it still reports 5 attacker cards although the
    // stored count is now 3.
    EXPECT_EQ(drawText(s.lblDraw),
              "Attacker Hand  5 Defender Hand 4\r"
              "Attacker Tactical  2 Defender Tactical  1\r"
              "Play Attacker Card");
}

// The refused 300 stays stored, and the Clear that follows uses it, cut to 20 slots. The next draw
// replaces it with 5, and only those five slots reach the hand and the list.
TEST_F(DrawTest, AStoredCountOfThreeHundredDoesNotBreakClearOrTheNextDraw) {
    prompts.reply({"300", ""});
    draw();
    EXPECT_EQ(s.AttackerCount, 300);
    ClearBattle(s, told);
    prompts.reply({"5", "2", "4", "1"});
    random.add(shuffle(kFiveAgainstFour));
    draw();
    EXPECT_EQ(s.AttackerCount, 5);
    EXPECT_EQ(attackerHand(), (Cards{kBombard, kFlankLeft, kFlankRight, kFrontalAssault, kProbe}));
    EXPECT_EQ(s.Cards.AttackerHand[6], "0");  // blanked by the Clear, beyond the new hand
    EXPECT_EQ(s.cmbAttacker.ListCount(), 5);
}

}  // namespace
}  // namespace battle::testing
