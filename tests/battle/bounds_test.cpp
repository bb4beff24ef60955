// SPDX-License-Identifier: GPL-3.0-or-later
// The engine stays inside its arrays whatever a caller stores in the counts or a random source
// returns: a hand has 20 slots and the deck 64. The sanitized build checks every index.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include <functional>
#include <numeric>
#include "battle_fixture.h"

namespace battle::testing {
namespace {

TEST(ShuffleSlot, KeepsEveryNumberToTheSlotAndTheOnesAfterIt) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        int slot;
        float uniform;
        int exchanged;
    } cases[] = {
        {1, 0.0f, 1},
        {1, 1.0f / 64, 2},
        {1, 0.5f, 33},
        {1, 0x1.fffffep-1f, 64},
        {1, 1.0f, 64},
        {1, 7.5f, 64},
        {1, inf, 64},
        {1, -0.0f, 1},
        {1, -0.25f, 1},
        {1, -inf, 1},
        {1, nan, 1},
        {1, runtime::ScriptedRandom::slotNumber(1, 17), 17},
        {33, 0.5f, 49},
        {33, 0.0f, 33},
        {33, nan, 33},
        {60, 0x1.fffffep-1f, 64},
        {60, runtime::ScriptedRandom::slotNumber(60, 62), 62},
        {64, 0.0f, 64},
        {64, 0x1.fffffep-1f, 64},
        {64, 3.0f, 64},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shuffleSlot(c.slot, c.uniform), c.exchanged) << c.slot << ", " << c.uniform;
    }
}

// Every order of a small deck comes from exactly as many sequences of draws as every other, the
// draws being equally likely: a fair shuffle, counted out, not sampled.
TEST(ShuffleSlot, GivesEveryOrderOfASmallDeckFromAsManySequencesOfDraws) {
    for (int size = 2; size <= 6; ++size) {
        std::map<std::vector<int>, int> orders;
        // Slot i has size + 1 - i equally likely draws; each sequence picks one for every slot.
        std::function<void(int, std::vector<int>)> deal = [&](int slot,
                                                              const std::vector<int>& deck) {
            if (slot > size) {
                ++orders[deck];
                return;
            }
            const int choices = size + 1 - slot;
            for (int k = 0; k < choices; ++k) {
                const float u = (static_cast<float>(k) + 0.5f) / static_cast<float>(choices);
                std::vector<int> next = deck;
                std::swap(next[slot - 1], next[exchangeSlot(slot, size, u) - 1]);
                deal(slot + 1, next);
            }
        };
        std::vector<int> deck(size);
        std::iota(deck.begin(), deck.end(), 1);
        deal(1, deck);
        int factorial = 1;
        for (int n = 2; n <= size; ++n) {
            factorial *= n;
        }
        EXPECT_EQ(static_cast<int>(orders.size()), factorial) << size;
        for (const auto& [order, count] : orders) {
            EXPECT_EQ(count, 1) << size;
        }
    }
}

// A source that breaks its promise of [0, 1).
class OutOfRange : public runtime::RandomSource {
  public:
    float RandomUniform() override { return next_++ % 2 == 0 ? 1.0f : -3.0f; }
    void Randomize() override {}

  private:
    int next_ = 0;
};

TEST(ShuffleSlot, ADrawFromASourceOutOfRangeKeepsTheDeckWhole) {
    OutOfRange random;
    runtime::ScriptedPrompts prompts;
    State s;
    Form_Load(s, random);
    prompts.reply({"16", "3", "16", "3"});
    Draw(s, prompts, random, BattleObserver::nobody());
    EXPECT_EQ(composition(s.Deck), kComposition);
    EXPECT_EQ(s.cmbAttacker.ListCount(), 16);
}

class BoundsTest : public BattleTest {};

// A count of 300 is stored and the Draw cancelled, so nothing is dealt; a caller then makes a
// choice on the empty list. Every scan stops at slot 20.
TEST_F(BoundsTest, AChoiceOnAnEmptyListAfterACancelledDrawStaysInTheHands) {
    Form_Load(s, random);
    prompts.reply({"1", "1", "300", ""});
    draw();
    ASSERT_EQ(s.DefenderCount, 300);
    ASSERT_EQ(s.cmbAttacker.ListCount(), 0);
    dice({6});
    choose(-1);
    EXPECT_EQ(commentaryText(s.lblCard), "No more cards to play, Attacker loses");
    EXPECT_FALSE(s.cmbAttacker.Enabled);
    EXPECT_EQ(random.remaining(), 0u);
}

// Counts above 20 on a dealt board: the attacker's play, the defender's scan, its counter-card
// and the attacker's answer all stop at slot 20.
TEST_F(BoundsTest, ScansWithCountsAboveTwentyStopAtTheLastSlot) {
    deal({kBombard, kProbe}, {kProbe, kFlankLeft, kFlankLeft}, 1, 3);
    s.AttackerCount = 300;
    s.DefenderCount = 32767;
    dice({1, 6, 6});  // the defender seizes the initiative once; no further pass
    choose(1);
    EXPECT_EQ(commentary(),
              (Cards{"Round  1 Attacker plays Probe", "Round   1 Card Probe matched play again",
                     "Round  2defender plays Flank Left",
                     "Round   2  Unable to match Flank Left Attacker loses"}));
    EXPECT_EQ(items(s.cmbAttacker), Cards{kBombard});
    EXPECT_EQ(items(s.cmbDefender), (Cards{kProbe, kFlankLeft}));
    EXPECT_EQ(s.Cards.DecidingCard, kFlankLeft);
    EXPECT_EQ(random.remaining(), 0u);
}

TEST(LastSlot, ClampsAnyStoredCountToTheHand) {
    const struct {
        std::int16_t count;
        int last;
    } cases[] = {{-32768, 0}, {-1, 0}, {0, 0}, {1, 1}, {16, 16}, {20, 20}, {21, 20}, {32767, 20}};
    for (const auto& c : cases) {
        EXPECT_EQ(lastSlot(c.count), c.last) << c.count;
    }
}

}  // namespace
}  // namespace battle::testing
