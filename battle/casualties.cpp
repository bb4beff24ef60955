// SPDX-License-Identifier: GPL-3.0-or-later
#include "battle/casualties.h"

#include "runtime/number_text.h"

namespace battle {

using runtime::NumberText;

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

Casualties::Casualties(runtime::Label& lblLose, runtime::Label& lblWin, runtime::Window& self,
                       const CardsModule& cards, runtime::Prompts& prompts,
                       runtime::RandomSource& random)
    : lblLose_(lblLose),
      lblWin_(lblWin),
      self_(self),
      cards_(cards),
      prompts_(prompts),
      random_(random) {}

void Casualties::Form_Load() {
    lblLose_.setCaption("Loser Losses");
    lblWin_.setCaption("Winner Losses");
}

void Casualties::RollDie() {
    random_.Randomize();
    DieRoll = runtime::RollD6(random_);
}

void Casualties::cmdPursue_Click() {
    RollDie();
    const Losses losses = calculateLosses(DieRoll, cards_.DecidingCard);
    lblLose_.setCaption(loserCaption(losses.LoserLoss));
    lblWin_.setCaption(winnerCaption(losses.WinnerLoss));
    if (observer_ != nullptr) {
        observer_->pursued(static_cast<int>(DieRoll), lblLose_.Caption(), lblWin_.Caption());
    }
}

void Casualties::cmdClose_Click() {
    if (prompts_.MsgBox("Are you Sure?", runtime::vbYesNo + runtime::vbQuestion, "Close") ==
        runtime::vbYes) {
        self_.Unload();
    }
}

}  // namespace battle
