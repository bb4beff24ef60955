// SPDX-License-Identifier: GPL-3.0-or-later
// A battle looked back on: at each choice of a card, the attacker's chance with the card it
// played and with the best card there, from what it knew then (the defender's hand hidden or in
// view, as it was), worked out in the background by the odds, one choice after another. A choice
// where another card stood clearly higher is picked out.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

#include "battle/session.h"
#include "battle/situation.h"
#include "odds/best_seen_play.h"
#include "odds/odds_job.h"

namespace odds {

using battle::Card;

// A choice of the battle: what the attacker knew just before it, the card it played, the round
// of that card, the replay's step of that card, and whether it was played on from an earlier
// step rather than as the battle was dealt or opened.
struct ReviewPoint {
    battle::Situation before;
    Card played;
    int round = 0;
    std::size_t step = 0;
    bool playedOn = false;
};

// Every choice of the battle on `session`'s board up to the one that decided it, read from its
// list of moves.
std::vector<ReviewPoint> reviewPoints(const battle::Session& session);

struct ReviewRow {
    std::size_t step = 0;
    int round = 0;
    Card played;
    bool playedOn = false;
    double playedChance = 0;
    Card best;  // the card with the highest chance there
    double bestChance = 0;
    // The 95% intervals of both chances; each is its chance when exact.
    double playedLow = 0, playedHigh = 0;
    double bestLow = 0, bestHigh = 0;
    // Worked out exactly; else simulated, the later cards by the fixed rule.
    bool exact = false;
    // The later play the figures follow, as the Odds' at the same choice do: the best later
    // play; where that is beyond the search's budget, the look-ahead rule, exactly; else the
    // fixed rule, simulated.
    enum class Rule : std::uint8_t { kBestPlay, kLookAhead, kFixedRule };
    Rule rule = Rule::kFixedRule;
    // Another card stood clearly higher: a point or more, its interval wholly above.
    bool clearlyHigher = false;
    // The card played cannot be told apart from the best there, as the Odds mark it level.
    bool level = false;
    bool known = false;  // worked out
    bool operator==(const ReviewRow&) const = default;
};

// The row of a choice from the odds worked out there: the card played against the leader, a
// card of the same chance as the leader counting as the best, and another card clearly higher
// only a point or more above with its interval wholly above.
void judge(ReviewRow& row, const std::vector<Row>& rows, bool exact);

class Review {
  public:
    // How far each figure is worked out: a point, as the Odds are at first.
    static constexpr double kPrecision = 0.01;
    // What the search for the best later play may use at each choice: what the Odds give it,
    // the look-ahead rule's search where the best play's gives up included; on this machine's
    // cores, as `oddsSearch()` gives them.
    static constexpr SearchBudget kSearch = kOddsSearch;

    // `changed`, when given, is called on the worker's thread after each choice is worked out,
    // so that who shows the review waits for its rows rather than asking after them.
    Review(std::vector<ReviewPoint> points, unsigned threads, std::uint64_t seed,
           SearchBudget search = oddsSearch(), std::function<void()> changed = {});
    ~Review();  // stops the work and waits for it
    // Asks the work to stop, and returns at once.
    void stop();
    Review(const Review&) = delete;
    Review& operator=(const Review&) = delete;

    struct Progress {
        std::vector<ReviewRow> rows;
        std::size_t done = 0;
        bool finished() const { return done == rows.size(); }
    };
    Progress snapshot() const;
    // Waits until every choice is worked out; for tests and benchmarks.
    Progress wait() const;

  private:
    void work(const std::stop_token& stop);

    const std::vector<ReviewPoint> points_;
    const unsigned threads_;
    const std::uint64_t seed_;
    const SearchBudget search_;
    const std::function<void()> changed_;
    mutable std::mutex lock_;
    mutable std::condition_variable done_;
    Progress progress_;
    std::jthread worker_;
};

}  // namespace odds
