// SPDX-License-Identifier: GPL-3.0-or-later
// Small steps that several rules share: the round as the log counts it, a line of commentary,
// and the attacker's list rebuilt from its hand.
#pragma once

#include "battle/observer.h"
#include "battle/state.h"

namespace battle {

// The round as the log counts it: a whole number.
inline int round(const State& state) {
    return static_cast<int>(state.Cards.RoundNo);
}

// Writes the commentary line and tells it.
inline void say(State& state, BattleObserver& told, Commentary::Kind kind, Card card = {}) {
    state.lblCard = {kind, state.Cards.RoundNo, card};
    told.commented(state.lblCard);
}

// The attacker's list shows the cards still in its hand, in slot order, none selected.
inline void listAttackerHand(State& state) {
    state.cmbAttacker.Clear();
    for (int i = 1; i <= lastSlot(state.AttackerCount); ++i) {
        if (!state.Cards.AttackerHand[i].empty()) {
            state.cmbAttacker.AddItem(state.Cards.AttackerHand[i]);
        }
    }
}

}  // namespace battle
