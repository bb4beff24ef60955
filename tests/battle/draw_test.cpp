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
    std::vector<float> numbers;
    for (int i = 1; i <= kDeckSize; ++i) {
        const auto swap = swaps.find(i);
        numbers.push_back(
            runtime::ScriptedRandom::slotNumber(i, swap == swaps.end() ? i : swap->second));
    }
    return numbers;
}

// Brings Bombard, Probe, Flank Left, Flank Right, Frontal Assault to the attacker's five
// slots and Bombard, Envelopment, Flank Left, Probe to the defender's four.
const std::map<int, int> kFiveAgainstFour = {{1, 64}, {2, 50}, {3, 16}, {4, 30},
                                             {6, 58}, {7, 51}, {8, 17}, {9, 44}};

const ScriptedPrompts::Asked kQ1{"How Many Attacker cards", "Attacker", "1"};
const ScriptedPrompts::Asked kQ2{"Attacker Tactical Rating", "Attacker", "1"};
const ScriptedPrompts::Asked kQ3{"How Many Defender Cards", "Defender", "1"};
const ScriptedPrompts::Asked kQ4{"Defender Tactical Rating", "Defender", "1"};

class DrawTest : public BattleTest {
  protected:
    void SetUp() override { b.Form_Load(); }
};

TEST_F(DrawTest, DealsTheShuffledDeckAndSortsBothHands) {
    h.prompts.reply({"5", "2", "4", "1"});
    random.add(shuffle(kFiveAgainstFour));
    h.optMD.setValue(true);
    h.fraMorvane.setEnabled(false);

    b.Draw();

    EXPECT_EQ(h.prompts.inputs(), (std::vector<ScriptedPrompts::Asked>{kQ1, kQ2, kQ3, kQ4}));
    EXPECT_EQ(random.remaining(), 0u);
    DeckSlots expected;
    BuildDeck(expected);
    for (const auto& [slot, other] : kFiveAgainstFour) {
        std::swap(expected[slot], expected[other]);
    }
    EXPECT_EQ(expected[1], kBombard);  // the exchanges above, spelled out for the first slots
    EXPECT_EQ(slots(b.Deck, 9), (Cards{kBombard, kProbe, kFlankLeft, kFlankRight, kFrontalAssault,
                                       kBombard, kEnvelopment, kFlankLeft, kProbe}));
    EXPECT_EQ(b.Deck, expected);

    EXPECT_EQ(attackerHand(), (Cards{kBombard, kFlankLeft, kFlankRight, kFrontalAssault, kProbe}));
    EXPECT_EQ(defenderHand(), (Cards{kBombard, kEnvelopment, kFlankLeft, kProbe}));
    EXPECT_EQ(h.lblDraw.Caption(),
              "Attacker Hand  5 Defender Hand 4\r"
              "Attacker Tactical  2 Defender Tactical  1\r"
              "Play Attacker Card");
    EXPECT_EQ(h.lblAttackerHand.Caption(),
              "\rBombard\rFlank Left\rFlank Right\rFrontal Assault\rProbe");
    EXPECT_EQ(h.lblDefenderHand.Caption(),
              "\r 1:  Bombard\r 2:  Envelopment\r 3:  Flank Left\r 4:  Probe");
    EXPECT_EQ(h.cmbAttacker.items(),
              (Cards{kBombard, kFlankLeft, kFlankRight, kFrontalAssault, kProbe}));
    EXPECT_EQ(h.cmbAttacker.ListIndex(), -1);
    EXPECT_EQ(h.cmbDefender.ListCount(), 0);
    EXPECT_TRUE(h.fraMorvane.Enabled());
    EXPECT_TRUE(h.optMN.Value());
    EXPECT_FALSE(h.optMD.Value());
    EXPECT_EQ(b.LeaderState, "x");
    EXPECT_EQ(h.cards.RoundNo, 0);
}

TEST_F(DrawTest, SixteenAgainstSixteenDealsThirtyTwoSlots) {
    h.prompts.reply({"16", "3", "16", "3"});
    random.add(shuffle({}));
    b.Draw();
    Cards top = slots(b.Deck, 32);
    Cards dealt = attackerHand();
    const Cards defender = defenderHand();
    dealt.insert(dealt.end(), defender.begin(), defender.end());
    std::sort(top.begin(), top.end());
    std::sort(dealt.begin(), dealt.end());
    EXPECT_EQ(dealt, top);
    EXPECT_EQ(attackerHand().front(), kFlankLeft);  // 15 Frontal Assault and a Flank Left
    EXPECT_EQ(defenderHand().back(), kFlankRight);  // 13 Flank Left and 3 Flank Right
    EXPECT_EQ(h.cards.DefenderHand[17], "");
}

