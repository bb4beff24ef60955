// SPDX-License-Identifier: GPL-3.0-or-later
// The odds of one situation, computed in the background: worker threads simulate battles for
// every card the attacker may play, in batches, until every row's 95% interval is within one
// percentage point, or acceptance of drawn hands is too rare to get there. Each worker has its
// own simulator and its own seeded stream of numbers. Destroying the job stops it.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

#include "battle/situation.h"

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

    double chance() const { return battles == 0 ? 0 : static_cast<double>(wins) / battles; }
    // The 95% Wilson interval of the chance.
    double low() const;
    double high() const;
    double attackerLoss() const { return battles == 0 ? 0 : attackerLosses / battles; }
    double defenderLoss() const { return battles == 0 ? 0 : defenderLosses / battles; }
};

struct Progress {
    std::vector<Row> rows;
    long attempts = 0;     // defender hands drawn
    long accepted = 0;     // of which consistent with the battle so far
    bool precise = false;  // every row within the precision wanted
    bool tooRare = false;  // hands consistent with the battle are too rare to get there
    bool done() const { return precise || tooRare; }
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

    OddsJob(Situation situation, unsigned threads, std::uint64_t seed);
    ~OddsJob();  // stops the workers and waits for them
    OddsJob(const OddsJob&) = delete;
    OddsJob& operator=(const OddsJob&) = delete;

    Progress snapshot() const;
    // Waits until the job is done; for tests and benchmarks.
    Progress wait() const;

  private:
    void work(std::stop_token stop, std::uint64_t seed);
    void judge();  // with the lock held

    const Situation situation_;
    mutable std::mutex lock_;
    mutable std::condition_variable done_;
    Progress progress_;
    std::vector<std::jthread> workers_;
};

}  // namespace odds
