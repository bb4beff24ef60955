// SPDX-License-Identifier: GPL-3.0-or-later
// The record the odds need of the battle on the board: the deal, where the leader stood, and
// each choice with the numbers it drew and what it showed. It listens to the battle like the log
// does; the window adds what only it sees (the item chosen, the lists, the options).
#pragma once

#include <optional>
#include <vector>

#include "battle/battle.h"
#include "odds/situation.h"
#include "runtime/observer.h"

namespace odds {

class BattleRecord : public runtime::BattleObserver {
  public:
    explicit BattleRecord(const battle::Battle& engine) : engine_(engine) {}

    void Cleared() override { dealt_.reset(); }
    void Dealt(const runtime::Deal& deal) override;
    void LeaderPlaced(std::string_view state) override;
    void Decided(runtime::Side, std::string_view) override { decided_ = true; }

    // Around each choice of a card.
    void StartChoice() { decided_ = false; }
    void EndChoice(int index, std::vector<float> draws, Seen seen);

    // The situation now, given the attacker's list as it stands and the options of the leader's
    // frame; the defender's hand is told only when `defenderInView`.
    Situation Now(const std::vector<Card>& attackerList, bool attackerListEnabled,
                  char leaderOptions, bool defenderInView) const;

  private:
    const battle::Battle& engine_;
    std::optional<Situation> dealt_;
    std::vector<Card> defenderDealt_;
    std::optional<char> leader_;
    bool decided_ = false;
};

}  // namespace odds
