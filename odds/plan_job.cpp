// SPDX-License-Identifier: GPL-3.0-or-later
#include "odds/plan_job.h"
#include "runtime/thread_priority.h"

#include <algorithm>
#include <cmath>

namespace odds {

// Runs a pool of threads over a fixed list of questions. Each thread asks nextWork for a plan,
// computes it without the lock, then stores the result under lock_. The vectors with one entry per
// question are shared this way, while questions_ is constant and read freely. finished_ serves
// both idle workers and callers of wait, so each turn of work ends by notifying all of them. The
// threads start in the constructor body, once the vectors have their full size.
PlanJob::PlanJob(std::vector<PlanQuestion> questions, unsigned threads, std::uint64_t seed,
                 double finest)
    : questions_(std::move(questions)),
      finest_(finest),
      tallies_(questions_.size()),
      exact_(questions_.size()),
      claimed_(questions_.size(), 0),
      exactDone_(questions_.size(), 0),
      running_(questions_.size(), 0) {
    const unsigned count = std::max(1u, threads);
    workers_.reserve(count);
    for (unsigned worker = 0; worker < count; ++worker) {
        workers_.emplace_back(
            [this, worker, seed](const std::stop_token& stop) { work(stop, worker, seed); });
    }
}

// All workers are asked to stop before the first is joined, so they wind down together. Clearing
// the vector joins them while the lock and the tallies still exist.
PlanJob::~PlanJob() {
    stop();
    workers_.clear();
}

void PlanJob::stop() {
    for (std::jthread& worker : workers_) {
        worker.request_stop();
    }
    finished_.notify_all();
}

std::vector<PlanFigures> PlanJob::snapshot() const {
    const std::lock_guard hold(lock_);
    std::vector<PlanFigures> figures;
    figures.reserve(questions_.size());
    for (std::size_t i = 0; i < questions_.size(); ++i) {
        figures.push_back(questions_[i].enumerable() ? exact_[i] : tallies_[i].figures());
    }
    return figures;
}

// Call with lock_ held. The least number of battles is checked first, so a narrow interval alone
// never ends a simulated plan.
bool PlanJob::doneLocked() const {
    for (std::size_t i = 0; i < questions_.size(); ++i) {
        if (questions_[i].enumerable()
                ? exactDone_[i] == 0
                : tallies_[i].battles < kBatch || tallies_[i].figures().precision() > finest_) {
            return false;
        }
    }
    return true;
}

bool PlanJob::done() const {
    const std::lock_guard hold(lock_);
    return doneLocked();
}

std::vector<PlanFigures> PlanJob::wait() const {
    {
        std::unique_lock hold(lock_);
        finished_.wait(hold, [this] { return doneLocked(); });
    }
    return snapshot();
}

int PlanJob::nextWork() {
    // First the exact plans, each to one worker.
    for (std::size_t i = 0; i < questions_.size(); ++i) {
        if (questions_[i].enumerable() && claimed_[i] == 0) {
            return static_cast<int>(i);
        }
    }
    // Then the simulated plan furthest from the precision wanted, counting the batches under
    // way as though they had narrowed it already.
    int widest = -1;
    double widestHalf = 0;
    for (std::size_t i = 0; i < questions_.size(); ++i) {
        if (questions_[i].enumerable()) {
            continue;
        }
        const PlanTally& tally = tallies_[i];
        const double battles = static_cast<double>(tally.battles + running_[i] * kBatch);
        double half = battles == 0 ? 1.0 : tally.figures().precision();
        if (tally.battles > 0) {
            // The half-width shrinks with the square root of the battles. With 4096 counted and
            // three batches under way, sqrt(4096 / 16384) halves it, so 0.008 is ranked as 0.004.
            half *= std::sqrt(static_cast<double>(tally.battles) / battles);
        }
        if ((battles < kBatch || half > finest_) && (widest < 0 || half > widestHalf)) {
            widest = static_cast<int>(i);
            widestHalf = half;
        }
    }
    return widest;
}

void PlanJob::work(const std::stop_token& stop, unsigned worker, std::uint64_t seed) {
    runtime::runBelowTheWindow();
    // The multiplier is odd, so each worker number gives a different seed. Which worker takes
    // which batch depends on timing.
    runtime::SeededRandom stream(seed ^ (0x9e3779b97f4a7c15ULL * (worker + 1)));
    while (!stop.stop_requested()) {
        int next = -1;
        {
            std::unique_lock hold(lock_);
            // Nothing to do while the other workers' batches may yet be enough; once the job
            // is done, nothing until it is destroyed.
            finished_.wait(hold, stop, [this] { return nextWork() >= 0; });
            if (stop.stop_requested()) {
                return;
            }
            // The lock has been held since the predicate succeeded and nextWork changes nothing,
            // so this finds work again.
            next = nextWork();
            if (questions_[static_cast<std::size_t>(next)].enumerable()) {
                claimed_[static_cast<std::size_t>(next)] = 1;
            } else {
                ++running_[static_cast<std::size_t>(next)];
            }
        }
        const auto i = static_cast<std::size_t>(next);
        if (questions_[i].enumerable()) {
            const std::optional<PlanFigures> figures =
                exactPlan(questions_[i], PlanPlay::kBestFirstCard, stop);
            const std::lock_guard hold(lock_);
            if (figures) {
                exact_[i] = *figures;
                exactDone_[i] = 1;
            }
        } else {
            PlanTally batch;
            // Fills a local tally without the lock; stop is not looked at until the batch ends.
            simulatePlan(questions_[i], kBatch, stream, batch);
            const std::lock_guard hold(lock_);
            // The batch enters the tally and leaves running_ under one lock, so nextWork never
            // counts it twice or misses it.
            tallies_[i].add(batch);
            --running_[i];
        }
        finished_.notify_all();
    }
}

}  // namespace odds
