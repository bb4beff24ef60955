// SPDX-License-Identifier: GPL-3.0-or-later
// The attacker's play: the chosen card, the defender's answer or failure, and the exchange loop.
#include <string>

#include "battle/battle.h"
#include "runtime/number_text.h"

namespace battle {

// A number's caption text, written into a buffer on the stack.
using runtime::NumberChars;

void Battle::AttackerPlay() {
    if (s_.cmbAttacker.Text().empty()) {
        return;
    }
    Cards.AttackCard = Card(s_.cmbAttacker.Text());
    Cards.RoundNo = Cards.RoundNo + 1;
    if (Commenting()) {
        SetCommentary(
            {"Round ", NumberChars(Cards.RoundNo), " Attacker plays ", Cards.AttackCard.Text()});
    }
    Told().AttackerPlays(Round(), Cards.AttackCard);
    for (int i = 1; i <= LastSlot(AttackerCount); ++i) {
        if (Cards.AttackerHand[i] == Cards.AttackCard) {
            Cards.AttackerHand[i] = Card::kNone;
            break;
        }
    }
    ListAttackerHand();
}

void Battle::ListAttackerHand() {
    s_.cmbAttacker.Clear();
    for (int i = 1; i <= LastSlot(AttackerCount); ++i) {
        if (!Cards.AttackerHand[i].empty()) {
            s_.cmbAttacker.AddItem(Cards.AttackerHand[i].Text());
        }
    }
}

bool Battle::DefenderScan() {
    // Every slot that does not answer writes the same "Cannot match" caption; it is composed
    // once, at the first such slot.
    bool cannotComposed = false;
    for (int i = 1; i <= LastSlot(DefenderCount); ++i) {
        Card& S = Cards.DefenderHand[i];
        double m = 0;
        if (S == Cards.AttackCard) {
            m = 1;
        } else if (LeaderState == Leader::kWithDefender && Cards.AttackCard == Card::kBombard &&
                   !S.empty()) {
            // Morvane lets the defender answer a Bombard with any card it still holds.
            LeaderState = Leader::kNotPlayed;
            m = 1;
        }
        Matched = m;

        if (Matched == 1) {
            // An attacker with no card left cannot answer a counter-card, so the defender takes
            // the trick without a word or an initiative roll.
            const bool attackerCanAnswer = s_.cmbAttacker.ListCount() != 0;
            if (attackerCanAnswer) {
                if (Commenting()) {
                    SetCommentary({"Round  ", NumberChars(Cards.RoundNo), " Card ", S.Text(),
                                   " matched play again"});
                }
            }
            Told().DefenderAnswers(Round(), Cards.AttackCard, S, S != Cards.AttackCard);
            DefenderCard = S;
            s_.cmbDefender.AddItem(DefenderCard.Text());
            S = Card::kNone;
            if (attackerCanAnswer) {
                while (InitiativeRoll()) {
                    defenderPlay();
                    match();
                }
            }
            return true;
        }

        if (!cannotComposed && Commenting()) {
            cannotComposed = true;
            Compose({"Round ", NumberChars(Cards.RoundNo), " Cannot match ",
                     Cards.AttackCard.Text(), ", Attacker wins"});
        }
        if (cannotComposed) {
            SetCommentary(composed_);
        }
        Cards.DecidingCard = Cards.AttackCard;
    }
    Told().DefenderCannotAnswer(Round(), Cards.AttackCard);
    return false;
}

bool Battle::InitiativeRoll() {
    // The die is rolled at every test, also after a failed answer.
    const int roll = runtime::RollD6(random_);
    const bool playsOn = roll <= DefenderTactical && Matched == 1;
    Told().InitiativeRoll(roll, DefenderTactical, playsOn, !playsOn && roll <= DefenderTactical);
    return playsOn;
}

bool Battle::FurtherPassRoll() {
    // One die every pass, rolled whatever the other conditions say.
    const int roll = runtime::RollD6(random_);
    const bool again = roll <= AttackerTactical && Matched == 1 &&
                       Cards.AttackCard != DefenderCard && s_.cmbAttacker.ListIndex() != 0;
    Told().FurtherPassRoll(roll, AttackerTactical, again);
    return again;
}

void Battle::cmbAttacker_Click() {
    // Morvane's place is taken as the battle's first card goes down, while the frame still
    // offers the choice; later cards leave it alone.
    if (s_.fraMorvane.Enabled()) {
        LeaderState = s_.optMA.Value()   ? Leader::kWithAttacker
                      : s_.optMD.Value() ? Leader::kWithDefender
                                         : Leader::kNotPlayed;
        Told().LeaderPlaced(LeaderState);
    }
    s_.fraMorvane.SetEnabled(false);
    decided_ = false;

    bool defenderAnswered = false;
    do {
        Matched = 0;
        AttackerPlay();
        defenderAnswered = DefenderScan();
    } while (FurtherPassRoll());

    if (Matched == 0) {
        ShowCasualties();
    }
    // A defender that could not answer has lost, even to the attacker's last card.
    if (s_.cmbAttacker.ListCount() == 0 && defenderAnswered) {
        SetCommentary("No more cards to play, Attacker loses");
        Told().AttackerOutOfCards(Round());
        Cards.DecidingCard = DefenderCard;
        ShowCasualties();
        s_.cmbAttacker.SetEnabled(false);
    }
    // The attacker plays on after a win, but not after a loss.
    if (decided_) {
        Told().Decided(s_.cmbAttacker.Enabled() ? Side::Attacker : Side::Defender,
                       Cards.DecidingCard);
    }
}

}  // namespace battle
