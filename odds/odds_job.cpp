// SPDX-License-Identifier: GPL-3.0-or-later
#include "odds/odds_job.h"

#include <algorithm>
#include <cmath>

#include "odds/best_play.h"
#include "odds/simulator.h"
#include "runtime/freed_memory.h"
#include "runtime/random.h"
#include "runtime/thread_priority.h"

namespace odds {

namespace {

// Battles a worker simulates for one row before it reports.
constexpr int kBatch = 256;

// The memory a search may remember and leave to the next to take up again.
constexpr std::size_t kLargeSearch = std::size_t{8} << 20;

// A uniform number in [0, 1) with 48 bits: enough to tell apart the weights of 15,000 hands.
double fineUniform(runtime::RandomSource& stream) {
    // Two draws go into one number: the second is scaled by 2^-24, below the first one's bits.
    // Separate statements fix their order, which a single expression would leave open, so that a
    // seed repeats its draws.
    const double high = stream.RandomUniform();
    const double low = stream.RandomUniform();
    return high + low * 0x1.0p-24;
}

// One end of the row's Wilson interval: `sign` -1 gives the lower, +1 the upper. 200 wins in 400
// battles give a centre of 0.5 and a half-width of about 0.049, so 0.451 to 0.549.
double wilson(const Row& row, double sign) {
    if (row.battles == 0) {
        // With no battles nothing is ruled out, and the ends are 0 and 1; this also avoids
        // dividing by zero.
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
    if (exact) {
        return exactWin;
    }
    // With no wins the centre and the half-width are equal in theory, but rounding could leave a
    // speck above or below 0, so the end is given outright.
    return wins == 0 ? 0.0 : std::max(0.0, wilson(*this, -1));
}

double Row::high() const {
    if (exact) {
        return exactWin;
    }
    return battles > 0 && wins == battles ? 1.0 : std::min(1.0, wilson(*this, +1));
}

int leaderOf(const std::vector<Row>& rows) {
    int leader = -1;
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        // A later row takes over only when it is strictly higher by more than rounding: exact
        // chances of 0.5 and 0.5 + 1e-13 keep the first.
        if (rows[i].known() && (leader < 0 || (rows[i].chance() > rows[leader].chance() &&
                                               !sameChance(rows[i], rows[leader])))) {
            leader = i;
        }
    }
    return leader;
}

std::vector<Progress::Mark> Progress::marks() const {
    std::vector<Mark> marks(rows.size(), Mark::kNone);
    const int leader = leaderOf(rows);
    if (leader < 0) {
        return marks;
    }
    bool alone = true;
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        // Two exact figures equal but for rounding are equal.
        if (i != leader && rows[i].known() &&
            (sameChance(rows[i], rows[leader]) || rows[i].high() >= rows[leader].low())) {
            // One such row is enough to cost the leader its "best". With the leader's low end at
            // 0.59, a row reaching 0.595 is level with it, though its own chance is lower.
            marks[i] = Mark::kLevel;
            alone = false;
        }
    }
    marks[leader] = alone ? Mark::kBest : Mark::kLevel;
    return marks;
}

OddsJob::OddsJob(Situation situation, unsigned threads, std::uint64_t seed, double finest,
                 SearchBudget budget)
    : situation_(std::move(situation)), finest_(std::max(finest, 1e-6)) {
    for (Card card : situation_.candidates()) {
        progress_.rows.push_back({card});
    }
    // No card can be played, or one has already decided the battle: no card changes who won.
    if (situation_.over() || situation_.decision() != nullptr || progress_.rows.empty()) {
        progress_.rows.clear();
        progress_.precise = progress_.finished = true;
        return;
    }
    if (situation_.defenderInView()) {
        // Nothing to sample: the rest of the battle is worked out exactly, on one worker.
        workers_.emplace_back([this](const std::stop_token& stop) { solve(stop); });
        return;
    }
    workers_count_ = std::max(1u, threads);
    if (budget.seconds > 0) {
        progress_.search = Progress::Search::kRunning;
        progress_.budget = budget.seconds;
    }
    // Every hand the defender may hold is counted, and the workers started, on a thread of the
    // job's own: at 16 cards that takes milliseconds, which a window making a job at every step
    // of a replay would spend before drawing the step.
    workers_.emplace_back(
        [this, seed, budget](const std::stop_token& stop) { start(stop, seed, budget); });
}

void OddsJob::start(const std::stop_token& stop, std::uint64_t seed, SearchBudget budget) {
    runtime::runBelowTheWindow();  // and every worker this thread starts
    {
        const Simulator counting(situation_);
        hands_ =
            everyHand(counting.unseen(), std::min(situation_.defenderCount, battle::kLastHandSlot));
    }
    if (stop.stop_requested()) {
        return;
    }
    boards_.resize(hands_.size());
    played_.assign(hands_.size(), 0);
    cumulative_.reserve(hands_.size());
    deals_.reserve(hands_.size());
    replayed_ = std::make_unique<std::barrier<std::function<void()>>>(
        static_cast<std::ptrdiff_t>(workers_count_), std::function<void()>([this] { gather(); }));
    // Each stops with this thread, and is joined before it ends.
    std::vector<std::jthread> workers;
    for (unsigned i = 0; i < workers_count_; ++i) {
        workers.emplace_back(
            [this, stop, seed, i] { work(stop, i, seed * 0x2545F4914F6CDD1DULL + i + 1); });
    }
    if (budget.seconds > 0) {
        workers.emplace_back([this, stop, budget] { search(stop, budget); });
    }
}

OddsJob::~OddsJob() {
    stop();
    // The jthreads join as they are destroyed.
}

void OddsJob::stop() {
    for (std::jthread& worker : workers_) {
        worker.request_stop();
    }
}

void OddsJob::gather() {
    // The consistent boards move to the front, in the hands' order, each with its weight.
    double total = 0;
    std::size_t kept = 0;
    for (std::size_t h = 0; h < hands_.size(); ++h) {
        // `kept` never passes `h`, so moving boards forward overwrites nothing still needed. Deals
        // of 3, 5 and 2 with the second hand inconsistent leave running totals of 3 and 5.
        if (played_[h] != 0) {
            total += hands_[h].deals;
            cumulative_.push_back(total);
            deals_.push_back(static_cast<std::uint64_t>(std::llround(hands_[h].deals)));
            if (kept != h) {
                boards_[kept] = boards_[h];
            }
            ++kept;
        }
    }
    boards_.resize(kept);
    const std::lock_guard<std::mutex> hold(lock_);
    progress_.hands = static_cast<long>(hands_.size());
    progress_.consistent = static_cast<long>(boards_.size());
    progress_.consistentDeals = total;
    for (const HandCounts& hand : hands_) {
        progress_.deals += hand.deals;
    }
    // No hand plays the battle so far: there is nothing to give figures on, and nothing to
    // search.
    if (boards_.empty()) {
        progress_.precise = progress_.finished = true;
        if (progress_.search == Progress::Search::kRunning) {
            // done() stays false while a search counts as running, so leaving the state as it was
            // would keep waiters asleep.
            progress_.search = Progress::Search::kNone;
        }
        done_.notify_all();
    }
    // Set even when no board is left, so that the search wakes and leaves. Setting it under the
    // lock also makes the finished boards visible to that thread.
    gathered_ = true;
    boardsReady_.notify_all();
}

void OddsJob::search(const std::stop_token& stop, const SearchBudget& budget) {
    {
        std::unique_lock<std::mutex> hold(lock_);
        if (!boardsReady_.wait(hold, stop, [this] { return gathered_; }) || boards_.empty()) {
            return;
        }
    }
    // The boards and their deals are not written again once put together.
    std::vector<Position> positions;
    positions.reserve(boards_.size());
    Simulator simulator(situation_);
    for (const Board& board : boards_) {
        simulator.restore(board);
        positions.push_back(simulator.position());
    }
    std::vector<Card> cards;
    for (const Row& row : progress_.rows) {
        cards.push_back(row.card);  // fixed once the job is made
    }
    const Belief belief = beliefOf(positions, deals_);
    const auto solved = [&](LaterPlay later) {
        std::optional<std::vector<Expectation>> rows;
        std::size_t held = 0;
        {
            BestSeenPlay play(situation_.attackerTactical, situation_.defenderTactical, later);
            rows = play.solve(belief, cards, budget, stop);
            held = play.bytes();
        }
        // What a large search remembered, up to hundreds of megabytes, goes back to the system.
        // Giving pages back holds the memory pool every thread draws from, the window's too: not
        // for a small search, whose pages the next one takes up again, nor for one its owner
        // stopped, which is being replaced, at a step of a replay say: its reaper gives them back
        // once no job has come for a while.
        if (held >= kLargeSearch && !stop.stop_requested()) {
            runtime::giveBackFreedPages();
        }
        return rows;
    };
    auto rows = solved(LaterPlay::kBest);
    Progress::Search ended = Progress::Search::kExact;
    if (!rows && budget.lookAhead && !stop.stop_requested()) {
        {
            const std::lock_guard<std::mutex> hold(lock_);
            progress_.search = Progress::Search::kLookingAhead;
            progress_.lookedAhead = true;
        }
        rows = solved(LaterPlay::kLookAhead);
        ended = Progress::Search::kLookAhead;
    }
    const std::lock_guard<std::mutex> hold(lock_);
    if (!rows) {
        if (!stop.stop_requested()) {
            progress_.search = Progress::Search::kBeyondBudget;
            done_.notify_all();
        }
        return;
    }
    for (std::size_t r = 0; r < progress_.rows.size(); ++r) {
        Row& row = progress_.rows[r];
        row.exact = true;
        row.exactWin = (*rows)[r].win;
        row.exactAttackerLoss = (*rows)[r].attackerLoss;
        row.exactDefenderLoss = (*rows)[r].defenderLoss;
    }
    progress_.exact = true;
    progress_.precise = progress_.finished = true;
    progress_.search = ended;
    done_.notify_all();
}

void OddsJob::solve(const std::stop_token& stop) {
    runtime::runBelowTheWindow();
    Simulator simulator(situation_);
    std::vector<Row> rows = progress_.rows;
    const bool played = simulator.replayWith(situation_.defenderDealt);
    if (played) {
        BestPlay search(situation_.attackerTactical, situation_.defenderTactical);
        const Position now = simulator.position();
        for (Row& row : rows) {
            if (stop.stop_requested()) {
                return;
            }
            const Expectation e = search.play(now, row.card);
            row.exact = true;
            row.exactWin = e.win;
            row.exactAttackerLoss = e.attackerLoss;
            row.exactDefenderLoss = e.defenderLoss;
        }
    }
    const std::lock_guard<std::mutex> hold(lock_);
    progress_.rows = std::move(rows);
    progress_.hands = progress_.consistent = played ? 1 : 0;
    progress_.exact = played;
    progress_.precise = progress_.finished = true;
    done_.notify_all();
}

const Board& OddsJob::draw(runtime::RandomSource& stream) const {
    const double at = fineUniform(stream) * cumulative_.back();
    // The first running total above `at` names the board: with totals of 3 and 5, values below 3
    // take the first and 3 up to 5 the second. There must be at least one board, which work()
    // checks before drawing.
    const auto found = std::upper_bound(cumulative_.begin(), cumulative_.end(), at);
    return boards_[std::min<std::size_t>(static_cast<std::size_t>(found - cumulative_.begin()),
                                         boards_.size() - 1)];
}

void OddsJob::work(const std::stop_token& stop, unsigned worker, std::uint64_t seed) {
    Simulator simulator(situation_);
    // Every worker replays its share of the hands once; the boards are put together when all
    // have, before any battle is simulated.
    for (std::size_t h = worker; h < hands_.size() && !stop.stop_requested(); h += workers_count_) {
        if (simulator.replayWithCounts(hands_[h])) {
            boards_[h] = simulator.save();
            played_[h] = 1;
        }
    }
    replayed_->arrive_and_wait();
    if (stop.stop_requested() || boards_.empty()) {
        return;
    }

    runtime::SeededRandom stream(seed);
    const std::size_t rows = progress_.rows.size();
    std::size_t next = seed % rows;
    while (!stop.stop_requested()) {
        const std::size_t row = next++ % rows;
        const Card card = progress_.rows[row].card;  // fixed once the job is made
        Row found{card};
        for (int i = 0; i < kBatch && !stop.stop_requested(); ++i) {
            simulator.restore(draw(stream));
            const Outcome outcome = simulator.playOut(card, stream);
            const ExpectedLosses losses = averageLosses(outcome.decidingCard);
            ++found.battles;
            found.wins += outcome.attackerWins ? 1 : 0;
            found.attackerLosses += outcome.attackerWins ? losses.winner : losses.loser;
            found.defenderLosses += outcome.attackerWins ? losses.loser : losses.winner;
        }
        const std::lock_guard<std::mutex> hold(lock_);
        // Refined far enough, or made exact by the search.
        if (progress_.finished) {
            return;
        }
        Row& total = progress_.rows[row];
        total.battles += found.battles;
        total.wins += found.wins;
        total.attackerLosses += found.attackerLosses;
        total.defenderLosses += found.defenderLosses;
        judge();
        if (progress_.finished) {
            done_.notify_all();
            return;
        }
    }
}

double Progress::precision() const {
    double widest = 0;
    for (const Row& row : rows) {
        // A row without figures counts as 1, so the job cannot pass as precise before every card
        // has been tried; an exact row counts as 0.
        widest = std::max(widest, row.known() ? (row.high() - row.low()) / 2 : 1.0);
    }
    return widest;
}

void OddsJob::judge() {
    bool enough = true;
    for (const Row& row : progress_.rows) {
        // The least count guards lopsided rows: with no win in one batch of 256 the half-width is
        // already about 0.007, within a point. Near an even chance the width decides, at about
        // 9,600 battles for 0.01.
        enough = enough && row.battles >= kLeastBattles;
    }
    const double now = progress_.precision();
    progress_.precise = enough && now <= kPrecision;
    progress_.finished = enough && now <= finest_;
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

std::optional<Progress> OddsJob::wait(const std::stop_token& stop) const {
    std::unique_lock<std::mutex> hold(lock_);
    // The wait returns the condition's last value, so a job already done when the stop comes still
    // hands over its figures.
    if (!done_.wait(hold, stop, [this] { return progress_.done(); })) {
        return std::nullopt;
    }
    return progress_;
}

}  // namespace odds
