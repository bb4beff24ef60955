// SPDX-License-Identifier: GPL-3.0-or-later
// The losses of a decided battle: a die roll and the card that decided the battle give the
// combat units the loser and the winner lose. The casualties window's rules, over the battle's
// state: the window draws what they leave there.
#pragma once

#include <string>

#include "battle/cards.h"
#include "battle/observer.h"
#include "battle/state.h"
#include "runtime/prompts.h"
#include "runtime/random.h"

namespace battle {

struct Losses {
    double LoserLoss = 0;
    double WinnerLoss = 0;
    bool operator==(const Losses&) const = default;
};

// The losses for a roll of 1 to 6 and the deciding card (any text).
Losses calculateLosses(double dieRoll, Card decidingCard);

// "Loser Losses 1 Combat Unit", "Loser Losses 0 Combat Units".
std::string loserCaption(double loserLoss);
// "Winner Losses 1 Combat Units": plural for every number.
std::string winnerCaption(double winnerLoss);

namespace casualties {

// Loads the window if it is not loaded, which resets both captions; each Show brings it forward.
void Show(State& state);
// Each load resets both captions.
void Form_Load(CasualtyBoard& window);
// Rolls (after a reseed from the clock) and shows both sides' losses for the deciding card of
// this moment.
void cmdPursue_Click(State& state, runtime::RandomSource& random, BattleObserver& told);
// Asks before it unloads the window.
void cmdClose_Click(State& state, runtime::Prompts& prompts);
// Closes the window, so that the next Show loads it afresh.
void Unload(State& state);

// What the two labels say.
std::string lblLose(const CasualtyBoard& window);
std::string lblWin(const CasualtyBoard& window);

}  // namespace casualties

}  // namespace battle
