// SPDX-License-Identifier: GPL-3.0-or-later
// Opened battles replayed: random 16-against-16 battles played to the end with random cards,
// saved, read back and opened in a session whose log already holds an evening of 1,000 battles,
// then every step of each shown in turn and a jump made to every line of its log. Prints the
// worst time of an open, of a step and of a jump, against the targets. Then the journal: what it
// adds to a choice on this machine's disk, and how long a session of 1,000 battles takes to read
// and resume. Last, reviews of 10-card battles: their time, and how many rows came out exact.
//   halvory_replay_bench [BATTLES]   (200 unless told)
#include <unistd.h>
#include <cstdlib>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "battle/battle_file.h"
#include "battle/session.h"
#include "odds/review.h"
#include "runtime/journal_file.h"
#include "runtime/random.h"
#include "scripted_user.h"

namespace {

double since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char* argv[]) {
    const int battles = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    runtime::SeededRandom user(5);
    const auto below = [&user](int n) {
        return std::min(n - 1, static_cast<int>(user.RandomUniform() * static_cast<float>(n)));
    };
    double worstOpen = 0, worstStep = 0, worstJump = 0;
    std::size_t mostSteps = 0;
    // The evening so far, in the session the battles are opened in.
    Dealer other;
    battle::Session opened(other, std::make_unique<runtime::SeededRandom>(1));
    opened.load();
    for (int n = 0; n < 1000; ++n) {
        opened.Draw();
        while (opened.state().cmbAttacker.Enabled && opened.state().cmbAttacker.ListCount() > 0) {
            opened.choose(0);
        }
    }
    const std::size_t evening = opened.log().count();
    for (int n = 0; n < battles; ++n) {
        Dealer dealer;
        dealer.attacker = std::to_string(1 + below(3));
        dealer.defender = std::to_string(below(4));
        battle::Session played(dealer,
                               std::make_unique<runtime::SeededRandom>(77 + std::uint64_t(n)));
        played.load();
        played.Draw();
        while (played.state().cmbAttacker.Enabled && played.state().cmbAttacker.ListCount() > 0) {
            played.choose(below(played.state().cmbAttacker.ListCount()));
        }
        if (played.state().fmCasualty.loaded) {
            played.pursue();
        }
        const std::string text = battle::writeBattleFile(*played.battleFile());

        auto start = std::chrono::steady_clock::now();
        const battle::ReadBattle read = battle::readBattleFile(text);
        if (!read.file || opened.open(*read.file)) {
            std::fprintf(stderr, "battle %d did not open\n", n);
            return 1;
        }
        worstOpen = std::max(worstOpen, since(start));
        mostSteps = std::max(mostSteps, opened.replaySteps());
        for (std::size_t step = 1; step < opened.replaySteps(); ++step) {
            start = std::chrono::steady_clock::now();
            opened.replayTo(step);
            worstStep = std::max(worstStep, since(start));
        }
        for (std::size_t line = evening; line < opened.log().count(); ++line) {
            start = std::chrono::steady_clock::now();
            if (const auto step = opened.stepOfLine(line)) {
                opened.replayTo(*step);
            }
            worstJump = std::max(worstJump, since(start));
        }
    }
    std::printf("| %-44s | %-12s | %-14s | %-4s |\n", "Replay, 16 v 16 battles", "worst", "target",
                "");
    std::printf("|%s|%s|%s|%s|\n", std::string(46, '-').c_str(), std::string(14, '-').c_str(),
                std::string(16, '-').c_str(), std::string(6, '-').c_str());
    const auto row = [](const std::string& what, double seconds, double target) {
        char measured[32];
        char wanted[32] = "-";
        std::snprintf(measured, sizeof measured, "%.3f ms", seconds * 1000);
        if (target > 0) {
            std::snprintf(wanted, sizeof wanted, "at most %.0f ms", target * 1000);
        }
        const char* verdict = target <= 0 ? "" : seconds <= target ? "met" : "OVER";
        std::printf("| %-44s | %-12s | %-14s | %-4s |\n", what.c_str(), measured, wanted, verdict);
    };
    row("read, check and open a battle", worstOpen, 0);
    row("a step of replay", worstStep, 0.001);
    row("a jump to a line of the log", worstJump, 0.001);
    std::printf("%d battles of up to %zu steps, opened beside a log of %zu lines\n", battles,
                mostSteps, evening);
    // What the session keeps of the battles' moves, beyond their log lines: the battle on the
    // board's, each with its board; nothing of those before.
    std::printf(
        "the moves kept after %d battles: %zu bytes, for the %zu moves of the battle on "
        "the board (%zu bytes a move with its board); none for the battles before\n",
        1000 + battles, opened.movesMemory(), opened.battleSteps().size(),
        sizeof(battle::Session::Step));

    // The journal on the disk: 1,000 battles played with and without it, every choice timed.
    char folder[] = "/tmp/halvory-journal-bench-XXXXXX";
    if (mkdtemp(folder) == nullptr) {
        return 1;
    }
    const std::string path = std::string(folder) + "/journal.txt";
    runtime::JournalFile file;
    if (file.open(path)) {
        return 1;
    }
    std::string journal = battle::journalHeader("bench");
    (void)file.append(journal);
    std::vector<double> plain, journaled;
    for (const bool keep : {false, true}) {
        Dealer dealer;
        battle::Session session(dealer, std::make_unique<runtime::SeededRandom>(9));
        if (keep) {
            session.journalTo([&](const std::string& lines, bool) {
                journal += lines;
                (void)file.append(lines);
            });
        }
        session.load();
        for (int n = 0; n < 1000; ++n) {
            session.Draw();
            while (session.state().cmbAttacker.Enabled &&
                   session.state().cmbAttacker.ListCount() > 0) {
                const auto start = std::chrono::steady_clock::now();
                session.choose(0);
                (keep ? journaled : plain).push_back(since(start));
            }
        }
    }
    const auto median = [](std::vector<double> values) {
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    };
    row("the journal's cost, a choice (median, on the disk)",
        std::max(0.0, median(journaled) - median(plain)), 0.001);
    const auto start = std::chrono::steady_clock::now();
    const battle::ReadJournal read = battle::readJournal(journal);
    Dealer dealer;
    battle::Session resumed(dealer, std::make_unique<runtime::SeededRandom>(1));
    resumed.load();
    if (read.error || resumed.resume(read.entries)) {
        std::fprintf(stderr, "the journal did not resume\n");
        return 1;
    }
    row("read and resume a session of " + std::to_string(battle::summarize(read).battles) +
            " battles",
        since(start), 0.5);
    unlink(path.c_str());
    rmdir(folder);

    // Reviews of whole 10-card battles with the hand hidden, on two threads, to a point, each
    // choice's search with the Odds' budget: the time, and how many rows came out exact.
    for (int n = 0; n < 3; ++n) {
        // Played to its end: every card the attacker has, while its list stays open.
        Dealer reviewed;
        reviewed.size = "10";
        battle::Session session(reviewed,
                                std::make_unique<runtime::SeededRandom>(500 + std::uint64_t(n)));
        session.load();
        session.Draw();
        while (session.state().cmbAttacker.Enabled && session.state().cmbAttacker.ListCount() > 0) {
            session.choose(below(session.state().cmbAttacker.ListCount()));
        }
        const auto started = std::chrono::steady_clock::now();
        const odds::Review review(odds::reviewPoints(session), 2, 3);
        const odds::Review::Progress done = review.wait();
        const auto exact = std::count_if(done.rows.begin(), done.rows.end(),
                                         [](const odds::ReviewRow& r) { return r.exact; });
        row("a review of a 10 v 10 battle: " + std::to_string(exact) + " of " +
                std::to_string(done.rows.size()) + " rows exact",
            since(started), 0);
    }
    return 0;
}
