// SPDX-License-Identifier: GPL-3.0-or-later
// The evening: every battle of a session from its journal, dealt, opened or resumed after a
// kill, with what each was worth before the deal and the luck summed over the decided ones.
#include "odds/evening_luck.h"

#include <gtest/gtest.h>

#include "../battle/session_table.h"

namespace battle::testing {
namespace {

EveningBattle battleOf(int ac, int at, int dc, int dt, bool opened, std::optional<Side> winner,
                       Card deciding, std::optional<int> attackerLoss,
                       std::optional<int> defenderLoss) {
    EveningBattle battle;
    battle.attackerCount = ac;
    battle.attackerTactical = at;
    battle.defenderCount = dc;
    battle.defenderTactical = dt;
    battle.opened = opened;
    battle.winner = winner;
    battle.decidingCard = deciding;
    battle.attackerLoss = attackerLoss;
    battle.defenderLoss = defenderLoss;
    return battle;
}

// Three battles: the scripted one, the same opened from its file, and one of a card each that
// the program was killed in after its deal, resumed from the journal and played to its end.
TEST(Evening, CountsDealtOpenedAndResumedBattlesAndSumsTheDecidedOnesLuck) {
    Table first;
    first.playScripted();
    const BattleFile file = *first.session.battleFile();
    ASSERT_FALSE(first.session.open(file));
    first.prompts.reply({"1", "1", "1", "0"});
    first.random.addPlainShuffle();
    ASSERT_TRUE(first.session.Draw());

    // Killed here: another program resumes the journal, the evening listening from its start.
    const ReadJournal read = readJournal(first.journal);
    ASSERT_FALSE(read.error) << read.error->text();
    EXPECT_EQ(eveningOf(read.entries).size(), 3u);
    Table again(false);
    EveningTally tally;
    int changes = 0;
    tally.onChange([&changes] { ++changes; });
    again.session.listen(&tally);
    ASSERT_FALSE(again.session.resume(read.entries));
    const EveningBattle undecided = battleOf(1, 1, 1, 0, false, {}, Card(), {}, {});
    EXPECT_EQ(tally.battles().back(), undecided);
    // Its one Frontal Assault meets the defender's: the trick taken, the attacker out of cards.
    again.random.addDie(6);
    ASSERT_TRUE(again.session.choose(0));
    again.random.addDie(1);
    again.session.pursue();

    const std::vector<EveningBattle> expected = {
        battleOf(2, 1, 3, 2, false, Side::Defender, Card::kFrontalAssault, 2, 1),
        battleOf(2, 1, 3, 2, true, Side::Defender, Card::kFrontalAssault, 2, 1),
        battleOf(1, 1, 1, 0, false, Side::Defender, Card::kFrontalAssault, 1, 1),
    };
    EXPECT_EQ(tally.battles(), expected);
    EXPECT_GT(changes, 3);

    std::vector<std::optional<odds::PlanFigures>> worth;
    for (const EveningBattle& battle : tally.battles()) {
        worth.push_back(odds::exactPlan(odds::questionOf(battle)));
    }
    const odds::EveningSums sums = odds::sumsOf(tally.battles(), worth);
    EXPECT_EQ(sums.decided, 3);
    EXPECT_EQ(sums.won, 0);
    EXPECT_DOUBLE_EQ(sums.expectedWins, 2 * worth[0]->win.value + worth[2]->win.value);
    EXPECT_DOUBLE_EQ(sums.luck, -sums.expectedWins);
    EXPECT_EQ(sums.pursued, 3);
    EXPECT_EQ(sums.attackerLosses, 5);
    EXPECT_EQ(sums.defenderLosses, 3);
    EXPECT_DOUBLE_EQ(sums.expectedAttackerLosses,
                     2 * worth[0]->attackerLoss.value + worth[2]->attackerLoss.value);
    const odds::BattleLuck third = odds::luckOf(tally.battles()[2], *worth[2]);
    EXPECT_DOUBLE_EQ(third.result, -worth[2]->win.value);
    EXPECT_DOUBLE_EQ(*third.defenderLosses, 1 - worth[2]->defenderLoss.value);
}

TEST(Evening, LeavesAnUndecidedBattleAndAnUnknownWorthOutOfTheSums) {
    const std::vector<EveningBattle> battles = {
        battleOf(3, 2, 3, 1, false, Side::Attacker, Card::kProbe, {}, {}),
        battleOf(3, 2, 3, 1, false, {}, Card(), {}, {}),
        battleOf(5, 2, 3, 1, false, Side::Attacker, Card::kProbe, 0, 1),
    };
    odds::PlanFigures worth;
    worth.win = {0.25, 0.25, 0.25};
    worth.attackerLoss = {0.5, 0.5, 0.5};
    worth.defenderLoss = {1.5, 1.5, 1.5};
    const odds::EveningSums sums = odds::sumsOf(battles, {worth, worth, std::nullopt});
    EXPECT_EQ(sums.decided, 1);
    EXPECT_EQ(sums.won, 1);
    EXPECT_DOUBLE_EQ(sums.luck, 0.75);
    EXPECT_EQ(sums.pursued, 0);
    EXPECT_FALSE(odds::luckOf(battles[1], worth).decided);
}

}  // namespace
}  // namespace battle::testing
