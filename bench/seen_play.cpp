// SPDX-License-Identifier: GPL-3.0-or-later
// The search for the best later play from what the attacker sees, with the defender's hand
// hidden: at each size from 4 against 4 to 16 against 16, random situations (fresh deals, and
// after 2 to 4 cards), each searched within the Odds' budget (two seconds on four threads, 512
// MiB) unless told otherwise. Prints for each size the
// share that ended within it, the median and the worst time, the most states and the most
// memory the search held, against the targets. Under each size, the same for the look-ahead rule
// and for the least answered card it looks ahead with, each on the same budget, and how far
// their rows fall short of the best play's wherever both ended; up to 11 against 11, also how
// far the fixed rule's simulated figures do, which the Odds show where neither search ends.
//   halvory_seen_play_bench [SITUATIONS A SIZE [FIRST SIZE [LAST SIZE [THREADS [MIB]]]]]
//   (24, 4 and 16 unless told). In the environment: HALVORY_SEEN_SECONDS for another time
//   budget, HALVORY_SEEN_BEST_ONLY to leave the rules out, HALVORY_SEEN_EACH to print every
//   situation's time, states and memory too.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "battle/session.h"
#include "odds/best_seen_play.h"
#include "odds/odds_job.h"
#include "runtime/freed_memory.h"
#include "runtime/random.h"
#include "scripted_user.h"

namespace {

// A rule's figures for the later cards: how long they took, whether they ended, and by how
// many points each row falls short of the best play's where both ended.
struct Ruled {
    double seconds = 0;
    bool ended = false;
    std::size_t states = 0;
    std::vector<double> shortfalls;
};

struct Measured {
    Ruled lookAhead, leastAnswered, simulated;
    double seconds = 0;
    bool ended = false;
    std::size_t states = 0;
    std::size_t bytes = 0;
};

// The sizes up to which the fixed rule's simulated figures are measured too.
constexpr int kSimulatedUpTo = 11;

}  // namespace

