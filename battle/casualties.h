// SPDX-License-Identifier: GPL-3.0-or-later
// The losses of a decided battle: a die roll and the card that decided the battle give the
// combat units the loser and the winner lose. The casualties window forwards to this.
#pragma once

#include <string>

#include "battle/cards.h"
#include "battle/observer.h"
#include "runtime/controls.h"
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

// The casualties window's rules over its two labels.
class Casualties {
  public:
    Casualties(runtime::Label& lblLose, runtime::Label& lblWin, runtime::Window& self,
               const CardsModule& cards, runtime::Prompts& prompts, runtime::RandomSource& random);

    // Each load resets both captions.
    void Form_Load();
    // Rolls and shows both sides' losses for the deciding card of this moment.
    void cmdPursue_Click();
    // Asks before it unloads the window.
    void cmdClose_Click();

    // Who hears each pursuit told. Optional.
    void setObserver(BattleObserver* observer) { observer_ = observer; }

    double DieRoll = 0;

  private:
    // The window's own roll: a reseed from the clock, then a die.
    void RollDie();

    runtime::Label& lblLose_;
    runtime::Label& lblWin_;
    runtime::Window& self_;
    const CardsModule& cards_;
    runtime::Prompts& prompts_;
    runtime::RandomSource& random_;
    BattleObserver* observer_ = nullptr;
};

}  // namespace battle
