// SPDX-License-Identifier: GPL-3.0-or-later
// The plan before a deal and the chart. Prints:
// - for each size from 1 against 1 to 16 against 16 (ratings 2 and 1, Morvane not played), how
//   long a plan takes on two threads to be exact or within a quarter of a point (target 2 s);
// - how far the rule the simulated plans play by falls short of the best play where both are
//   known: every question of two attacker cards, every defender size, rating and place of
//   Morvane, worked out exactly both ways;
// - how long the whole chart takes on four threads to be within half a point in every cell
//   (target 30 s), and the largest resident size during it.
// - the same from 3 against 3 to 8 against 8, where the best play from what the attacker sees
//   is worked out for every attacker hand, against the rule's plan simulated to a twentieth of
//   a point;
//   halvory_plan_bench
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "battle/situation.h"
#include "odds/best_seen_play.h"
#include "odds/plan_job.h"
#include "odds/simulator.h"
#include "runtime/freed_memory.h"

namespace {

using Clock = std::chrono::steady_clock;

double since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

long peakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

}  // namespace

int main() {
    // The allocator as the program sets it: one pool for every thread.
    runtime::returnFreedMemory();
    std::printf("A plan on two threads, exact or within 0.25 point (target 2 s):\n");
    std::printf("  size     seconds  exact  battles\n");
    double worst = 0;
    for (int size = 1; size <= 16; ++size) {
        const odds::PlanQuestion question{size, 2, size, 1, battle::Leader::kNotPlayed};
        const Clock::time_point start = Clock::now();
        const odds::PlanJob job({question}, 2, 1000 + static_cast<std::uint64_t>(size), 0.0025);
        const odds::PlanFigures figures = job.wait().front();
        const double seconds = since(start);
        worst = std::max(worst, seconds);
        std::printf("  %2d v %2d  %7.3f  %-5s  %ld\n", size, size, seconds,
                    figures.exact ? "yes" : "no", figures.battles);
    }
    std::printf("  worst %.3f s: %s\n\n", worst, worst <= 2.0 ? "met" : "NOT MET");

    std::printf(
        "The rule against the best first card, two attacker cards, every defender size,\n"
        "rating and place of Morvane, both exact:\n");
    double summed = 0, most = 0;
    int questions = 0;
    odds::PlanQuestion worstQuestion;
    for (int defenders = 1; defenders <= 16; ++defenders) {
        for (int at = 1; at <= 3; ++at) {
            for (int dt = 0; dt <= 3; ++dt) {
                for (battle::Leader leader :
                     {battle::Leader::kNotPlayed, battle::Leader::kWithAttacker,
                      battle::Leader::kWithDefender}) {
                    const odds::PlanQuestion question{2, at, defenders, dt, leader};
                    const double best = odds::exactPlan(question)->win.value;
                    const double rule = odds::exactPlan(question, odds::PlanPlay::kRule)->win.value;
                    const double short_ = (best - rule) * 100;
                    summed += short_;
                    ++questions;
                    if (short_ > most) {
                        most = short_;
                        worstQuestion = question;
                    }
                }
            }
        }
    }
    std::printf(
        "  %d questions: short by %.2f points on average, %.2f at most (2 v %d, tactical "
        "%d v %d)\n\n",
        questions, summed / questions, most, worstQuestion.defenderCount,
        worstQuestion.attackerTactical, worstQuestion.defenderTactical);

    std::printf(
        "The rule against the best play from what the attacker sees, every attacker hand "
        "worked out\n(tactical 2 v 1, Morvane not played; the rule's plan simulated):\n");
    for (int size = 3; size <= 8; ++size) {
        const odds::PlanQuestion question{size, 2, size, 1, battle::Leader::kNotPlayed};
        const Clock::time_point start = Clock::now();
        double best = 0, deals = 0;
        bool ended = true;
        for (const odds::HandCounts& hand : odds::everyHand(odds::deckCounts(), size)) {
            battle::Situation situation;
            situation.attackerDealt = hand.cards();
            situation.attackerList = situation.attackerDealt;
            situation.defenderCount = size;
            situation.attackerTactical = question.attackerTactical;
            situation.defenderTactical = question.defenderTactical;
            situation.leader = question.leader;
            odds::BestSeenPlay search(question.attackerTactical, question.defenderTactical);
            const auto rows = search.solve(odds::beliefOf(situation), situation.candidates(),
                                           odds::SearchBudget{600, 2});
            if (!rows) {
                ended = false;
                break;
            }
            double highest = 0;
            for (const odds::Expectation& row : *rows) {
                highest = std::max(highest, row.win);
            }
            best += hand.deals * highest;
            deals += hand.deals;
        }
        const odds::PlanJob rule({question}, 2, 77, 0.0005);
        const odds::PlanFigures figures = rule.wait().front();
        if (ended) {
            std::printf(
                "  %d v %d: best %.2f%%, the rule %.2f%% +- %.2f: short by %.2f points "
                "(%.1f s)\n",
                size, size, best / deals * 100, figures.win.value * 100,
                figures.win.halfWidth() * 100, (best / deals - figures.win.value) * 100,
                since(start));
        } else {
            std::printf("  %d v %d: the best play's search did not end\n", size, size);
        }
    }
    std::printf("\n");

    std::printf("The whole chart on four threads, every cell within 0.5 point (target 30 s):\n");
    const long before = peakKilobytes();
    std::vector<odds::PlanQuestion> cells;
    for (int attackers = 1; attackers <= 16; ++attackers) {
        for (int defenders = 1; defenders <= 16; ++defenders) {
            cells.push_back({attackers, 2, defenders, 1, battle::Leader::kNotPlayed});
        }
    }
    const Clock::time_point start = Clock::now();
    const odds::PlanJob chart(cells, 4, 7, 0.005);
    const std::vector<odds::PlanFigures> figures = chart.wait();
    const double seconds = since(start);
    double widest = 0;
    for (const odds::PlanFigures& cell : figures) {
        widest = std::max(widest, cell.precision());
    }
    std::printf("  %.2f s, widest half-width %.3f points: %s\n", seconds, widest * 100,
                seconds <= 30 ? "met" : "NOT MET");
    std::printf("  peak resident %ld kB, %ld kB more than before the chart\n", peakKilobytes(),
                peakKilobytes() - before);
    return 0;
}
