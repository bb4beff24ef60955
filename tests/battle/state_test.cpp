// SPDX-License-Identifier: GPL-3.0-or-later
// The battle as a value: its lists behave as the rules expect of a drop-down list, and a copy
// of it is a kept board that plays on exactly as the original would.
#include <gtest/gtest.h>

#include "battle_fixture.h"

namespace battle::testing {
namespace {

TEST(CardList, NothingIsSelectedAfterAddItemOrClear) {
    CardList<20> list;
    list.AddItem(Card::kProbe);
    list.AddItem(Card::kBombard);
    EXPECT_EQ(list.ListIndex(), -1);
    EXPECT_EQ(list.Text(), "");
    list.select(1);
    EXPECT_EQ(list.Text(), "Bombard");
    list.AddItem(Card::kEnvelopment);
    EXPECT_EQ(list.ListIndex(), -1);
    list.select(0);
    list.Clear();
    EXPECT_EQ(list.ListCount(), 0);
    EXPECT_EQ(list.ListIndex(), -1);
    // No user can select what is not there.
    list.select(0);
    EXPECT_EQ(list.ListIndex(), -1);
}

TEST(CardList, ARefilledListShowsOnlyItsNewItemsAndComparesByThem) {
    CardList<20> refilled;
    for (Card card : {Card::kBombard, Card::kProbe, Card::kFrontalAssault}) {
        refilled.AddItem(card);
    }
    refilled.Clear();
    refilled.AddItem(Card::kFlankLeft);
    EXPECT_EQ(items(refilled), Cards{kFlankLeft});
    EXPECT_EQ(refilled.List(1), "");

    CardList<20> fresh;
    fresh.AddItem(Card::kFlankLeft);
    EXPECT_EQ(refilled, fresh);
    fresh.Enabled = false;
    EXPECT_NE(refilled, fresh);
}

TEST(CardList, AFullListTakesNoMore) {
    CardList<2> list;
    for (Card card : {Card::kBombard, Card::kProbe, Card::kFlankRight}) {
        list.AddItem(card);
    }
    EXPECT_EQ(items(list), (Cards{kBombard, kProbe}));
}

class KeptBoardTest : public BattleTest {};

// The same board and the same numbers give the same battle, however often it is copied, and
// playing a copy leaves the kept board as it was.
TEST_F(KeptBoardTest, ACopyPlaysOnAsTheOriginalAndLeavesItAlone) {
    deal({kBombard, kFlankLeft, kProbe, kProbe}, {kBombard, kFlankLeft, kProbe, kProbe}, 1, 3);
    const State kept = s;

    dice({1, 2, 4, 5});
    choose(1);
    const State played = s;
    EXPECT_NE(played, kept);

    State copy = kept;
    copy.cmbAttacker.select(1);
    runtime::ScriptedRandom again;
    for (int face : {1, 2, 4, 5}) {
        again.addDie(face);
    }
    cmbAttacker_Click(copy, again, BattleObserver::nobody());
    EXPECT_EQ(copy, played);
    EXPECT_EQ(commentaryText(copy.lblCard), "Round   3 Attacker matches Probe Attacker to play");
    EXPECT_EQ(items(kept.cmbAttacker), (Cards{kBombard, kFlankLeft, kProbe, kProbe}));
    EXPECT_EQ(kept.Cards.RoundNo, 0);
}

}  // namespace
}  // namespace battle::testing
