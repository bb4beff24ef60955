// SPDX-License-Identifier: GPL-3.0-or-later
// The odds of real battles with the defender's hand hidden: random 16-against-16 battles played
// with random cards, and at every situation from the first card to the ninth the time the odds
// take to reach one point on two threads. Prints the median, the 90th percentile and the worst,
// the median time to a quarter of a point over every fiftieth situation, and the most memory
// the kept boards took.
//   halvory_odds_bench [BATTLES]   (500 unless told)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "battle/session.h"
#include "odds/odds_job.h"
#include "runtime/freed_memory.h"
#include "runtime/random.h"
#include "scripted_user.h"

int main(int argc, char* argv[]) {
    // The allocator as the program sets it: one pool for every thread.
    runtime::returnFreedMemory();
    const int battles = argc > 1 ? std::max(1, std::atoi(argv[1])) : 500;
    runtime::SeededRandom user(7);
    const auto below = [&user](int n) {
        return std::min(n - 1, static_cast<int>(user.RandomUniform() * static_cast<float>(n)));
    };
    std::vector<double> seconds, finest;
    double worstBoards = 0;
    for (int n = 0; n < battles; ++n) {
        Dealer dealer;
        dealer.attacker = std::to_string(1 + below(3));
        dealer.defender = std::to_string(below(4));
        // The session records the deal and each choice, as the window's does.
        battle::Session session(dealer,
                                std::make_unique<runtime::SeededRandom>(2026 + std::uint64_t(n)));
        session.load();
        session.Draw();
        const battle::Leader places[] = {battle::Leader::kNotPlayed, battle::Leader::kWithAttacker,
                                         battle::Leader::kWithDefender};
        session.chooseLeader(places[below(3)]);
        for (int played = 0; played <= 8; ++played) {
            const battle::Situation situation = session.situation();
            if (situation.over() || situation.decision() != nullptr) {
                break;
            }
            const auto started = std::chrono::steady_clock::now();
            // The simulation alone: the search for the best later play has a bench of its own.
            const odds::OddsJob job(situation, 2, 1000 + static_cast<std::uint64_t>(n),
                                    odds::OddsJob::kPrecision, odds::SearchBudget{0, 1});
            const odds::Progress progress = job.wait();
            seconds.push_back(
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
            worstBoards = std::max(worstBoards, static_cast<double>(progress.consistent));
            // Every fiftieth situation refined on to a quarter of a point, as while the player
            // thinks.
            if (seconds.size() % 50 == 1) {
                const auto again = std::chrono::steady_clock::now();
                const odds::OddsJob refined(situation, 2, 7000 + static_cast<std::uint64_t>(n),
                                            odds::OddsJob::kFinest, odds::SearchBudget{0, 1});
                (void)refined.wait();
                finest.push_back(
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - again)
                        .count());
            }
            session.choose(below(session.state().cmbAttacker.ListCount()));
        }
    }
    std::printf("| %-46s | %-24s | %-16s | %-4s |\n", "Odds, hidden hand, 16 v 16, 0 to 8 cards",
                "measured", "target", "");
    std::printf("|%s|%s|%s|%s|\n", std::string(48, '-').c_str(), std::string(26, '-').c_str(),
                std::string(18, '-').c_str(), std::string(6, '-').c_str());
    const double worst = *std::max_element(seconds.begin(), seconds.end());
    char line[64];
    std::snprintf(line, sizeof line, "%.3f / %.3f / %.3f s", percentile(seconds, 0.5),
                  percentile(seconds, 0.9), worst);
    std::printf(
        "| %-46s | %-24s | %-16s | %-4s |\n",
        ("+-1 point, 2 threads: median / 90% / worst of " + std::to_string(seconds.size())).c_str(),
        line, "worst 0.15 s", worst <= 0.15 ? "met" : "OVER");
    std::snprintf(line, sizeof line, "%.2f s", percentile(finest, 0.5));
    std::printf("| %-46s | %-24s | %-16s | %-4s |\n",
                ("+-0.25 point, 2 threads: median of " + std::to_string(finest.size())).c_str(),
                line, "median 2 s", percentile(finest, 0.5) <= 2 ? "met" : "OVER");
    std::snprintf(line, sizeof line, "%.2f MiB (%.0f boards)",
                  worstBoards * static_cast<double>(sizeof(odds::Board)) / 1048576.0, worstBoards);
    std::printf("| %-46s | %-24s | %-16s | %-4s |\n", "boards kept, the most", line,
                "at most 8 MiB",
                worstBoards * sizeof(odds::Board) <= 8.0 * 1048576 ? "met" : "OVER");
    return 0;
}
