// SPDX-License-Identifier: GPL-3.0-or-later
// The memory a large search leaves behind, in the real main window on the offscreen platform
// with the Odds tab open: the resident size after a deal of one card against one, then while a
// deal of 16 against 16 is worked out (the best later play from what the attacker sees, then
// the look-ahead rule where that gives up), then after the next deal of one against one has
// replaced it. Target: the last within 10% of the first.
//   halvory_search_memory
#include <unistd.h>

#include <QApplication>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <memory>

#include "runtime/freed_memory.h"
#include "runtime/random.h"
#include "windows/main/fm_halvory.h"
#include "windows/main/odds_tab.h"

namespace {

// Deals `count` against `count` with ratings of 2.
class Dealer : public runtime::Prompts {
  public:
    std::string InputBox(std::string_view message, std::string_view, std::string_view) override {
        return message.find("Tactical") != std::string_view::npos ? "2" : std::to_string(count);
    }
    int MsgBox(std::string_view, int, std::string_view) override { return runtime::vbNo; }
    int count = 1;
};

// The process's resident memory, in MiB, and of it what is its own: not the pages of its
// program's and libraries' files, which the system shares and may drop.
struct Resident {
    double all = 0;
    double own = 0;
};
Resident resident() {
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    long pages = 0, held = 0, shared = 0;
    if (statm != nullptr) {
        if (std::fscanf(statm, "%ld %ld %ld", &pages, &held, &shared) != 3) {
            held = shared = 0;
        }
        std::fclose(statm);
    }
    const double page = static_cast<double>(sysconf(_SC_PAGESIZE)) / 1048576.0;
    return {static_cast<double>(held) * page, static_cast<double>(held - shared) * page};
}

}  // namespace

int main(int argc, char* argv[]) {
    runtime::returnFreedMemory();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Dealer dealer;
    fmHalvory window(dealer, std::make_unique<runtime::SeededRandom>(16), [] {});
    window.show();
    window.menOdds_Click();
    const auto dealAndWait = [&](int count) {
        dealer.count = count;
        window.menDraw_Click();
        (void)!QTest::qWaitFor([&window] { return window.oddsTab()->done(); }, 60000);
        QApplication::processEvents();
    };
    dealAndWait(1);
    const Resident before = resident();
    double peak = before.all;
    dealer.count = 16;
    window.menDraw_Click();
    while (!window.oddsTab()->done()) {
        QTest::qWait(50);
        peak = std::max(peak, resident().all);
    }
    const Resident during = resident();
    dealAndWait(1);
    const Resident after = resident();
    std::printf("| %-46s | %-22s | %-14s | %-4s |\n", "Resident memory, a large search", "measured",
                "target", "");
    std::printf("|%s|%s|%s|%s|\n", std::string(48, '-').c_str(), std::string(24, '-').c_str(),
                std::string(16, '-').c_str(), std::string(6, '-').c_str());
    char line[64];
    const auto row = [&line](const char* what, const Resident& held, const char* target,
                             const char* verdict) {
        std::snprintf(line, sizeof line, "%.1f MiB, %.1f its own", held.all, held.own);
        std::printf("| %-46s | %-22s | %-14s | %-4s |\n", what, line, target, verdict);
    };
    row("before, after a deal of 1 v 1", before, "", "");
    row("a deal of 16 v 16 worked out", during, "", "");
    std::snprintf(line, sizeof line, "%.1f MiB", peak);
    std::printf("| %-46s | %-22s | %-14s | %-4s |\n", "  at most, while it was", line, "", "");
    row("after, the next deal of 1 v 1 done", after, "within 10%",
        after.all <= before.all * 1.10 ? "met" : "OVER");
    // A bench row, not a check: the other benchmarks still run.
    return 0;
}
