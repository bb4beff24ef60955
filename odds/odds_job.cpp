// SPDX-License-Identifier: GPL-3.0-or-later
#include "odds/odds_job.h"

#include <cmath>

#include "odds/simulator.h"
#include "runtime/random.h"

namespace odds {

namespace {

// Battles a worker simulates for one row before it reports.
constexpr int kBatch = 256;
// Below this share of consistent hands, after this many drawn, the odds are not worth waiting
// for.
constexpr double kRarest = 0.002;
constexpr long kJudgedAfter = 50'000;
// However common they are, no more hands than this: the figures stand as they are then.
constexpr long kMostAttempts = 20'000'000;

double wilson(const Row& row, double sign) {
    if (row.battles == 0) {
        return sign < 0 ? 0 : 1;
    }
    constexpr double z = 1.959964;
    const double n = static_cast<double>(row.battles);
    const double p = row.chance();
    const double centre = (p + z * z / (2 * n)) / (1 + z * z / n);
    const double half = z * std::sqrt(p * (1 - p) / n + z * z / (4 * n * n)) / (1 + z * z / n);
    return centre + sign * half;
}

}  // namespace

double Row::low() const {
    return wins == 0 ? 0.0 : std::max(0.0, wilson(*this, -1));
}

double Row::high() const {
    return battles > 0 && wins == battles ? 1.0 : std::min(1.0, wilson(*this, +1));
}

std::vector<Progress::Mark> Progress::marks() const {
    std::vector<Mark> marks(rows.size(), Mark::kNone);
    int leader = -1;
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        if (rows[i].battles > 0 && (leader < 0 || rows[i].chance() > rows[leader].chance())) {
            leader = i;
        }
    }
    if (leader < 0) {
        return marks;
    }
    bool alone = true;
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        if (i != leader && rows[i].battles > 0 && rows[i].high() >= rows[leader].low()) {
            marks[i] = Mark::kLevel;
            alone = false;
        }
    }
    marks[leader] = alone ? Mark::kBest : Mark::kLevel;
    return marks;
}

OddsJob::OddsJob(Situation situation, unsigned threads, std::uint64_t seed)
    : situation_(std::move(situation)) {
    for (Card card : situation_.candidates()) {
        progress_.rows.push_back({card});
    }
    // No card can be played, or one has already decided the battle: no card changes who won.
    if (situation_.over() || situation_.decision() != nullptr || progress_.rows.empty()) {
        progress_.rows.clear();
        progress_.precise = true;
        return;
    }
    for (unsigned i = 0; i < std::max(1u, threads); ++i) {
        workers_.emplace_back([this, seed, i](std::stop_token stop) {
            work(stop, seed * 0x2545F4914F6CDD1DULL + i + 1);
        });
    }
}

OddsJob::~OddsJob() {
    for (std::jthread& worker : workers_) {
        worker.request_stop();
    }
    // The jthreads join as they are destroyed.
}

void OddsJob::work(std::stop_token stop, std::uint64_t seed) {
    Simulator simulator(situation_);
    // A worker's own stream, from the job's seed: the same seed, the same numbers.
    runtime::SeededRandom stream(seed);
    const std::size_t rows = progress_.rows.size();
    std::size_t next = seed % rows;
    while (!stop.stop_requested()) {
        const std::size_t row = next++ % rows;
        const Card card = progress_.rows[row].card;  // fixed once the job is made
        Row found{card};
        long attempts = 0;
        for (int i = 0; i < kBatch && !stop.stop_requested(); ++i) {
            ++attempts;
            if (!simulator.replay(stream)) {
                continue;
            }
            const Outcome outcome = simulator.playOut(card, stream);
            const ExpectedLosses losses = averageLosses(outcome.decidingCard);
            ++found.battles;
            found.wins += outcome.attackerWins ? 1 : 0;
            found.attackerLosses += outcome.attackerWins ? losses.winner : losses.loser;
            found.defenderLosses += outcome.attackerWins ? losses.loser : losses.winner;
        }
        const std::lock_guard<std::mutex> hold(lock_);
        if (progress_.done()) {
            return;
        }
        Row& total = progress_.rows[row];
        total.battles += found.battles;
        total.wins += found.wins;
        total.attackerLosses += found.attackerLosses;
        total.defenderLosses += found.defenderLosses;
        progress_.attempts += attempts;
        progress_.accepted += found.battles;
        judge();
        if (progress_.done()) {
            done_.notify_all();
            return;
        }
    }
}

void OddsJob::judge() {
    bool precise = true;
    for (const Row& row : progress_.rows) {
        if (row.battles < kLeastBattles || (row.high() - row.low()) / 2 > kPrecision) {
            precise = false;
        }
    }
    progress_.precise = precise;
    progress_.tooRare = !precise && progress_.attempts >= kJudgedAfter &&
                        (static_cast<double>(progress_.accepted) <
                             kRarest * static_cast<double>(progress_.attempts) ||
                         progress_.attempts >= kMostAttempts);
}

Progress OddsJob::snapshot() const {
    const std::lock_guard<std::mutex> hold(lock_);
    return progress_;
}

Progress OddsJob::wait() const {
    std::unique_lock<std::mutex> hold(lock_);
    done_.wait(hold, [this] { return progress_.done(); });
    return progress_;
}

}  // namespace odds