int main(int argc, char* argv[]) {
    // The allocator as the program sets it: one pool for every thread.
    runtime::returnFreedMemory();
    const int situations = argc > 1 ? std::max(1, std::atoi(argv[1])) : 24;
    const int first = argc > 2 ? std::clamp(std::atoi(argv[2]), 1, 16) : 4;
    const int last = argc > 3 ? std::clamp(std::atoi(argv[3]), first, 16) : 16;
    odds::SearchBudget budget = odds::kOddsSearch;
    if (argc > 4) {
        budget.threads = static_cast<unsigned>(std::clamp(std::atoi(argv[4]), 1, 64));
    }
    if (argc > 5) {
        budget.memory = static_cast<std::size_t>(std::clamp(std::atoi(argv[5]), 1, 65536)) << 20;
    }
    if (const char* seconds = std::getenv("HALVORY_SEEN_SECONDS")) {
        budget.seconds = std::atof(seconds);
    }
    const bool rulesToo = std::getenv("HALVORY_SEEN_BEST_ONLY") == nullptr;
    std::printf("| %-9s | %-13s | %-17s | %-9s | %-10s | %-52s | %-4s |\n", "size", "within budget",
                "median / worst", "states", "memory", "target", "");
    std::printf("|%s|%s|%s|%s|%s|%s|%s|\n", std::string(11, '-').c_str(),
                std::string(15, '-').c_str(), std::string(19, '-').c_str(),
                std::string(11, '-').c_str(), std::string(12, '-').c_str(),
                std::string(54, '-').c_str(), std::string(6, '-').c_str());
    for (int size = first; size <= last; ++size) {
        // Each size's situations of their own, whichever sizes are run.
        runtime::SeededRandom user(11 + static_cast<std::uint64_t>(size));
        const auto below = [&user](int n) {
            return std::min(n - 1, static_cast<int>(user.RandomUniform() * static_cast<float>(n)));
        };
        std::vector<Measured> found;
        for (int n = 0; n < situations; ++n) {
            Dealer dealer;
            dealer.size = std::to_string(size);
            dealer.attacker = std::to_string(1 + below(3));
            dealer.defender = std::to_string(below(4));
            battle::Session session(dealer, std::make_unique<runtime::SeededRandom>(
                                                std::uint64_t(size) * 1000 + std::uint64_t(n)));
            session.load();
            session.Draw();
            const battle::Leader places[] = {battle::Leader::kNotPlayed,
                                             battle::Leader::kWithAttacker,
                                             battle::Leader::kWithDefender};
            session.chooseLeader(places[below(3)]);
            // Half fresh deals, half after two to four cards, while the battle is undecided.
            const int cards = n % 2 == 0 ? 0 : 2 + below(3);
            for (int played = 0; played < cards; ++played) {
                const battle::Situation now = session.situation();
                if (now.over() || now.decision() != nullptr) {
                    break;
                }
                session.choose(below(session.state().cmbAttacker.ListCount()));
            }
            const battle::Situation situation = session.situation();
            if (situation.over() || situation.decision() != nullptr) {
                continue;
            }
            const auto started = std::chrono::steady_clock::now();
            odds::BestSeenPlay search(situation.attackerTactical, situation.defenderTactical);
            const auto rows =
                search.solve(odds::beliefOf(situation), situation.candidates(), budget);
            Measured measured;
            measured.seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
            measured.ended = rows.has_value();
            measured.states = search.states();
            measured.bytes = search.bytes();
            // The look-ahead rule and the least answered card from the same belief, on the same
            // budget.
            for (odds::LaterPlay later :
                 {odds::LaterPlay::kLookAhead, odds::LaterPlay::kLeastAnswered}) {
                if (!rulesToo) {
                    break;
                }
                const auto from = std::chrono::steady_clock::now();
                odds::BestSeenPlay ruled(situation.attackerTactical, situation.defenderTactical,
                                         later);
                const auto figures =
                    ruled.solve(odds::beliefOf(situation), situation.candidates(), budget);
                Ruled& r = later == odds::LaterPlay::kLookAhead ? measured.lookAhead
                                                                : measured.leastAnswered;
                r.seconds =
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
                r.ended = figures.has_value();
                r.states = ruled.states();
                if (rows && figures) {
                    for (std::size_t i = 0; i < rows->size(); ++i) {
                        r.shortfalls.push_back(100 * ((*rows)[i].win - (*figures)[i].win));
                    }
                }
            }
            // What the Odds showed before the look-ahead, and still show where neither search
            // ends: the fixed rule's simulated figures, to a quarter of a point.
            if (rows && size <= kSimulatedUpTo && rulesToo) {
                const auto from = std::chrono::steady_clock::now();
                const odds::Progress simulated =
                    odds::OddsJob(situation, std::max(2u, std::thread::hardware_concurrency()),
                                  static_cast<std::uint64_t>(n), odds::OddsJob::kFinest,
                                  odds::SearchBudget{0, 1})
                        .wait();
                Ruled& r = measured.simulated;
                r.seconds =
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
                r.ended = true;
                for (std::size_t i = 0; i < rows->size() && i < simulated.rows.size(); ++i) {
                    r.shortfalls.push_back(100 * ((*rows)[i].win - simulated.rows[i].chance()));
                }
            }
            if (std::getenv("HALVORY_SEEN_EACH") != nullptr) {
                std::printf("  situation %d: %.3f s, %s, %zu states, %.1f MiB\n", n,
                            measured.seconds, measured.ended ? "ended" : "gave up", measured.states,
                            static_cast<double>(measured.bytes) / 1048576);
            }
            found.push_back(measured);
        }
        std::vector<double> seconds;
        int ended = 0;
        std::size_t states = 0, bytes = 0;
        for (const Measured& m : found) {
            seconds.push_back(m.seconds);
            ended += m.ended ? 1 : 0;
            states = std::max(states, m.states);
            bytes = std::max(bytes, m.bytes);
        }
        const double share = found.empty() ? 1.0 : static_cast<double>(ended) / found.size();
        const double worst = percentile(seconds, 1.0);
        const bool memoryMet = bytes <= budget.memory;
        std::string target;
        bool met = memoryMet;
        if (size <= 8) {
            target = "every one exact within 0.5 s; ";
            met = met && ended == static_cast<int>(found.size()) && worst <= 0.5;
        } else {
            target = "90% within the budget; ";
            met = met && share >= 0.9;
        }
        target += "memory within it";
        char cells[3][64];
        std::snprintf(cells[0], sizeof cells[0], "%d/%zu (%.0f%%)", ended, found.size(),
                      share * 100);
        std::snprintf(cells[1], sizeof cells[1], "%.3f / %.3f s", percentile(seconds, 0.5), worst);
        std::snprintf(cells[2], sizeof cells[2], "%.1f MiB", static_cast<double>(bytes) / 1048576);
        std::printf("| %2d v %-4d | %-13s | %-17s | %-9zu | %-10s | %-52s | %-4s |\n", size, size,
                    cells[0], cells[1], states, cells[2], target.c_str(), met ? "met" : "OVER");
        for (const Ruled Measured::*rule :
             {&Measured::lookAhead, &Measured::leastAnswered, &Measured::simulated}) {
            if ((rule == &Measured::simulated && size > kSimulatedUpTo) || !rulesToo) {
                continue;
            }
            std::vector<double> times, shortfalls;
            int done = 0;
            std::size_t most = 0;
            for (const Measured& m : found) {
                const Ruled& r = m.*rule;
                times.push_back(r.seconds);
                done += r.ended ? 1 : 0;
                most = std::max(most, r.states);
                shortfalls.insert(shortfalls.end(), r.shortfalls.begin(), r.shortfalls.end());
            }
            double mean = 0;
            for (double s : shortfalls) {
                mean += s / static_cast<double>(shortfalls.size());
            }
            std::printf(
                "    %s: %d/%zu within budget, %.3f / %.3f s, %zu states; %zu rows short by "
                "%.3f points on average, at worst %.3f\n",
                rule == &Measured::lookAhead       ? "look-ahead"
                : rule == &Measured::leastAnswered ? "least answered card"
                                                   : "fixed rule, simulated (each row within 0.25)",
                done, found.size(), percentile(times, 0.5), percentile(times, 1.0), most,
                shortfalls.size(), mean, shortfalls.empty() ? 0.0 : percentile(shortfalls, 1.0));
        }
        std::fflush(stdout);
    }
    return 0;
}
