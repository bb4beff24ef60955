// SPDX-License-Identifier: GPL-3.0-or-later
// Setting a battle up and clearing it away.
#include "battle/casualties.h"
#include "battle/rules.h"

namespace battle {

void Form_Load(State& state, runtime::RandomSource& random) {
    state.lblDraw.kind = DrawSummary::kStartUp;
    state.lblDefenderHand.Visible = false;
    state.lblAttackerHand.Visible = false;
    state.leaderOption = Leader::kNotPlayed;
    random.Randomize();
    BuildDeck(state.Deck);
}

void ClearBattle(State& state, BattleObserver& told) {
    // A rejected count above 20 may still be stored after a cancelled Draw; the hands end at 20.
    for (int i = 1; i <= lastSlot(state.AttackerCount); ++i) {
        state.Cards.AttackerHand[i] = Card::kCleared;
    }
    for (int i = 1; i <= lastSlot(state.DefenderCount); ++i) {
        state.Cards.DefenderHand[i] = Card::kCleared;
    }
    state.Cards.RoundNo = 0;
    state.lblDefenderHand.lines = 0;
    state.lblAttackerHand.lines = 0;
    state.lblCard = {};
    told.commented(state.lblCard);
    state.cmbAttacker.Enabled = true;
    state.cmbAttacker.Clear();
    state.cmbDefender.Clear();
    state.LeaderState = Leader::kNotPlayed;
    told.cleared();
}

}  // namespace battle
