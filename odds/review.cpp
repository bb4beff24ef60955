// SPDX-License-Identifier: GPL-3.0-or-later
#include "odds/review.h"

#include "odds/odds_job.h"
#include "runtime/thread_priority.h"

namespace odds {

// Lists a session's card choices, then works them out one at a time on a worker thread. For each
// point work() runs an OddsJob, judge() turns the result into a row, and the row is stored under
// the lock together with the count of finished ones. snapshot() and wait() copy the table under
// that same lock, so neither sees a half-written row.
std::vector<ReviewPoint> reviewPoints(const battle::Session& session) {
    std::vector<ReviewPoint> points;
    const auto& steps = session.battleSteps();
    for (std::size_t i = 1; i < session.replaySteps(); ++i) {
        if (steps[i].move.kind != battle::Move::Kind::kPlay) {
            continue;
        }
        // What the attacker knew at the step before this choice.
        const battle::Situation before = session.situationAt(i - 1);
        // The list ends here instead of skipping one step: plays after the deciding one are left
        // out.
        if (before.decision() != nullptr || before.over()) {
            break;
        }
        // The row goes to the step it names: the card played.
        const auto playedOnFrom = session.playedOnFrom();
        points.push_back({before, steps[i].move.card,
                          static_cast<int>(steps[i - 1].after.Cards.RoundNo) + 1, i,
                          playedOnFrom && i > *playedOnFrom});
    }
    return points;
}

// When the played card is not among the rows, or there is no leader, the row is left as it came.
void judge(ReviewRow& row, const std::vector<Row>& rows, bool exact) {
    const Row* played = nullptr;
    for (const Row& candidate : rows) {
        if (candidate.card == row.played) {
            played = &candidate;
        }
    }
    const int leader = leaderOf(rows);
    if (played == nullptr || leader < 0) {
        return;
    }
    const Row& best = rows[static_cast<std::size_t>(leader)];
    // A card of the same chance as the best is the best, by the Odds' own rule.
    const bool level = best.card == played->card || sameChance(*played, best);
    // On a tie the played card takes the best card's place, so the row names no other card as
    // better.
    const Row& shown = level ? *played : best;
    row.playedChance = played->chance();
    row.playedLow = played->low();
    row.playedHigh = played->high();
    row.best = shown.card;
    row.bestChance = shown.chance();
    row.bestLow = shown.low();
    row.bestHigh = shown.high();
    row.exact = exact;
    // Played at 0.50 with a high of 0.52, against a best of 0.55 with a low of 0.53, gives true;
    // with a low of 0.51 the intervals overlap and it gives false.
    row.clearlyHigher =
        !level && best.chance() - played->chance() >= 0.01 && best.low() > played->high();
    // The best alone only where the Odds there mark it so: where another row cannot be told
    // apart from it, the two are level.
    Progress odds;
    odds.rows = rows;
    // The subtraction gives the played card's index, so `played` must point into `rows`, not into
    // the copy in `odds`.
    row.level =
        odds.marks()[static_cast<std::size_t>(played - rows.data())] == Progress::Mark::kLevel;
}

Review::Review(std::vector<ReviewPoint> points, unsigned threads, std::uint64_t seed,
               SearchBudget search, std::function<void()> changed)
    : points_(std::move(points)),
      threads_(threads),
      seed_(seed),
      search_(search),
      changed_(std::move(changed)) {
    for (const ReviewPoint& point : points_) {
        ReviewRow row;
        row.step = point.step;
        row.round = point.round;
        row.played = point.played;
        row.playedOn = point.playedOn;
        progress_.rows.push_back(row);
    }
    // Started only once every row exists, since the worker reads and writes them by index.
    worker_ = std::jthread([this](const std::stop_token& stop) { work(stop); });
}

// The join comes from worker_'s own destructor, which runs first as the last member declared,
// while the lock and the rows still exist.
Review::~Review() {
    stop();
}

void Review::stop() {
    worker_.request_stop();
}

void Review::work(const std::stop_token& stop) {
    runtime::runBelowTheWindow();  // and the jobs it starts
    for (std::size_t i = 0; i < points_.size() && !stop.stop_requested(); ++i) {
        const OddsJob job(points_[i].before, threads_, seed_ + i, kPrecision, search_);
        const std::optional<odds::Progress> waited = job.wait(stop);
        if (!waited) {
            return;
        }
        const odds::Progress& found = *waited;
        ReviewRow row;
        {
            const std::lock_guard<std::mutex> hold(lock_);
            row = progress_.rows[i];
        }
        judge(row, found.rows, found.exact);
        row.rule = !found.exact ? ReviewRow::Rule::kFixedRule
                   : found.search == odds::Progress::Search::kLookAhead
                       ? ReviewRow::Rule::kLookAhead
                       : ReviewRow::Rule::kBestPlay;
        row.known = true;
        {
            const std::lock_guard<std::mutex> hold(lock_);
            progress_.rows[i] = row;
            ++progress_.done;
            done_.notify_all();
        }
        // Called with the lock released, so that the callback can take a snapshot() without
        // deadlock.
        if (changed_) {
            changed_();
        }
    }
}

Review::Progress Review::snapshot() const {
    const std::lock_guard<std::mutex> hold(lock_);
    return progress_;
}

Review::Progress Review::wait() const {
    std::unique_lock<std::mutex> hold(lock_);
    done_.wait(hold, [this] { return progress_.finished(); });
    return progress_;
}

}  // namespace odds
