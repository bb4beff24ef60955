// SPDX-License-Identifier: GPL-3.0-or-later
// The defender's counter-play and the attacker's answer to it.
#include "battle/battle.h"
#include "runtime/number_text.h"

namespace battle {

// A number's caption text, written into a buffer on the stack.
using runtime::NumberChars;

void Battle::defenderPlay() {
    DefenderCard = Card::kTest;
    // The card held most often wins, a later text taking a tie; Envelopment counts its copies
    // into best at once, so only a third copy of another card displaces two Envelopments.
    int best = 0;
    int nEnv = 0, nFL = 0, nFR = 0, nFA = 0, nProbe = 0, nBomb = 0;
    for (int i = 1; i <= lastSlot(DefenderCount); ++i) {
        const Card S = Cards.DefenderHand[i];
        int* counter = nullptr;
        switch (S.code()) {
            case Card::kEnvelopment:
                ++nEnv;
                if (best <= nEnv) {
                    best += nEnv;
                    DefenderCard = S;
                }
                continue;
            case Card::kFlankLeft:
                counter = &nFL;
                break;
            case Card::kFlankRight:
                counter = &nFR;
                break;
            case Card::kFrontalAssault:
                counter = &nFA;
                break;
            case Card::kProbe:
                counter = &nProbe;
                break;
            case Card::kBombard:
                counter = &nBomb;
                break;
            default:
                continue;  // a played card's empty slot
        }
        ++*counter;
        if (best <= *counter) {
            best += 1;
            DefenderCard = S;
        }
    }

    for (int i = 1; i <= lastSlot(DefenderCount); ++i) {
        if (Cards.DefenderHand[i] == DefenderCard) {
            Cards.DefenderHand[i] = Card::kNone;
            break;
        }
    }
    Cards.RoundNo = Cards.RoundNo + 1;
    s_.cmbDefender.AddItem(DefenderCard.Text());
    if (commenting()) {
        setCommentary(
            {"Round ", NumberChars(Cards.RoundNo), "defender plays ", DefenderCard.Text()});
    }
    told().defenderPlays(round(), DefenderCard);
}

void Battle::match() {
    Matched = 0;
    for (int i = 1; i <= lastSlot(AttackerCount); ++i) {
        Card& A = Cards.AttackerHand[i];
        if (A == DefenderCard) {
            Matched = 1;
        }
        // Morvane lets the attacker answer a Bombard with the first card it still holds, and is
        // used up there even when that card is a Bombard itself.
        bool byLeader = false;
        if (DefenderCard == Card::kBombard && LeaderState == Leader::kWithAttacker && !A.empty()) {
            LeaderState = Leader::kNotPlayed;
            Matched = 1;
            byLeader = true;
            s_.fraMorvane.setEnabled(false);
        }
        if (Matched == 1) {
            told().attackerAnswers(round(), DefenderCard, A, byLeader);
            if (commenting()) {
                setCommentary({"Round  ", NumberChars(Cards.RoundNo), " Attacker matches ",
                               DefenderCard.Text(), " Attacker to play"});
            }
            Cards.AttackCard = A;
            A = Card::kNone;
            listAttackerHand();
            return;
        }
    }
    if (commenting()) {
        setCommentary({"Round  ", NumberChars(Cards.RoundNo), "  ", "Unable to match ",
                       DefenderCard.Text(), " Attacker loses"});
    }
    told().attackerCannotAnswer(round(), DefenderCard);
    Cards.DecidingCard = DefenderCard;
    showCasualties();
    s_.cmbAttacker.setEnabled(false);
}

}  // namespace battle
