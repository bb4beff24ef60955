// SPDX-License-Identifier: GPL-3.0-or-later
// The attacker's play: the chosen card, the defender's answer or failure, and the exchange loop.
#include "battle/casualties.h"
#include "battle/rules.h"
#include "battle/steps.h"

namespace battle {

namespace {

// The defender's initiative roll, told with what it decided; true when the defender plays on.
bool initiativeRoll(State& state, runtime::RandomSource& random, BattleObserver& told) {
    // The die is rolled at every test, also after a failed answer.
    const int roll = runtime::RollD6(random);
    const bool playsOn = roll <= state.DefenderTactical && state.Matched == 1;
    told.initiativeRoll(roll, state.DefenderTactical, playsOn,
                        !playsOn && roll <= state.DefenderTactical);
    return playsOn;
}

// The roll for a further pass; true when the exchange runs again.
bool furtherPassRoll(State& state, runtime::RandomSource& random, BattleObserver& told) {
    // One die every pass, rolled whatever the other conditions say.
    const int roll = runtime::RollD6(random);
    const bool again = roll <= state.AttackerTactical && state.Matched == 1 &&
                       state.Cards.AttackCard != state.DefenderCard &&
                       state.cmbAttacker.ListIndex() != 0;
    told.furtherPassRoll(roll, state.AttackerTactical, again);
    return again;
}

// The defender looks for an answer to AttackCard; true when a slot answered.
bool defenderScan(State& state, runtime::RandomSource& random, BattleObserver& told) {
    CardsModule& cards = state.Cards;
    for (int i = 1; i <= lastSlot(state.DefenderCount); ++i) {
        Card& S = cards.DefenderHand[i];
        double m = 0;
        if (S == cards.AttackCard) {
            m = 1;
        } else if (state.LeaderState == Leader::kWithDefender &&
                   cards.AttackCard == Card::kBombard && !S.empty()) {
            // Morvane lets the defender answer a Bombard with any card it still holds.
            state.LeaderState = Leader::kNotPlayed;
            m = 1;
        }
        state.Matched = m;

        if (state.Matched == 1) {
            // An attacker with no card left cannot answer a counter-card, so the defender takes
            // the trick without a word or an initiative roll.
            const bool attackerCanAnswer = state.cmbAttacker.ListCount() != 0;
            if (attackerCanAnswer) {
                say(state, told, Commentary::kMatchedPlayAgain, S);
            }
            told.defenderAnswers(round(state), cards.AttackCard, S, S != cards.AttackCard);
            state.DefenderCard = S;
            state.cmbDefender.AddItem(state.DefenderCard);
            S = Card::kNone;
            if (attackerCanAnswer) {
                while (initiativeRoll(state, random, told)) {
                    defenderPlay(state, told);
                    match(state, told);
                }
            }
            return true;
        }

        // Every slot that does not answer writes the same caption.
        say(state, told, Commentary::kCannotMatch, cards.AttackCard);
        cards.DecidingCard = cards.AttackCard;
    }
    told.defenderCannotAnswer(round(state), cards.AttackCard);
    return false;
}

}  // namespace

void AttackerPlay(State& state, BattleObserver& told) {
    CardsModule& cards = state.Cards;
    if (state.cmbAttacker.Text().empty()) {
        return;
    }
    cards.AttackCard = state.cmbAttacker.Text();
    cards.RoundNo = cards.RoundNo + 1;
    say(state, told, Commentary::kAttackerPlays, cards.AttackCard);
    told.attackerPlays(round(state), cards.AttackCard);
    for (int i = 1; i <= lastSlot(state.AttackerCount); ++i) {
        if (cards.AttackerHand[i] == cards.AttackCard) {
            cards.AttackerHand[i] = Card::kNone;
            break;
        }
    }
    listAttackerHand(state);
}

void cmbAttacker_Click(State& state, runtime::RandomSource& random, BattleObserver& told) {
    // Morvane's place is taken as the battle's first card goes down, while the frame still
    // offers the choice; later cards leave it alone.
    if (state.fraMorvaneEnabled) {
        state.LeaderState = state.leaderOption == Leader::kWithAttacker   ? Leader::kWithAttacker
                            : state.leaderOption == Leader::kWithDefender ? Leader::kWithDefender
                                                                          : Leader::kNotPlayed;
        told.leaderPlaced(state.LeaderState);
    }
    state.fraMorvaneEnabled = false;
    state.decided = false;

    bool defenderAnswered = false;
    do {
        state.Matched = 0;
        AttackerPlay(state, told);
        defenderAnswered = defenderScan(state, random, told);
    } while (furtherPassRoll(state, random, told));

    if (state.Matched == 0) {
        casualties::Show(state);
    }
    // A defender that could not answer has lost, even to the attacker's last card.
    if (state.cmbAttacker.ListCount() == 0 && defenderAnswered) {
        say(state, told, Commentary::kNoMoreCards);
        told.attackerOutOfCards(round(state));
        state.Cards.DecidingCard = state.DefenderCard;
        casualties::Show(state);
        state.cmbAttacker.Enabled = false;
    }
    // The attacker plays on after a win, but not after a loss.
    if (state.decided) {
        state.winner = state.cmbAttacker.Enabled ? Side::Attacker : Side::Defender;
        told.decided(state.winner, state.Cards.DecidingCard);
    }
}

}  // namespace battle
