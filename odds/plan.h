// SPDX-License-Identifier: GPL-3.0-or-later
// What a battle is worth before the deal: for the four numbers Draw asks for and Morvane's place,
// over every deal and every roll, the attacker's chance of winning and each side's losses, as
// means and as distributions, each with its 95% interval.
//
// An attacker of one or two cards has one choice in the whole battle, its first card, so every
// deal is worked out: each attacker hand, weighted by the deals that give it, plays the first
// card that wins the most over every defender hand the rest of the deck allows. Larger battles
// are simulated from fresh deals, the attacker playing by a rule at every choice, the first
// included: it knows its own hand and what the defender has put down, never the defender's hand.
#pragma once

#include <array>
#include <optional>
#include <stop_token>
#include <string>

#include "battle/leader.h"
#include "odds/best_play.h"
#include "runtime/random.h"

namespace odds {

struct PlanQuestion {
    int attackerCount = 1;     // 1 to 16
    int attackerTactical = 1;  // 1 to 3
    int defenderCount = 1;     // 1 to 16
    int defenderTactical = 1;  // 0 to 3
    battle::Leader leader = battle::Leader::kNotPlayed;

    // Each number in the range Draw accepts, and Morvane in one of its three places.
    bool valid() const;
    // Every deal can be worked out: the attacker's first card is its only choice.
    bool enumerable() const { return attackerCount <= 2; }
    bool operator==(const PlanQuestion&) const = default;
};

// A figure with its 95% interval; the interval is the figure itself where it is exact.
struct Estimate {
    double value = 0;
    double low = 0;
    double high = 0;
    double halfWidth() const { return (high - low) / 2; }
};

// How the attacker plays in a plan: the best first card where every deal is worked out, else
// the rule at every choice.
enum class PlanPlay { kBestFirstCard, kRule };

struct PlanFigures {
    bool exact = false;
    PlanPlay play = PlanPlay::kRule;
    long battles = 0;  // simulated, when not exact
    Estimate win;
    Estimate attackerLoss;  // combat units, expected
    Estimate defenderLoss;
    // The share of battles in which a side loses 0, 1, ... 4 combat units.
    std::array<Estimate, kMostLoss + 1> attackerLosses;
    std::array<Estimate, kMostLoss + 1> defenderLosses;
    // The widest half-width of the chance's and the two means' intervals: how far the figures
    // may yet move; 0 when exact.
    double precision() const;
};

// Works out every deal, for a question of one or two attacker cards, with the attacker's first
// card the best one or the rule's; nothing when `stop` is asked for first.
std::optional<PlanFigures> exactPlan(const PlanQuestion& question,
                                     PlanPlay play = PlanPlay::kBestFirstCard,
                                     const std::stop_token& stop = {});

// The sums simulated battles leave; the workers' tallies add up.
struct PlanTally {
    long battles = 0;
    long wins = 0;
    // Each battle's losses averaged over the pursuit die, and their squares, for the means'
    // intervals; the same for each loss's share.
    double attackerLoss = 0, attackerLossSquares = 0;
    double defenderLoss = 0, defenderLossSquares = 0;
    std::array<double, kMostLoss + 1> attackerShare{}, attackerShareSquares{};
    std::array<double, kMostLoss + 1> defenderShare{}, defenderShareSquares{};

    void add(const PlanTally& other);
    PlanFigures figures() const;
};

// Simulates `battles` battles of `question` from fresh deals, each shuffled from `random`, which
// rolls their dice too, the attacker playing by the rule; adds them to `tally`.
void simulatePlan(const PlanQuestion& question, long battles, runtime::RandomSource& random,
                  PlanTally& tally);

// How the attacker plays in `figures`, in words: the rule named, or the best first card.
std::string playInWords(const PlanFigures& figures);

}  // namespace odds
