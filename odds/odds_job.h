// SPDX-License-Identifier: GPL-3.0-or-later
// The odds of one situation, computed in the background. First the workers replay the battle so
// far once for every distinct hand the defender may hold (the multisets the deck less the
// attacker's hand allows, or the hand in view), and keep the board of each hand that plays it
// as it went, weighted by the number of deals that give it. Then they simulate battles for
// every card the attacker may play from boards drawn by those weights, in batches, until every
// row's 95% interval is within one percentage point. Each worker has its own simulator and its
// own seeded stream of numbers. Beside them, from the same boards, the search for the best later
// play from what the attacker sees runs within its budget; when it ends there, its exact figures
// replace the simulated ones, which assume a fixed rule for the later cards. Destroying the job
// stops it.
#pragma once

#include <cmath>

#include <barrier>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>
#include <vector>

#include "battle/situation.h"
#include "odds/best_seen_play.h"
#include "odds/simulator.h"

namespace odds {

using battle::Card;
using battle::Situation;

// What the simulations of one card have found so far.
struct Row {
    Card card;
    long battles = 0;  // simulated with a hand consistent with the battle so far
    long wins = 0;
    double attackerLosses = 0;  // summed over the battles
    double defenderLosses = 0;

    // Worked out exactly, not simulated: with the defender's hand in view.
    bool exact = false;
    double exactWin = 0, exactAttackerLoss = 0, exactDefenderLoss = 0;

    double chance() const {
        return exact ? exactWin : battles == 0 ? 0 : static_cast<double>(wins) / battles;
    }
    // The 95% Wilson interval of the chance.
    double low() const;
    double high() const;
    double attackerLoss() const {
        return exact ? exactAttackerLoss : battles == 0 ? 0 : attackerLosses / battles;
    }
    double defenderLoss() const {
        return exact ? exactDefenderLoss : battles == 0 ? 0 : defenderLosses / battles;
    }
    // A row with figures to show.
    bool known() const { return exact || battles > 0; }
};

// The step exact chances are shown in: a tenth of a point.
inline constexpr double kShownStep = 0.001;

// Two exact chances that show the same at that step are one chance: a row that cannot be told
// apart from another on the screen is never the best over it. The Odds' marks and the Review's
// "the best" both ask this, so that they never part ways on a tie.
inline bool sameChance(const Row& a, const Row& b) {
    return a.exact && b.exact &&
           std::llround(a.chance() / kShownStep) == std::llround(b.chance() / kShownStep);
}

// The row with the highest chance, the first in list order among rows of the same chance; -1
// when none is known.
int leaderOf(const std::vector<Row>& rows);

struct Progress {
    std::vector<Row> rows;
    long hands = 0;       // distinct defender hands replayed
    long consistent = 0;  // of which played the battle so far as it went
    // The deals that give those hands, and those that give the consistent ones.
    double deals = 0;
    double consistentDeals = 0;
    // The figures are worked out exactly, not simulated: for the attacker's best later play, or
    // where `search` says so, for the look-ahead rule.
    bool exact = false;
    bool precise = false;   // every row within one point: the figures stand
    bool finished = false;  // every row within the finest precision the job refines to
    // With the hand hidden, the search for the best later play from what the attacker will have
    // seen: none (the hand in view, or no budget), still running, ended with exact figures, or
    // given up at the end of its budget. Then, where asked, the search for the look-ahead rule's
    // figures: running, ended with them, or given up too. Given up, the figures are left to the
    // fixed rule.
    enum class Search { kNone, kRunning, kExact, kLookingAhead, kLookAhead, kBeyondBudget };
    Search search = Search::kNone;
    double budget = 0;         // each search's budget, in seconds
    bool lookedAhead = false;  // the look-ahead rule's search was tried
    bool searching() const { return search == Search::kRunning || search == Search::kLookingAhead; }
    bool done() const { return finished && !searching(); }
    // The widest interval's half-width now: how far any figure may yet move; 1 before any.
    double precision() const;
    // How each row stands against the others: the best only when its interval lies above every
    // other row's; where intervals overlap the leader's, the rows are level, the leader with
    // them.
    enum class Mark { kNone, kBest, kLevel };
    std::vector<Mark> marks() const;
};

class OddsJob {
  public:
    // The interval's half-width wanted for every row, and the least battles a row rests on.
    static constexpr double kPrecision = 0.01;
    static constexpr long kLeastBattles = 400;
    // How far the job refines while nothing changes: a quarter of a point.
    static constexpr double kFinest = 0.0025;

    // `finest`: the half-width at which the job stops, kFinest unless a caller wants less.
    // `search`: what the search for the best later play may use with the hand hidden; none with
    // a budget of 0 seconds.
    OddsJob(Situation situation, unsigned threads, std::uint64_t seed, double finest = kFinest,
            SearchBudget budget = {});
    ~OddsJob();  // stops the workers and waits for them
    // Asks the work to stop, and returns at once.
    void stop();
    OddsJob(const OddsJob&) = delete;
    OddsJob& operator=(const OddsJob&) = delete;

    Progress snapshot() const;
    // Waits until the job is done; for tests and benchmarks.
    Progress wait() const;
    // The same, or until `stop` is asked for: then none.
    std::optional<Progress> wait(const std::stop_token& stop) const;

  private:
    // With the hand hidden: counts the hands and starts the workers, on the job's own thread.
    void start(const std::stop_token& stop, std::uint64_t seed, SearchBudget budget);
    void work(const std::stop_token& stop, unsigned worker, std::uint64_t seed);
    // With the hand in view: every row exact, with the best later play.
    void solve(const std::stop_token& stop);
    // With the hand hidden: once the boards are put together, every row exact with the best
    // later play from what the attacker will have seen, if the search ends within its budget.
    void search(const std::stop_token& stop, const SearchBudget& budget);
    // Puts the replayed boards together, once every worker has replayed its share.
    void gather();
    // The boards of the hands that played the battle so far, drawn by their weights.
    const Board& draw(runtime::RandomSource& stream) const;
    void judge();  // with the lock held

    const Situation situation_;
    const double finest_;
    std::vector<HandCounts> hands_;
    unsigned workers_count_ = 1;
    // A board for every hand, and whether it played the battle so far, each written by the
    // worker that replayed that hand; then, once every worker has replayed its share, only the
    // consistent boards, with their running weights. All of it is made before the workers start,
    // by the job's first thread, which starts them.
    std::vector<Board> boards_;
    std::vector<char> played_;
    std::vector<double> cumulative_;
    std::vector<std::uint64_t> deals_;  // of each consistent board, for the search
    bool gathered_ = false;             // with the lock held
    std::condition_variable_any boardsReady_;
    std::unique_ptr<std::barrier<std::function<void()>>> replayed_;
    mutable std::mutex lock_;
    mutable std::condition_variable_any done_;
    Progress progress_;
    std::vector<std::jthread> workers_;
};

}  // namespace odds
