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
    if (commenting()) {
        setCommentary(
            {"Round ", NumberChars(Cards.RoundNo), " Attacker plays ", Cards.AttackCard.Text()});
    }
    told().attackerPlays(round(), Cards.AttackCard);
    for (int i = 1; i <= lastSlot(AttackerCount); ++i) {
        if (Cards.AttackerHand[i] == Cards.AttackCard) {
            Cards.AttackerHand[i] = Card::kNone;
            break;
        }
    }
    listAttackerHand();
}

void Battle::listAttackerHand() {
    s_.cmbAttacker.Clear();
    for (int i = 1; i <= lastSlot(AttackerCount); ++i) {
        if (!Cards.AttackerHand[i].empty()) {
            s_.cmbAttacker.AddItem(Cards.AttackerHand[i].Text());
        }
    }
}

bool Battle::defenderScan() {
    // Every slot that does not answer writes the same "Cannot match" caption; it is composed
    // once, at the first such slot.
    bool cannotComposed = false;
    for (int i = 1; i <= lastSlot(DefenderCount); ++i) {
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
                if (commenting()) {
                    setCommentary({"Round  ", NumberChars(Cards.RoundNo), " Card ", S.Text(),
                                   " matched play again"});
                }
            }
            told().defenderAnswers(round(), Cards.AttackCard, S, S != Cards.AttackCard);
            DefenderCard = S;
            s_.cmbDefender.AddItem(DefenderCard.Text());
            S = Card::kNone;
            if (attackerCanAnswer) {
                while (initiativeRoll()) {
                    defenderPlay();
                    match();
                }
            }
            return true;
        }

        if (!cannotComposed && commenting()) {
            cannotComposed = true;
            compose({"Round ", NumberChars(Cards.RoundNo), " Cannot match ",
                     Cards.AttackCard.Text(), ", Attacker wins"});
        }
        if (cannotComposed) {
            setCommentary(composed_);
        }
        Cards.DecidingCard = Cards.AttackCard;
    }
    told().defenderCannotAnswer(round(), Cards.AttackCard);
    return false;
}

bool Battle::initiativeRoll() {
    // The die is rolled at every test, also after a failed answer.
    const int roll = runtime::RollD6(random_);
    const bool playsOn = roll <= DefenderTactical && Matched == 1;
    told().initiativeRoll(roll, DefenderTactical, playsOn, !playsOn && roll <= DefenderTactical);
    return playsOn;
}

bool Battle::furtherPassRoll() {
    // One die every pass, rolled whatever the other conditions say.
    const int roll = runtime::RollD6(random_);
    const bool again = roll <= AttackerTactical && Matched == 1 &&
                       Cards.AttackCard != DefenderCard && s_.cmbAttacker.ListIndex() != 0;
    told().furtherPassRoll(roll, AttackerTactical, again);
    return again;
}

void Battle::cmbAttacker_Click() {
    // Morvane's place is taken as the battle's first card goes down, while the frame still
    // offers the choice; later cards leave it alone.
    if (s_.fraMorvane.Enabled()) {
        LeaderState = s_.optMA.Value()   ? Leader::kWithAttacker
                      : s_.optMD.Value() ? Leader::kWithDefender
                                         : Leader::kNotPlayed;
        told().leaderPlaced(LeaderState);
    }
    s_.fraMorvane.setEnabled(false);
    decided_ = false;

    bool defenderAnswered = false;
    do {
        Matched = 0;
        AttackerPlay();
        defenderAnswered = defenderScan();
    } while (furtherPassRoll());

    if (Matched == 0) {
        showCasualties();
    }
    // A defender that could not answer has lost, even to the attacker's last card.
    if (s_.cmbAttacker.ListCount() == 0 && defenderAnswered) {
        setCommentary("No more cards to play, Attacker loses");
        told().attackerOutOfCards(round());
        Cards.DecidingCard = DefenderCard;
        showCasualties();
        s_.cmbAttacker.setEnabled(false);
    }
    // The attacker plays on after a win, but not after a loss.
    if (decided_) {
        told().decided(s_.cmbAttacker.Enabled() ? Side::Attacker : Side::Defender,
                       Cards.DecidingCard);
    }
}

}  // namespace battle