TEST_F(DrawTest, EachDrawShufflesTheOrderThePreviousOneLeft) {
    h.prompts.reply({"5", "2", "4", "1", "5", "2", "4", "1"});
    random.add(shuffle(kFiveAgainstFour));
    b.Draw();
    DeckSlots previous = b.Deck;
    random.add(shuffle({{1, 2}}));
    b.Draw();
    std::swap(previous[1], previous[2]);
    EXPECT_EQ(b.Deck, previous);
    EXPECT_EQ(attackerHand(), (Cards{kBombard, kFlankLeft, kFlankRight, kFrontalAssault, kProbe}));
}

TEST(Draw, AThousandDrawsKeepTheDeckWhole) {
    runtime::ClockRandom random;
    HeadlessBattle h(random);
    h.battle.Form_Load();
    const DeckSlots built = h.battle.Deck;
    for (int draw = 0; draw < 1000; ++draw) {
        h.prompts.reply({"16", "3", "16", "0"});
        h.battle.Draw();
        ASSERT_EQ(composition(h.battle.Deck), kComposition) << "after draw " << draw;
    }
    EXPECT_NE(h.battle.Deck, built);
}

// Replies that end Draw early, and what each leaves stored.
TEST_F(DrawTest, RepliesAreStoredBeforeTheRangeTest) {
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
        runtime::ScriptedRandom noShuffle;
        HeadlessBattle fresh(noShuffle);
        fresh.battle.Form_Load();
        fresh.prompts.reply(c.replies);
        fresh.battle.Draw();
        const std::string label = *c.replies.begin();
        EXPECT_EQ(fresh.prompts.inputs(), c.asked) << label;
        EXPECT_EQ(fresh.battle.AttackerCount, c.attackerCount) << label;
        EXPECT_EQ(fresh.battle.AttackerTactical, c.attackerTactical) << label;
        EXPECT_EQ(fresh.battle.DefenderCount, c.defenderCount) << label;
        EXPECT_EQ(fresh.battle.DefenderTactical, c.defenderTactical) << label;
        // Nothing dealt: no number drawn, the list empty, the summary as start-up left it.
        EXPECT_EQ(noShuffle.drawn(), 0u) << label;
        EXPECT_EQ(fresh.cmbAttacker.ListCount(), 0) << label;
        EXPECT_EQ(fresh.lblDraw.Caption(), "Click on the Picture to draw the Attacker's Hand");
    }
}

TEST_F(DrawTest, RejectedRepliesAreAskedAgainUntilOneFits) {
    h.prompts.reply({"0", "17", "5", "0", "2", "4", "0"});
    random.add(shuffle(kFiveAgainstFour));
    b.Draw();
    EXPECT_EQ(h.prompts.inputs(),
              (std::vector<ScriptedPrompts::Asked>{kQ1, kQ1, kQ1, kQ2, kQ2, kQ3, kQ4}));
    EXPECT_EQ(b.DefenderTactical, 0);
    EXPECT_EQ(h.lblDraw.Caption(),
              "Attacker Hand  5 Defender Hand 4\r"
              "Attacker Tactical  2 Defender Tactical  0\r"
              "Play Attacker Card");
}

TEST_F(DrawTest, CancelAtTheThirdQuestionKeepsTheFirstAnswersAndDealsNothing) {
    h.prompts.reply({"5", "2", "4", "1"});
    random.add(shuffle(kFiveAgainstFour));
    b.Draw();
    h.prompts.reply({"3", "1", ""});
    b.Draw();
    EXPECT_EQ(b.AttackerCount, 3);
    EXPECT_EQ(b.AttackerTactical, 1);
    EXPECT_EQ(b.DefenderCount, 4);
    EXPECT_EQ(b.DefenderTactical, 1);
    // Clear ran: the previous hands are blanked to "0" and the list is empty.
    EXPECT_EQ(attackerHand(), (Cards{"0", "0", "0"}));
    EXPECT_EQ(defenderHand(), (Cards{"0", "0", "0", "0"}));
    EXPECT_EQ(h.cmbAttacker.ListCount(), 0);
    EXPECT_EQ(h.lblDefenderHand.Caption(), "");
    EXPECT_EQ(h.lblDraw.Caption(),
              "Attacker Hand  5 Defender Hand 4\r"
              "Attacker Tactical  2 Defender Tactical  1\r"
              "Play Attacker Card");
}

TEST_F(DrawTest, AStoredCountOfThreeHundredDoesNotBreakClearOrTheNextDraw) {
    h.prompts.reply({"300", ""});
    b.Draw();
    EXPECT_EQ(b.AttackerCount, 300);
    b.ClearBattle();
    h.prompts.reply({"5", "2", "4", "1"});
    random.add(shuffle(kFiveAgainstFour));
    b.Draw();
    EXPECT_EQ(b.AttackerCount, 5);
    EXPECT_EQ(attackerHand(), (Cards{kBombard, kFlankLeft, kFlankRight, kFrontalAssault, kProbe}));
    EXPECT_EQ(h.cards.AttackerHand[6], "0");  // blanked by the Clear, beyond the new hand
    EXPECT_EQ(h.cmbAttacker.ListCount(), 5);
}

}  // namespace
}  // namespace battle::testing
