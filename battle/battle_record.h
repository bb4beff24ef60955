// SPDX-License-Identifier: GPL-3.0-or-later
// The record of the battle on the board that the odds need: the deal, where the leader stood,
// and each choice with the numbers it drew and what it showed. It listens to the battle as the
// log does; the session adds what the controls show (the item chosen, the lists, the options).
#pragma once

#include <optional>
#include <vector>

#include "battle/observer.h"
#include "battle/situation.h"
#include "battle/state.h"

namespace battle {

class BattleRecord : public BattleObserver {
  public:
    explicit BattleRecord(const State& state) : state_(state) {}

    void cleared() override { dealt_.reset(); }
    void dealt(const Deal& deal) override;
    void leaderPlaced(Leader state) override { leader_ = state; }

    // After each choice of a card.
    void chosen(int index, std::vector<float> draws, Seen seen);

    // The situation now, given the attacker's list as it stands and the options of the leader's
    // frame; the defender's hand is told only when `defenderInView`.
    Situation now(std::vector<Card> attackerList, bool attackerListEnabled, Leader leaderOptions,
                  bool defenderInView) const;

  private:
    const State& state_;
    std::optional<Situation> dealt_;
    std::vector<Card> defenderDealt_;
    std::optional<Leader> leader_;
};

}  // namespace battle
