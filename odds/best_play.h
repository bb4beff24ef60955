// SPDX-License-Identifier: GPL-3.0-or-later
// The exact odds of a battle whose defender hand is in view, with the attacker's best later
// play: at every later choice the card with the highest chance, over every roll its
// expectation. Apart from the leader's one swap every exchange takes the same card from both
// hands, so the rest of a battle depends only on both hands as counts per card and where the
// leader stands; the search keeps each such state's value once worked out. Each choice is played
// through the searches' exchange (exchange.h).
#pragma once

#include <array>
#include <cstdint>
#include <unordered_map>

#include "battle/cards.h"
#include "battle/leader.h"

namespace odds {

using battle::Card;

// What the rest of a battle depends on, between two choices of the attacker.
struct Position {
    std::array<std::uint8_t, 9> attacker{};  // cards held, by code
    std::array<std::uint8_t, 9> defender{};
    battle::Leader leader = battle::Leader::kNotPlayed;
    std::uint64_t key() const;
};

// The chance that the next decision goes to the attacker, and each side's expected losses.
struct Expectation {
    double win = 0;
    double attackerLoss = 0;
    double defenderLoss = 0;
};

// The most combat units a side can lose: an Envelopment's loser on a 6.
inline constexpr int kMostLoss = 4;

// The same chance with each side's losses as a distribution: the chance of losing 0, 1, ... 4
// combat units, over the pursuit die too.
struct LossShares {
    double win = 0;
    std::array<double, kMostLoss + 1> attacker{};
    std::array<double, kMostLoss + 1> defender{};
};

// What a decided battle adds to a figure with the chance `weight`, over the pursuit die.
void addDecided(Expectation& total, double weight, bool attackerLost, Card decidingCard);
void addDecided(LossShares& total, double weight, bool attackerLost, Card decidingCard);
// What the rest of the battle adds, worked out as `later`, with the chance `weight`.
void addLater(Expectation& total, double weight, const Expectation& later);
void addLater(LossShares& total, double weight, const LossShares& later);

// The search, for a figure of either kind: `Value` is Expectation or LossShares.
template <class Value>
class BasicBestPlay {
  public:
    BasicBestPlay(int attackerTactical, int defenderTactical)
        : attackerTactical_(attackerTactical), defenderTactical_(defenderTactical) {}

    // Playing `card` from `position` now, and the best cards after.
    Value play(const Position& position, Card card);
    // The best card from `position`, and what it gives: the highest chance, the first such in
    // the list's order.
    Value best(const Position& position);
    std::size_t states() const { return memo_.size(); }
    // Forgets what it worked out: the positions of one deal are no use to the next.
    void forget() { memo_.clear(); }

  private:
    const int attackerTactical_;
    const int defenderTactical_;
    std::unordered_map<std::uint64_t, Value> memo_;
};

using BestPlay = BasicBestPlay<Expectation>;
extern template class BasicBestPlay<Expectation>;
extern template class BasicBestPlay<LossShares>;

}  // namespace odds
