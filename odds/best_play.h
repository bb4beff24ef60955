// SPDX-License-Identifier: GPL-3.0-or-later
// The exact odds of a battle whose defender hand is in view, with the attacker's best later
// play: at every later choice the card with the highest chance, over every roll its
// expectation. Apart from the leader's one swap every exchange takes the same card from both
// hands, so the rest of a battle depends only on both hands as counts per card, where the leader
// stands and the defender's last card; the search keeps each such state's value once worked out.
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
    Card defenderCard;  // the defender's last card, which a further pass compares with
    std::uint64_t key() const;
};

// The chance that the next decision goes to the attacker, and each side's expected losses.
struct Expectation {
    double win = 0;
    double attackerLoss = 0;
    double defenderLoss = 0;
};

class BestPlay {
  public:
    BestPlay(int attackerTactical, int defenderTactical)
        : attackerTactical_(attackerTactical), defenderTactical_(defenderTactical) {}

    // Playing `card` from `position` now, and the best cards after.
    Expectation play(const Position& position, Card card);
    // The best card from `position`, and what it gives: the highest chance, the first such in
    // the list's order.
    Expectation best(const Position& position);
    std::size_t states() const { return memo_.size(); }

  private:
    // A choice of a card as the engine plays it, every roll branched on, each outcome added to
    // `total`: `weight` is the chance of the rolls so far.
    void pass(Expectation& total, Position position, Card attackCard, double weight, bool first);
    void initiative(Expectation& total, const Position& position, Card attackCard, double weight);
    void afterScan(Expectation& total, const Position& position, Card attackCard, bool matched,
                   bool answered, double weight);
    void settle(Expectation& total, const Position& position, bool matched, bool answered,
                bool attackerLost, Card decidingCard, double weight);

    const int attackerTactical_;
    const int defenderTactical_;
    std::unordered_map<std::uint64_t, Expectation> memo_;
};

}  // namespace odds
