// SPDX-License-Identifier: GPL-3.0-or-later
#include "odds/evening_luck.h"

namespace odds {

// Compares battles already fought with the figures their plans were given: luckOf works out one
// battle's differences, and sumsOf pairs battles with figures by index and totals them.
PlanQuestion questionOf(const battle::EveningBattle& battle) {
    return {battle.attackerCount, battle.attackerTactical, battle.defenderCount,
            battle.defenderTactical, battle.leader};
}

BattleLuck luckOf(const battle::EveningBattle& battle, const PlanFigures& worth) {
    BattleLuck luck;
    if (!battle.winner) {
        return luck;
    }
    luck.decided = true;
    luck.attackerWon = *battle.winner == battle::Side::Attacker;
    luck.result = (luck.attackerWon ? 1.0 : 0.0) - worth.win.value;
    // Both losses must be present, so the two differences are set together or stay empty together.
    if (battle.attackerLoss && battle.defenderLoss) {
        luck.attackerLosses = *battle.attackerLoss - worth.attackerLoss.value;
        luck.defenderLosses = *battle.defenderLoss - worth.defenderLoss.value;
    }
    return luck;
}

EveningSums sumsOf(const std::vector<battle::EveningBattle>& battles,
                   const std::vector<std::optional<PlanFigures>>& worth) {
    EveningSums sums;
    // Stops at the shorter list, so battles beyond the end of `worth` are left out.
    for (std::size_t i = 0; i < battles.size() && i < worth.size(); ++i) {
        if (!worth[i] || !battles[i].winner) {
            continue;
        }
        const BattleLuck luck = luckOf(battles[i], *worth[i]);
        ++sums.decided;
        sums.won += luck.attackerWon ? 1 : 0;
        sums.expectedWins += worth[i]->win.value;
        // A value here means luckOf found both losses, so both dereferences below have one to
        // read.
        if (luck.attackerLosses) {
            ++sums.pursued;
            sums.attackerLosses += *battles[i].attackerLoss;
            sums.expectedAttackerLosses += worth[i]->attackerLoss.value;
            sums.defenderLosses += *battles[i].defenderLoss;
            sums.expectedDefenderLosses += worth[i]->defenderLoss.value;
        }
    }
    // Equals the sum of the single results: two wins from chances 0.5, 0.7 and 0.6 give 2 - 1.8 =
    // 0.2.
    sums.luck = sums.won - sums.expectedWins;
    return sums;
}

}  // namespace odds
