// SPDX-License-Identifier: GPL-3.0-or-later
// Plans worked out in the background: one for the Plan tab, or a whole chart of them, one for
// every pair of hand sizes. The workers first work out the plans whose every deal can be
// enumerated, one worker each, then simulate battles for the rest in batches, each batch for the
// plan whose interval is the widest, until every plan is within the precision wanted. Each
// worker has its own seeded stream of numbers. Destroying the job stops it.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

#include "odds/plan.h"

namespace odds {

class PlanJob {
  public:
    // Where the job stops refining: a chance within a twentieth of a point.
    static constexpr double kFinest = 0.0005;
    // The battles one batch simulates, and the least a simulated plan rests on.
    static constexpr long kBatch = 4096;

    PlanJob(std::vector<PlanQuestion> questions, unsigned threads, std::uint64_t seed,
            double finest = kFinest);
    ~PlanJob();  // stops the workers and waits for them
    // Asks the work to stop, and returns at once.
    void stop();
    PlanJob(const PlanJob&) = delete;
    PlanJob& operator=(const PlanJob&) = delete;

    // Each question's figures so far, in the questions' order: nothing known yet where neither
    // exact nor any battle simulated.
    std::vector<PlanFigures> snapshot() const;
    // Every plan is exact or within the precision wanted.
    bool done() const;
    // Waits until done; for tests, benchmarks and the command line.
    std::vector<PlanFigures> wait() const;

    const std::vector<PlanQuestion>& questions() const { return questions_; }

  private:
    // The plan that needs work next, under the lock: -1 when none does now.
    int nextWork();
    void work(const std::stop_token& stop, unsigned worker, std::uint64_t seed);
    bool doneLocked() const;

    const std::vector<PlanQuestion> questions_;
    const double finest_;
    mutable std::mutex lock_;
    mutable std::condition_variable_any finished_;
    std::vector<PlanTally> tallies_;
    std::vector<PlanFigures> exact_;
    // An exact plan is being worked out, or has been: taken by one worker only.
    std::vector<char> claimed_;
    std::vector<char> exactDone_;
    // Batches under way for each plan, not yet in its tally.
    std::vector<int> running_;
    std::vector<std::jthread> workers_;
};

}  // namespace odds
