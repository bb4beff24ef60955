// SPDX-License-Identifier: GPL-3.0-or-later
// One simulated battle at a time, by the same rules as the real battle on a state of its own: a
// defender hand drawn from what the deck holds besides the attacker's hand (or the one in
// view), the battle so far replayed with its own dice, then a card played now and the
// attacker's later cards by a fixed policy until the battle is decided.
#pragma once

#include <array>
#include <vector>

#include "battle/move.h"
#include "battle/situation.h"
#include "battle/state.h"
#include "odds/best_play.h"
#include "runtime/random.h"

namespace odds {

using battle::Card;
using battle::Choice;
using battle::Seen;
using battle::Situation;

struct Outcome {
    bool attackerWins = false;
    Card decidingCard;
};

// The losses the casualty rules give, averaged over the pursuit die.
struct ExpectedLosses {
    double loser = 0;
    double winner = 0;
};
ExpectedLosses averageLosses(Card decidingCard);

// A board as the battle so far left it: the whole state, kept for every defender hand that
// plays the battle as it went.
using Board = battle::State;

// A defender hand the deck allows, counted per card code, and how many deals give it.
struct HandCounts {
    std::array<std::uint8_t, 9> counts{};
    double deals = 0;
    // The hand's cards, sorted as a deal sorts them: the codes run in the texts' order.
    std::vector<Card> cards() const;
    // The same into `hand`, with nothing allocated; how many there are.
    std::size_t cardsInto(std::array<Card, battle::kLastHandSlot>& hand) const;
};

// How many copies of each card the deck holds, by code.
std::array<int, 9> deckCounts();

// Every distinct defender hand of `size` cards the pool allows (per card code), each with the
// number of ways the deck deals it: the product over the cards of C(pool, count).
std::vector<HandCounts> everyHand(const std::array<int, 9>& pool, int size);

class Simulator {
  public:
    explicit Simulator(const Situation& situation);
    Simulator(const Simulator&) = delete;
    Simulator& operator=(const Simulator&) = delete;

    // The same with a given defender hand, sorted.
    bool replayWith(const std::vector<Card>& defenderHand);
    // The same with a hand of the count, with nothing allocated: the Odds replay every hand
    // the deck allows at each step, on every core, and each allocation waits for the others'.
    bool replayWithCounts(const HandCounts& defenderHand);
    // From the replayed board: plays `first` now, then the policy's cards, rolling `dice`, until
    // the battle is decided.
    Outcome playOut(Card first, runtime::RandomSource& dice);

    // What the rest of the battle depends on, from the replayed board: before its first card,
    // the leader stands where the situation's options put it.
    Position position() const;

    // The board now, and back to one kept.
    const Board& save() const { return state_; }
    void restore(const Board& board) { state_ = board; }
    // How many copies of each card the deck holds besides the attacker's dealt hand.
    const std::array<int, 9>& unseen() const { return unseen_; }

    // The policy for the attacker's later cards: the card of which the fewest copies can still
    // be in the defender's hand, the first such in list order.
    int policyChoice() const;

    const battle::State& state() const { return state_; }

  private:
    void layOut(const Card* defenderHand);
    bool replayHistory();
    int indexOf(Card card) const;

    const Situation& situation_;
    // How many copies of each card the deck holds besides the attacker's dealt hand.
    std::array<int, 9> unseen_{};

    battle::State state_;
};

}  // namespace odds
