// SPDX-License-Identifier: GPL-3.0-or-later
// The exact odds of a battle whose defender hand is hidden, with the attacker's best later play
// from what it will have seen: at every later choice the card with the highest chance, over the
// rolls and over every defender hand still possible by then. The search runs over what the
// attacker knows, not over hands. Two facts keep it small:
// - a roll's face matters to the rules only by which side of each rating it falls, so a die
//   branches into at most three classes of faces;
// - every hand that plays a choice as it was seen does so with the same chance, so what the
//   attacker sees only strikes hands out: what it believes is the set of positions still
//   possible with the deals that give them, kept divided by their greatest common divisor.
// And at a later choice only the best card's figures count: the card that may give the most is
// worked out first, and another only until it is sure to fall short of it. What it must reach is
// passed down to the beliefs that follow it, so that each of them too is worked out only until
// it is sure to fall short of what is needed of it; what such a belief is worth is then known
// only as a bound, kept as such. What is known already of the beliefs after a card, in full or as
// a bound, bounds it before any of them is worked out.
#pragma once

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <stop_token>
#include <vector>

#include "battle/cards.h"
#include "battle/leader.h"
#include "battle/situation.h"
#include "odds/best_play.h"
#include "odds/recycled.h"
#include "runtime/cores.h"

namespace odds {

// Everything the attacker holds for possible, between two of its choices: its own hand, which
// it sees, and every position of the defender's side that is still possible (its cards and
// where Morvane stands), with the number of deals that give it. Both are packed, five bits a
// card in code order: a belief is then a short run of words, cheap to sort, hash and keep.
struct Belief {
    struct Hidden {
        std::uint32_t side = 0;  // the defender's cards and Morvane's place
        std::uint64_t deals = 0;
        bool operator==(const Hidden&) const = default;
    };
    using Hiddens = RecycledList<Hidden>;
    std::uint32_t attacker = 0;
    Hiddens hidden;

    // The positions in the order of their keys, each once, their deals divided by their
    // greatest common divisor: one belief, one form.
    void normalise();
    bool operator==(const Belief&) const = default;
};

// What the attacker believes at `situation`: every defender hand the deck less its own hand
// allows that plays the battle so far as it went, with its deals.
Belief beliefOf(const battle::Situation& situation);
// The same from positions already replayed, each with the deals that give it.
Belief beliefOf(const std::vector<Position>& positions, const std::vector<std::uint64_t>& deals);

// What the search may use, and where it gives up.
struct SearchBudget {
    double seconds = 2.0;
    unsigned threads = 2;
    std::size_t memory = std::size_t{256} << 20;  // bytes the remembered states may take
    // Where the best later play cannot be worked out within the budget, a second search on the
    // same budget for the look-ahead rule's figures, before the simulated ones are left to
    // stand.
    bool lookAhead = false;
};

// What the Odds' own search may use, and the Review's with them, so that both give up at the same
// choices: two seconds on four threads, and where the best later play is beyond that, the
// look-ahead rule's search on the same budget.
inline constexpr SearchBudget kOddsSearch{2.0, 4, std::size_t{512} << 20, true};
// The same on this machine: on every core it has where that is more than four. The simulations
// beside the search have their figures within a fraction of its two seconds, and leave their
// cores to it.
inline SearchBudget oddsSearch() {
    SearchBudget budget = kOddsSearch;
    budget.threads = std::max(budget.threads, runtime::usableCores());
    return budget;
}

// How the attacker plays its later cards, each from what it has seen by then:
// - kBest: the card with the highest chance of winning, the best cards played after it;
// - kLookAhead: one step of best play, the rest left to a rule: at the next choice the card with
//   the highest chance were every card after it the least answered one, and after that the
//   least answered card each time;
// - kLeastAnswered: the card the defender answers in the fewest deals of the hands it may still
//   hold, the first such in the cards' order.
enum class LaterPlay { kBest, kLookAhead, kLeastAnswered };

// How far what a card must reach is carried:
// - kPassedDown: to every belief after it, which then only needs to show it falls short;
// - kAtEachChoice: only among the cards of one choice, every belief after them worked out in
//   full. Slower, with the same figures: kept to check that the bounds passed down cut nothing
//   that counts.
enum class Bounds { kPassedDown, kAtEachChoice };

// One search, for one battle's ratings and one way of playing the later cards: what it has
// worked out is kept between calls.
class BestSeenPlay {
  public:
    BestSeenPlay(int attackerTactical, int defenderTactical, LaterPlay later = LaterPlay::kBest,
                 Bounds bounds = Bounds::kPassedDown);
    ~BestSeenPlay();
    BestSeenPlay(const BestSeenPlay&) = delete;
    BestSeenPlay& operator=(const BestSeenPlay&) = delete;

