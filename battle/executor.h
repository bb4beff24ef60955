// SPDX-License-Identifier: GPL-3.0-or-later
// The one checked executor of moves: live play, an opened battle, a resumed journal, the replay,
// the review and the odds' history all apply their moves through it. A move that no user could
// have made where it stands, or that the rules do not play as it says with its own faces, is
// refused in one sentence.
#pragma once

#include <optional>
#include <string>

#include "battle/move.h"
#include "battle/observer.h"
#include "battle/state.h"
#include "runtime/random.h"

namespace battle {

// What is wrong with a deck that is not the battle deck shuffled: a card held too often or too
// seldom.
std::optional<std::string> deckFault(const DeckSlots& deck);

// What a deal on `state` starts from.
Start startOf(const State& state);

// Applies `move` to `state`, telling `told` what happens; never draws a random number. On a
// refusal, `state` may be partly changed: check on a copy first where that matters.
std::optional<std::string> apply(const Move& move, State& state, BattleObserver& told);
// The same where only whether it applies matters, as in the odds' many hands: the sentence is
// made only where `why` is given.
bool applies(const Move& move, State& state, BattleObserver& told, std::string* why = nullptr);

// The moves a user's choice makes, played on a copy of `state` with `random`'s numbers so that
// the move carries every face it drew: item `index` of the attacker's list chosen, or Pursue.
Move draftPlay(const State& state, int index, runtime::RandomSource& random);
Move draftPursue(const State& state, runtime::RandomSource& random);
// A Draw's deal: `state` as the questions left it, its deck shuffled with `random`.
Move draftDeal(const State& state, runtime::RandomSource& random);

}  // namespace battle
