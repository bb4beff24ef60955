// SPDX-License-Identifier: GPL-3.0-or-later
#include "battle/battle_record.h"

namespace battle {

void BattleRecord::dealt(const Deal& deal) {
    Situation situation;
    situation.attackerDealt = deal.attackerHand;
    // Kept apart from the situation, so that now() can hand this hand out only when the defender
    // is in view.
    defenderDealt_ = deal.defenderHand;
    situation.defenderCount = deal.defenderCount;
    situation.attackerTactical = deal.attackerTactical;
    situation.defenderTactical = deal.defenderTactical;
    // What earlier battles left in the variables the rules carry over.
    situation.attackCard = state_.Cards.AttackCard;
    // Copied at the deal, because state_ is a live reference and the coming rounds overwrite these
    // variables.
    situation.defenderCard = state_.DefenderCard;
    situation.decidingCard = state_.Cards.DecidingCard;
    situation.matched = state_.Matched;
    dealt_ = std::move(situation);
    // cleared() leaves the leader alone, so a placing from the last battle has to be dropped here;
    // until leaderPlaced() comes, now() falls back on the option.
    leader_.reset();
}

void BattleRecord::chosen(int index, std::vector<float> draws, Seen seen) {
    if (dealt_) {
        dealt_->history.push_back({index, std::move(draws), std::move(seen)});
    }
}

Situation BattleRecord::now(std::vector<Card> attackerList, bool attackerListEnabled,
                            Leader leaderOptions, bool defenderInView) const {
    if (!dealt_) {
        Situation none;
        none.attackerListEnabled = false;
        return none;
    }
    // Filled in on a copy, so the list and options of one call never stay in the record.
    Situation situation = *dealt_;
    situation.attackerList = std::move(attackerList);
    situation.attackerListEnabled = attackerListEnabled;
    situation.leader = leader_.value_or(leaderOptions);
    if (defenderInView) {
        situation.defenderDealt = defenderDealt_;
    }
    return situation;
}

}  // namespace battle
