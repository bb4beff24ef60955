// SPDX-License-Identifier: GPL-3.0-or-later
#include "battle/casualties.h"

#include <gtest/gtest.h>

#include "battle_fixture.h"

namespace battle::testing {
namespace {

// Each card lists three loser figures because the roll counts only by band: 1 to 3, 4 to 5, and 6.
// Envelopment with a 5, for example, falls in the middle band and costs the loser 3. The winner
// loses a unit only when a Frontal Assault decided the battle. "Test" and the empty text, which
// are not playable cards, get the same 1, 2, 3 as the flank cards.
TEST(CalculateLosses, FollowsTheRollAndTheDecidingCard) {
    const struct {
        std::string card;
        double loser13, loser45, loser6, winner;
    } cases[] = {
        {kEnvelopment, 2, 3, 4, 0},    {kProbe, 0, 0, 1, 0},     {kBombard, 0, 1, 2, 0},
        {kFrontalAssault, 1, 2, 3, 1}, {kFlankLeft, 1, 2, 3, 0}, {kFlankRight, 1, 2, 3, 0},
        {"Test", 1, 2, 3, 0},          {"", 1, 2, 3, 0},
    };
    for (const auto& c : cases) {
        for (int roll = 1; roll <= 6; ++roll) {
            const double loser = roll <= 3 ? c.loser13 : roll <= 5 ? c.loser45 : c.loser6;
            EXPECT_EQ(calculateLosses(roll, c.card), (Losses{loser, c.winner}))
                << '"' << c.card << "\" roll " << roll;
        }
    }
}

// The winner's caption keeps the plural even for 1, so the two caption functions cannot share one
// singular rule.
TEST(LossCaptions, SayUnitForExactlyOneLoserUnitOnly) {
    EXPECT_EQ(loserCaption(1), "Loser Losses 1 Combat Unit");
    EXPECT_EQ(loserCaption(0), "Loser Losses 0 Combat Units");
    EXPECT_EQ(loserCaption(4), "Loser Losses 4 Combat Units");
    EXPECT_EQ(winnerCaption(1), "Winner Losses 1 Combat Units");
    EXPECT_EQ(winnerCaption(0), "Winner Losses 0 Combat Units");
}

// The window first shows captions without figures. A press then takes one die and the deciding
// card, so a Frontal Assault with a 2 costs 1 on each side.
TEST_F(BattleTest, PursueRollsAfreshAndShowsBothSidesLosses) {
    casualties::Show(s);
    EXPECT_EQ(casualties::lblLose(s.fmCasualty), "Loser Losses");
    EXPECT_EQ(casualties::lblWin(s.fmCasualty), "Winner Losses");

    s.Cards.DecidingCard = kFrontalAssault;
    dice({2});
    casualties::cmdPursue_Click(s, random, told);
    EXPECT_EQ(s.fmCasualty.DieRoll, 2);
    EXPECT_EQ(casualties::lblLose(s.fmCasualty), "Loser Losses 1 Combat Unit");
    EXPECT_EQ(casualties::lblWin(s.fmCasualty), "Winner Losses 1 Combat Units");
    EXPECT_EQ(random.randomizeCalls(), 1);

    // A later press reads the deciding card of that moment.
    s.Cards.DecidingCard = kProbe;
    // A Probe with a 5 costs 0, so both captions must drop from 1 to 0, which shows that a press
    // overwrites the earlier result.
    dice({5});
    casualties::cmdPursue_Click(s, random, told);
    EXPECT_EQ(casualties::lblLose(s.fmCasualty), "Loser Losses 0 Combat Units");
    EXPECT_EQ(casualties::lblWin(s.fmCasualty), "Winner Losses 0 Combat Units");
    EXPECT_EQ(random.randomizeCalls(), 2);
}

// An Envelopment with a 6 puts a 4 in the loser's caption, a figure that can be recognised later.
// It has to survive both the No and a second Show, and disappear only once the window has been
// unloaded.
TEST_F(BattleTest, CloseAsksAndUnloadsOnlyOnYes) {
    casualties::Show(s);
    s.Cards.DecidingCard = kEnvelopment;
    dice({6});
    casualties::cmdPursue_Click(s, random, told);

    prompts.answer(runtime::vbNo);
    casualties::cmdClose_Click(s, prompts);
    EXPECT_TRUE(s.fmCasualty.loaded);
    EXPECT_EQ(casualties::lblLose(s.fmCasualty), "Loser Losses 4 Combat Units");
    casualties::Show(s);  // only brings it forward
    EXPECT_EQ(casualties::lblLose(s.fmCasualty), "Loser Losses 4 Combat Units");

    prompts.answer(runtime::vbYes);
    casualties::cmdClose_Click(s, prompts);
    EXPECT_FALSE(s.fmCasualty.loaded);
    EXPECT_EQ(prompts.questions(),
              (std::vector<runtime::ScriptedPrompts::Asked>{{"Are you Sure?", "Close", "36"},
                                                            {"Are you Sure?", "Close", "36"}}));
    // Showing the window after an unload starts it afresh, so the captions have no figures again.
    casualties::Show(s);
    EXPECT_EQ(casualties::lblLose(s.fmCasualty), "Loser Losses");
    EXPECT_EQ(casualties::lblWin(s.fmCasualty), "Winner Losses");
}

}  // namespace
}  // namespace battle::testing
