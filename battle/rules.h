// SPDX-License-Identifier: GPL-3.0-or-later
// The battle's rules as functions over its state: the main window's start-up, the deal, the
// attacker's play and the defender's counter-play. They read and write only the state, draw
// chance only from their random source, ask only through the prompts, and tell what happens to
// an observer; none of them knows a control.
#pragma once

#include <cstdint>

#include "battle/cards.h"
#include "battle/observer.h"
#include "battle/state.h"
#include "runtime/prompts.h"
#include "runtime/random.h"

namespace battle {

// The main window's start-up: captions, hidden hands, "Not played", a reseed, the deck.
void Form_Load(State& state, runtime::RandomSource& random);
// The Clear command, also the first step of Draw.
void ClearBattle(State& state, BattleObserver& told);
// Asks for the hands and ratings, shuffles, deals and sorts. False when a reply did not convert:
// Draw then ended silently, with what it had done so far left standing.
bool Draw(State& state, runtime::Prompts& prompts, runtime::RandomSource& random,
          BattleObserver& told);
// Draw's four questions, each asked until its reply is in range, every converted reply stored;
// false when one did not convert.
bool askCounts(State& state, runtime::Prompts& prompts);
// Draw's shuffle of the deck in place, one number a slot.
void shuffle(DeckSlots& deck, runtime::RandomSource& random);
// Draw after its shuffle: deals the deck as it lies to both hands by the counts, sorts them,
// lays the board out and tells the deal. An opened battle is dealt by it from its saved deck.
void dealShuffled(State& state, BattleObserver& told);
// The board as a completed Draw leaves it, from the counts, the ratings and the two sorted hands
// in their slots: the leader frame enabled on "Not played", the deal summary, both hand labels
// and the attacker's list. Draw ends with it; so does any board laid out without asking, such
// as a simulation's.
void layOut(State& state);
// The user chose the selected card in the attacker's list: one whole exchange.
void cmbAttacker_Click(State& state, runtime::RandomSource& random, BattleObserver& told);
// The attacker plays the selected card.
void AttackerPlay(State& state, BattleObserver& told);
// The defender, holding the initiative, plays a counter-card of its choosing.
void defenderPlay(State& state, BattleObserver& told);
// The attacker answers the defender's card from its hand, or loses.
void match(State& state, BattleObserver& told);

// The slot of a deck of `size` that the shuffle exchanges slot `slot` with: slot + Fix(u x
// (size + 1 - slot)) in single precision, one of `slot` to `size`, each alike, and kept to them
// whatever number the random source gave.
int exchangeSlot(int slot, int size, float uniform);
// The same for the 64-card deck.
int shuffleSlot(int slot, float uniform);

// Exchange sort of slots 1 to `count`, ascending in character-code order.
void sortHand(Hand& hand, std::int16_t count);

}  // namespace battle
