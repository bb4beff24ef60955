// SPDX-License-Identifier: GPL-3.0-or-later
// The defender's counter-play and the attacker's answer to it.
#include "battle/casualties.h"
#include "battle/rules.h"
#include "battle/steps.h"

namespace battle {

void defenderPlay(State& state, BattleObserver& told) {
    CardsModule& cards = state.Cards;
    state.DefenderCard = Card::kTest;
    // The card held most often wins, a later text taking a tie; Envelopment counts its copies
    // into best at once, so only a third copy of another card displaces two Envelopments.
    int best = 0;
    int nEnv = 0, nFL = 0, nFR = 0, nFA = 0, nProbe = 0, nBomb = 0;
    for (int i = 1; i <= lastSlot(state.DefenderCount); ++i) {
        const Card S = cards.DefenderHand[i];
        int* counter = nullptr;
        switch (S.code()) {
            case Card::kEnvelopment:
                ++nEnv;
                if (best <= nEnv) {
                    best += nEnv;
                    state.DefenderCard = S;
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
            state.DefenderCard = S;
        }
    }

    for (int i = 1; i <= lastSlot(state.DefenderCount); ++i) {
        if (cards.DefenderHand[i] == state.DefenderCard) {
            cards.DefenderHand[i] = Card::kNone;
            break;
        }
    }
    cards.RoundNo = cards.RoundNo + 1;
    state.cmbDefender.AddItem(state.DefenderCard);
    say(state, told, Commentary::kDefenderPlays, state.DefenderCard);
    told.defenderPlays(round(state), state.DefenderCard);
}

void match(State& state, BattleObserver& told) {
    CardsModule& cards = state.Cards;
    state.Matched = 0;
    for (int i = 1; i <= lastSlot(state.AttackerCount); ++i) {
        Card& A = cards.AttackerHand[i];
        if (A == state.DefenderCard) {
            state.Matched = 1;
        }
        // Morvane lets the attacker answer a Bombard with the first card it still holds, and is
        // used up there even when that card is a Bombard itself.
        bool byLeader = false;
        if (state.DefenderCard == Card::kBombard && state.LeaderState == Leader::kWithAttacker &&
            !A.empty()) {
            state.LeaderState = Leader::kNotPlayed;
            state.Matched = 1;
            byLeader = true;
            state.fraMorvaneEnabled = false;
        }
        if (state.Matched == 1) {
            told.attackerAnswers(round(state), state.DefenderCard, A, byLeader);
            say(state, told, Commentary::kAttackerMatches, state.DefenderCard);
            cards.AttackCard = A;
            A = Card::kNone;
            listAttackerHand(state);
            return;
        }
    }
    say(state, told, Commentary::kUnableToMatch, state.DefenderCard);
    told.attackerCannotAnswer(round(state), state.DefenderCard);
    cards.DecidingCard = state.DefenderCard;
    casualties::Show(state);
    state.cmbAttacker.Enabled = false;
}

}  // namespace battle
