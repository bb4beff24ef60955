// SPDX-License-Identifier: GPL-3.0-or-later
// The replay as the user sees it: the real main window on the offscreen platform, its Battle Log
// open and holding an evening of over 200,000 lines, a 16-against-16 battle played to its end,
// saved and opened. Every step is shown by its key (Right, then Home and End), and a jump made
// to every line of the battle in the log, each timed from the key or the click to the board
// drawn; then every step again with a pause before each key, as a user presses them. Prints the
// worst of each against its target of 1 ms, and for scale what drawing the whole window again
// after the same pause costs. Last, every step of ten battles more with the Odds at work in the
// panel, which start their figures anew at each step.
//   halvory_replay_window_bench
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "runtime/freed_memory.h"
#include "runtime/random.h"
#include "scripted_user.h"
#include "windows/look.h"
#include "windows/main/fm_halvory.h"
#include "windows/main/session_journal.h"

namespace {

// How long the user waits before each key of the second pass over a battle, in milliseconds.
constexpr int kPause = 30;

double since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Until the window has drawn what the last event changed.
void drawn() {
    QCoreApplication::processEvents();
}

}  // namespace

int main(int argc, char* argv[]) {
    // The allocator as the program sets it: one pool for every thread, the Odds' workers too.
    runtime::returnFreedMemory();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Drawn as the program draws: its style keeps pictures the platform's style would draw anew.
    QApplication::setStyle(new look::Style);
    Dealer dealer;
    fmHalvory window(dealer, std::make_unique<runtime::SeededRandom>(11));
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window)) {
        std::fprintf(stderr, "the main window did not become active\n");
        return 1;
    }
    window.menLog_Click();
    battle::Session& session = window.session();
    runtime::SeededRandom user(5);
    const auto below = [&user](int n) {
        return std::min(n - 1, static_cast<int>(user.RandomUniform() * static_cast<float>(n)));
    };
    while (session.log().count() < 200000) {
        session.Draw();
        while (session.state().cmbAttacker.Enabled && session.state().cmbAttacker.ListCount() > 0) {
            session.choose(below(session.state().cmbAttacker.ListCount()));
        }
    }
    drawn();
    const QTemporaryDir folder;
    // Every step goes to the session's journal as the program keeps it: each record written
    // before the board shows the step.
    SessionJournal journal(folder.filePath(QStringLiteral("state")));
    window.startJournal(journal);
    double worstStep = 0, worstJump = 0, worstPaused = 0;
    std::vector<double> steps, jumps, pausedSteps, wholeWindow;
    std::size_t mostSteps = 0;
    // A battle played to its end, saved and opened: its replay at the deal.
    const auto playedAndOpened = [&] {
        session.Draw();
        while (session.state().cmbAttacker.Enabled && session.state().cmbAttacker.ListCount() > 0) {
            session.choose(below(session.state().cmbAttacker.ListCount()));
        }
        const QString path = folder.filePath(QStringLiteral("battle.halvory"));
        if (window.document().saveTo(path) || window.document().open(path)) {
            std::fprintf(stderr, "the battle did not save and open\n");
            std::exit(1);
        }
        drawn();
    };
    for (int n = 0; n < 20; ++n) {
        playedAndOpened();
        // The user's first key comes well after the open has drawn all it left for the event
        // loop's next turns: the steps are timed from there.
        QTest::qWait(30);
        const std::size_t first = session.log().currentBattle();
        mostSteps = std::max(mostSteps, session.replaySteps());
        const auto press = [&](Qt::Key key, std::size_t expected, bool paused = false) {
            if (paused) {
                QTest::qWait(kPause);
            }
            const auto start = std::chrono::steady_clock::now();
            QTest::keyClick(&window, key);
            drawn();
            if (paused) {
                worstPaused = std::max(worstPaused, since(start));
                pausedSteps.push_back(since(start));
            } else {
                worstStep = std::max(worstStep, since(start));
                steps.push_back(since(start));
            }
            if (session.replayStep() != expected) {
                std::fprintf(stderr, "the key did not step the replay: %zu, not %zu; focus %s\n",
                             session.replayStep(), expected,
                             QApplication::focusWidget() != nullptr
                                 ? QApplication::focusWidget()->objectName().toUtf8().constData()
                                 : "none");
                std::exit(1);
            }
        };
        for (std::size_t step = 1; step < session.replaySteps(); ++step) {
            press(Qt::Key_Right, step);
        }
        press(Qt::Key_Home, 0);
        press(Qt::Key_End, session.replaySteps() - 1);
        for (std::size_t line = first; line < session.log().count(); ++line) {
            const auto start = std::chrono::steady_clock::now();
            window.lstLog_Click(line);
            drawn();
            worstJump = std::max(worstJump, since(start));
            jumps.push_back(since(start));
        }
        // Again as a user steps, with a pause before each key: the machine has gone idle, and
        // a step costs two to four times what it costs right after another.
        press(Qt::Key_Home, 0, true);
        for (std::size_t step = 1; step < session.replaySteps(); ++step) {
            press(Qt::Key_Right, step, true);
        }
        // For scale: the whole window drawn again after the same pause, with nothing changed.
        QTest::qWait(kPause);
        const auto start = std::chrono::steady_clock::now();
        window.repaint();
        drawn();
        wholeWindow.push_back(since(start));
        window.cmdPlayOn_Click();
    }
    // With the Odds in the panel, in place of the Battle Log: every step starts their work anew.
    window.menOdds_Click();
    std::vector<double> withOdds;
    for (int n = 0; n < 10; ++n) {
        playedAndOpened();
        QTest::qWait(30);
        for (std::size_t step = 1; step < session.replaySteps(); ++step) {
            const auto start = std::chrono::steady_clock::now();
            QTest::keyClick(&window, Qt::Key_Right);
            drawn();
            withOdds.push_back(since(start));
        }
        window.cmdPlayOn_Click();
    }
    const double worstWithOdds =
        withOdds.empty() ? 0 : *std::max_element(withOdds.begin(), withOdds.end());
    std::printf("| %-44s | %-12s | %-14s | %-4s |\n", "Replay in the window, 16 v 16 battles",
                "worst", "target", "");
    std::printf("|%s|%s|%s|%s|\n", std::string(46, '-').c_str(), std::string(14, '-').c_str(),
                std::string(16, '-').c_str(), std::string(6, '-').c_str());
    for (const auto& [what, seconds, target] :
         {std::tuple<const char*, double, double>{"a step, from its key to the board drawn",
                                                  worstStep, 0.001},
          {"  the median step", percentile(steps, 0.5), 0},
          {"a step after a pause of 30 ms", worstPaused, 0.001},
          {"  the median step after a pause", percentile(pausedSteps, 0.5), 0},
          {"a jump, from a click on a log line", worstJump, 0.001},
          {"  the median jump", percentile(jumps, 0.5), 0},
          {"the whole window drawn after a pause, median", percentile(wholeWindow, 0.5), 0},
          {"a step with the Odds at work", worstWithOdds, 0.001},
          {"  the median step with the Odds at work", percentile(withOdds, 0.5), 0}}) {
        std::printf("| %-44s | %9.3f ms | %-14s | %-4s |\n", what, seconds * 1000,
                    target > 0 ? "at most 1 ms" : "-",
                    target <= 0         ? ""
                    : seconds <= target ? "met"
                                        : "OVER");
    }
    std::printf("20 battles of up to %zu steps, opened beside a log of %zu lines\n", mostSteps,
                session.log().count());
    return 0;
}