    // Playing each of `cards` from `belief` now, and the best cards after, in the order given;
    // nothing when the budget ran out or `stop` was asked for first, or no position is possible.
    std::optional<std::vector<Expectation>> solve(const Belief& belief,
                                                  const std::vector<Card>& cards,
                                                  const SearchBudget& budget,
                                                  const std::stop_token& stop = {});

    // The states of knowledge worked out, and about how many bytes they take.
    std::size_t states() const;
    std::size_t bytes() const { return bytes_.load(); }

  private:
    struct Memo;
    struct Key;
    struct Outcomes;
    struct Option;
    using Clock = std::chrono::steady_clock;

    // What a belief or a card gives, or where it was asked only whether it reaches a chance and
    // does not: a bound from above on its chance, below the one asked for.
    struct Bounded {
        Expectation value;
        bool exact = true;
    };

    // What `belief` gives with the later cards played by `later`; where it gives less than
    // `atLeast`, perhaps only how much less at most.
    Bounded best(Belief&& belief, LaterPlay later, double atLeast);
    // The same for a belief under `key` that is not among what was worked out before.
    Bounded search(Belief&& belief, const Key& key, LaterPlay later, double atLeast);
    // Of `options` from one belief: the best card's figures, with the cards after it played by
    // `after`; where none reaches `atLeast`, perhaps only a bound.
    Bounded highestOf(RecycledList<Option>& options, LaterPlay after, double atLeast);
    // The key `belief` is kept under with the later cards played by `later`.
    static Key keyOf(const Belief& belief, LaterPlay later);
    // What the belief under `key` gives, or at most gives, where it was worked out already.
    std::optional<Bounded> known(const Key& key) const;
    // The least answered card from `belief`.
    static std::uint8_t leastAnswered(const Belief& belief);
    // Playing `card` from `belief`: what the decided outcomes give, and the beliefs that follow
    // the undecided ones with their chances.
    Outcomes play(const Belief& belief, Card card) const;
    // The beliefs that follow the undecided runs of `outcomes`, each with its chance.
    static void gather(Outcomes& outcomes);
    // The chance of the undecided runs of `outcomes` in `group`, before they are gathered.
    static double chanceOf(const Outcomes& outcomes, std::size_t group);
    // What playing on into `outcomes` gives with the later cards played by `later`; only a
    // bound once its chance of winning is sure to fall below `atLeast`.
    Bounded value(Outcomes&& outcomes, double atLeast, LaterPlay later);
    // The highest chance of winning `outcomes` may give: the decided won, the rest all won.
    static double winAtMost(const Outcomes& outcomes);
    // True once the search is to give up: the budget spent, or a stop asked for.
    bool givenUp();

    const int attackerTactical_;
    const int defenderTactical_;
    const LaterPlay later_;
    const Bounds bounds_;
    const std::uint64_t id_;  // this search's own, among every one made
    std::unique_ptr<Memo> memo_;
    std::atomic<std::size_t> bytes_{0};
    std::atomic<bool> givenUp_{false};
    // Set for each call of solve.
    Clock::time_point deadline_;
    std::size_t memory_ = 0;
    const std::stop_token* stop_ = nullptr;
};

}  // namespace odds
