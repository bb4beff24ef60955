// SPDX-License-Identifier: GPL-3.0-or-later
#include "odds/battle_record.h"

namespace odds {

// Keeps the battle as a snapshot taken at the deal, adds a history entry for each choice, and
// hands out copies completed with what the caller passes in. The defender's hand is held apart
// from the snapshot, so it reaches a copy only on request. A choice must be opened before it is
// played and closed after, as the decided flag is gathered in between.
void BattleRecord::Dealt(const runtime::Deal& deal) {
    Situation situation;
    for (const std::string& card : deal.attackerHand) {
        situation.attackerDealt.emplace_back(card);
    }
    defenderDealt_.clear();
    for (const std::string& card : deal.defenderHand) {
        defenderDealt_.emplace_back(card);
    }
    situation.defenderCount = deal.defenderCount;
    situation.attackerTactical = deal.attackerTactical;
    situation.defenderTactical = deal.defenderTactical;
    // What earlier battles left in the variables the rules carry over.
    situation.attackCard = engine_.Cards.AttackCard;
    situation.defenderCard = engine_.DefenderCard;
    situation.decidingCard = engine_.Cards.DecidingCard;
    situation.matched = engine_.Matched;
    dealt_ = std::move(situation);
    leader_.reset();
}

// Only the first character is kept; an empty state counts as 'x'.
void BattleRecord::LeaderPlaced(std::string_view state) {
    leader_ = state.empty() ? 'x' : state.front();
}

void BattleRecord::EndChoice(int index, std::vector<float> draws, Seen seen) {
    if (dealt_) {
        // Overwrites whatever the caller set with what was heard since the choice began. Without a
        // deal the choice is dropped.
        seen.decided = decided_;
        dealt_->history.push_back({index, std::move(draws), std::move(seen)});
    }
}

Situation BattleRecord::Now(const std::vector<Card>& attackerList, bool attackerListEnabled,
                            char leaderOptions, bool defenderInView) const {
    if (!dealt_) {
        Situation none;
        none.attackerListEnabled = false;
        return none;
    }
    Situation situation = *dealt_;
    situation.attackerList = attackerList;
    situation.attackerListEnabled = attackerListEnabled;
    // A recorded placement wins over the options, which count only until one is heard after the
    // deal.
    situation.leader = leader_.value_or(leaderOptions);
    if (defenderInView) {
        situation.defenderDealt = defenderDealt_;
    }
    return situation;
}

}  // namespace odds
