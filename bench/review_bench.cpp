// SPDX-License-Identifier: GPL-3.0-or-later
// Reviews of whole 16-card battles with the hand hidden: the kept 15-against-16 battle of the
// tests, then random 16-against-16 battles played to their end with random cards. Each is
// reviewed to a point, simulated on two threads, its searches on the Odds' own budget and once
// more with them on two threads. Prints each review's time against the target, and how many of
// its rows follow each rule.
//   halvory_review_bench [BATTLES]   (4 unless told)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "battle/battle_file.h"
#include "battle/session.h"
#include "odds/review.h"
#include "runtime/freed_memory.h"
#include "runtime/random.h"
#include "scripted_user.h"

namespace {

// A review's target: to its end in three seconds.
constexpr double kTarget = 3.0;

void review(const std::string& what, const battle::Session& session) {
    for (const unsigned threads : {odds::kOddsSearch.threads, 2u}) {
        odds::SearchBudget budget = odds::kOddsSearch;
        budget.threads = threads;
        const auto started = std::chrono::steady_clock::now();
        const odds::Review review(odds::reviewPoints(session), 2, 3, budget);
        const std::vector<odds::ReviewRow> rows = review.wait().rows;
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        int best = 0, ahead = 0, fixed = 0;
        for (const odds::ReviewRow& row : rows) {
            best += row.rule == odds::ReviewRow::Rule::kBestPlay ? 1 : 0;
            ahead += row.rule == odds::ReviewRow::Rule::kLookAhead ? 1 : 0;
            fixed += row.rule == odds::ReviewRow::Rule::kFixedRule ? 1 : 0;
        }
        std::printf(
            "| %-30s | %u | %2zu rows: %2d best play, %d look-ahead, %d fixed rule | %6.2f s "
            "| at most %.0f s | %-4s |\n",
            what.c_str(), threads, rows.size(), best, ahead, fixed, seconds, kTarget,
            seconds <= kTarget ? "met" : "OVER");
        std::fflush(stdout);
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    // The allocator as the program sets it: one pool for every thread.
    runtime::returnFreedMemory();
    const int battles = argc > 1 ? std::max(0, std::atoi(argv[1])) : 4;
    std::printf("| %-30s | search threads | rows | time | target | |\n", "battle");
    std::printf("|---|---|---|---|---|---|\n");
    {
        std::ifstream in(HALVORY_KEPT_BATTLE, std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in),
                               std::istreambuf_iterator<char>()};
        const battle::ReadBattle read = battle::readBattleFile(text);
        Dealer dealer;
        battle::Session session(dealer, std::make_unique<runtime::SeededRandom>(1));
        session.load();
        if (!read.file || session.open(*read.file)) {
            std::fprintf(stderr, "the kept battle did not open\n");
            return 1;
        }
        review("the kept 15 v 16 battle", session);
    }
    runtime::SeededRandom user(9);
    const auto below = [&user](int n) {
        return std::min(n - 1, static_cast<int>(user.RandomUniform() * static_cast<float>(n)));
    };
    for (int n = 0; n < battles; ++n) {
        Dealer dealer;
        dealer.attacker = std::to_string(1 + below(3));
        dealer.defender = std::to_string(below(4));
        battle::Session session(dealer,
                                std::make_unique<runtime::SeededRandom>(900 + std::uint64_t(n)));
        session.load();
        session.Draw();
        while (session.state().cmbAttacker.Enabled && session.state().cmbAttacker.ListCount() > 0) {
            session.choose(below(session.state().cmbAttacker.ListCount()));
        }
        review("16 v 16, seed " + std::to_string(900 + n), session);
    }
    return 0;
}
