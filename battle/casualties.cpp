// SPDX-License-Identifier: GPL-3.0-or-later
#include "battle/casualties.h"

#include "runtime/number_text.h"

namespace battle {

using runtime::NumberText;

// The roll sets a base loss, the card shifts it, and the floor comes last. A 6 with Envelopment
// gives 3 + 1 = 4; a 2 with Probe gives 1 - 2 = -1, raised to 0. A roll that fits no range has a
// base of 0.
Losses calculateLosses(double dieRoll, Card decidingCard) {
    Losses losses;
    if (dieRoll >= 1 && dieRoll <= 3) {
        losses.LoserLoss = 1;
    } else if (dieRoll >= 4 && dieRoll <= 5) {
        losses.LoserLoss = 2;
    } else if (dieRoll == 6) {
        losses.LoserLoss = 3;
    }

    if (decidingCard == Card::kEnvelopment) {
        losses.LoserLoss += 1;
    } else if (decidingCard == Card::kProbe) {
        losses.LoserLoss -= 2;
    } else if (decidingCard == Card::kBombard) {
        losses.LoserLoss -= 1;
    }
    if (losses.LoserLoss < 0) {
        losses.LoserLoss = 0;
    }

    // The winner's loss depends on the card alone, never on the roll.
    losses.WinnerLoss = decidingCard == Card::kFrontalAssault ? 1 : 0;
    return losses;
}

std::string loserCaption(double loserLoss) {
    return "Loser Losses" + NumberText(loserLoss) +
           (loserLoss == 1 ? " Combat Unit" : " Combat Units");
}

std::string winnerCaption(double winnerLoss) {
    return "Winner Losses" + NumberText(winnerLoss) + " Combat Units";
}

namespace casualties {

void Show(State& state) {
    state.decided = true;
    // A window still loaded skips Form_Load, so showing it again keeps the figures of the last
    // pursuit.
    if (!state.fmCasualty.loaded) {
        state.fmCasualty.loaded = true;
        Form_Load(state.fmCasualty);
    }
    ++state.fmCasualty.shows;
}

void Form_Load(CasualtyBoard& window) {
    window.pursued = false;
}

void cmdPursue_Click(State& state, runtime::RandomSource& random, BattleObserver& told) {
    CasualtyBoard& window = state.fmCasualty;
    // The window's own roll: a reseed from the clock, then a die.
    random.Randomize();
    window.DieRoll = runtime::RollD6(random);
    const Losses losses = calculateLosses(window.DieRoll, state.Cards.DecidingCard);
    window.LoserLoss = losses.LoserLoss;
    window.WinnerLoss = losses.WinnerLoss;
    // Has to be set, like the losses, before told.pursued() below: lblLose() and lblWin() build
    // their texts from the window and leave the numbers out while this is false.
    window.pursued = true;
    told.pursued(static_cast<int>(window.DieRoll), lblLose(window), lblWin(window));
}

void cmdClose_Click(State& state, runtime::Prompts& prompts) {
    // Any reply other than Yes leaves the window loaded.
    if (prompts.MsgBox("Are you Sure?", runtime::vbYesNo + runtime::vbQuestion, "Close") ==
        runtime::vbYes) {
        Unload(state);
    }
}

void Unload(State& state) {
    // Only the flag drops here; pursued and the losses stay until the next Show() runs Form_Load.
    state.fmCasualty.loaded = false;
}

std::string lblLose(const CasualtyBoard& window) {
    // The flag tells "not rolled yet" from a rolled loss of 0, which does show its number.
    return window.pursued ? loserCaption(window.LoserLoss) : std::string("Loser Losses");
}

std::string lblWin(const CasualtyBoard& window) {
    return window.pursued ? winnerCaption(window.WinnerLoss) : std::string("Winner Losses");
}

}  // namespace casualties

}  // namespace battle
