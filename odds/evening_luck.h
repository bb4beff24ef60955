// SPDX-License-Identifier: GPL-3.0-or-later
// The evening's luck: each decided battle's result against what it was worth before the deal,
// and its losses against their expectations, summed over the evening. A battle not yet decided
// is left out of the sums; its losses count once a Pursue has shown them.
#pragma once

#include <optional>
#include <vector>

#include "battle/evening.h"
#include "odds/plan.h"

namespace odds {

// The plan a battle of the evening was worth before its deal.
PlanQuestion questionOf(const battle::EveningBattle& battle);

struct BattleLuck {
    bool decided = false;
    bool attackerWon = false;
    // The result against the chance: 1 - chance for a win, 0 - chance for a loss.
    double result = 0;
    // The losses shown against the expected ones, where a Pursue showed them.
    std::optional<double> attackerLosses;
    std::optional<double> defenderLosses;
};

struct EveningSums {
    int decided = 0;
    int won = 0;
    double expectedWins = 0;  // the decided battles' chances, summed
    double luck = 0;          // won - expectedWins
    int pursued = 0;
    double attackerLosses = 0, expectedAttackerLosses = 0;
    double defenderLosses = 0, expectedDefenderLosses = 0;
};

BattleLuck luckOf(const battle::EveningBattle& battle, const PlanFigures& worth);
// Over every battle with its worth; those whose worth is not known yet are left out.
EveningSums sumsOf(const std::vector<battle::EveningBattle>& battles,
                   const std::vector<std::optional<PlanFigures>>& worth);

}  // namespace odds
