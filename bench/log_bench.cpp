// SPDX-License-Identifier: GPL-3.0-or-later
// The Battle Log's costs with its tab open on the offscreen platform, its lines wrapped at the
// tab's width: adding one line when the log already holds 10, 10,000 and 200,000 lines, and the
// memory of a 200,000-line session (about 10,000 battles).
#include <unistd.h>
#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <fstream>
#include <string>

#include "battle/battle_log.h"
#include "windows/look.h"
#include "windows/main/battle_log_tab.h"

namespace {

// The process's resident memory now, in MiB.
double residentMiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1048576.0;
}

// Lines of the length a battle's lines have.
void grow(battle::BattleLog& log, std::size_t to) {
    for (std::size_t i = log.count(); i < to; ++i) {
        log.attackerPlays(static_cast<int>(i % 32) + 1, "Frontal Assault");
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Drawn as the program draws: its style keeps pictures the platform's style would draw anew.
    QApplication::setStyle(new look::Style);
    const double before = residentMiB();
    battle::BattleLog log;
    BattleLogModel model(log);
    log.onAdd([&model](std::size_t line) { model.grew(line + 1); });
    BattleLogTab window(log, model);
    // Narrow enough that every line measured wraps into two rows or more.
    window.resize(300, 400);
    window.show();
    QApplication::processEvents();

    char title[64];
    std::snprintf(title, sizeof title, "Battle Log, tab open, wrapped at %d px", model.wrapWidth());
    std::printf("| %-46s | %-14s |\n", title, "measured");
    std::printf("|%s|%s|\n", std::string(48, '-').c_str(), std::string(16, '-').c_str());
    for (std::size_t at : {std::size_t{10}, std::size_t{10'000}, std::size_t{200'000}}) {
        grow(log, at);
        QApplication::processEvents();
        constexpr int kAdded = 2000;
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < kAdded; ++i) {
            log.furtherPassRoll(3, 2, false);
        }
        const double micros = static_cast<double>(timer.nsecsElapsed()) / 1e3 / kAdded;
        char label[64];
        std::snprintf(label, sizeof label, "adding a line at %zu lines", at);
        std::printf("| %-46s | %8.2f us     |\n", label, micros);
        QApplication::processEvents();
        // A choice of a card as the user sees it: its dozen lines, then the list scrolled and
        // painted.
        constexpr int kChoices = 50;
        timer.start();
        for (int choice = 0; choice < kChoices; ++choice) {
            for (int line = 0; line < 12; ++line) {
                log.furtherPassRoll(3, 2, false);
            }
            QApplication::processEvents();
        }
        std::snprintf(label, sizeof label, "  a choice's 12 lines, shown, at %zu lines", at);
        std::printf("| %-46s | %8.2f us     |\n", label,
                    static_cast<double>(timer.nsecsElapsed()) / 1e3 / kChoices);
    }
    std::printf("| %-46s | %8.1f MiB    |\n", "memory of a 200,000-line session",
                residentMiB() - before);
    std::printf("| %-46s | %8.2f       |\n", "rows a line, on average",
                static_cast<double>(model.rowCount()) / static_cast<double>(log.count()));
    return 0;
}
