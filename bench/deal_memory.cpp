// SPDX-License-Identifier: GPL-3.0-or-later
// The memory a long evening takes with the Odds tab open: 1,000 deals in one run of the real
// main window on the offscreen platform, each deal's odds worked on until they first report.
// Prints the memory in use (malloc's own count over every arena, not the pages it keeps) that
// each deal adds beyond the Battle Log's lines and the rows that show them, against its bound of
// 1 kB a deal, and the resident memory's growth beside it.
//   halvory_deal_memory [DEALS]                  (1,000 unless told)
//   halvory_deal_memory [DEALS] --screen-reader  the same evening as a screen reader's user has
//       it: every deal through the keyboard, its questions typed into the real dialogs, hands of
//       1 to 16, the journal kept, and the accessibility bridge on (run it on a display with an
//       accessibility bus: bench/with_accessibility_bus.sh)
#include <malloc.h>
#include <unistd.h>

#include <QAccessible>
#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "runtime/freed_memory.h"
#include "runtime/qt_prompts.h"
#include "runtime/random.h"
#include "windows/main/fm_halvory.h"
#include "windows/main/odds_tab.h"
#include "windows/main/session_journal.h"

namespace {

// A user who deals 8 against 8 with ratings of 2, and keeps nothing of what was asked.
class Dealer : public runtime::Prompts {
  public:
    std::string InputBox(std::string_view message, std::string_view, std::string_view) override {
        return message.find("Tactical") != std::string_view::npos ? "2" : "8";
    }
    int MsgBox(std::string_view, int, std::string_view) override { return runtime::vbNo; }
};

// Answers the real dialogs from the keyboard as they open: each question's number typed over
// the suggested one and Return, each yes-or-no question Escape (No). Deal N asks for hands of
// 1 + N mod 16 against 1 + 7N mod 16, and ratings of N mod 4 and 3 - N mod 4.
class Typist : public QObject {
  public:
    explicit Typist(QObject* parent) : QObject(parent) {
        auto* timer = new QTimer(this);
        timer->setInterval(0);
        connect(timer, &QTimer::timeout, this, [this] { answer(); });
        timer->start();
    }
    void nextDeal() {
        ++deal_;
        question_ = 0;
    }

  private:
    void answer() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || modal == answered_) {
            return;
        }
        if (auto* input = qobject_cast<QInputDialog*>(modal)) {
            auto* edit = input->findChild<QLineEdit*>();
            if (edit == nullptr) {
                return;
            }
            answered_ = modal;
            const int values[] = {1 + deal_ % 16, 1 + (7 * deal_) % 16, deal_ % 4, 3 - deal_ % 4};
            const int value = values[question_++ % 4];
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(edit, QString::number(value));
            QTest::keyClick(edit, Qt::Key_Return);
        } else if (qobject_cast<QMessageBox*>(modal) != nullptr) {
            answered_ = modal;
            QTest::keyClick(modal, Qt::Key_Escape);
        }
    }
    int deal_ = 0;
    int question_ = 0;
    QPointer<QWidget> answered_;
};

// The bytes malloc has handed out and not had back, over every arena: the workers' threads
// allocate from arenas of their own, which mallinfo2 does not count. From malloc_info's totals:
// what the arenas hold from the system, less what lies free in them, plus the mapped blocks.
double inUse() {
    char* text = nullptr;
    std::size_t size = 0;
    FILE* out = open_memstream(&text, &size);
    if (out == nullptr || malloc_info(0, out) != 0) {
        return 0;
    }
    std::fclose(out);
    const std::string info(text, size);
    std::free(text);
    // The last lines are the totals over every arena.
    const auto number = [&info](const std::string& tag) {
        const std::size_t at = info.rfind(tag);
        if (at == std::string::npos) {
            return 0.0;
        }
        const std::size_t quote = info.find("size=\"", at);
        return std::strtod(info.c_str() + quote + 6, nullptr);
    };
    return number("<system type=\"current\"") - number("<total type=\"fast\"") -
           number("<total type=\"rest\"") + static_cast<double>(mallinfo2().hblkhd);
}

// The process's resident memory now, in bytes.
double resident() {
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    long pages = 0, held = 0;
    if (statm != nullptr) {
        if (std::fscanf(statm, "%ld %ld", &pages, &held) != 2) {
            held = 0;
        }
        std::fclose(statm);
    }
    return static_cast<double>(held) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

// What the log holds for its lines, and the rows that show them, room to grow included.
double logBytes(fmHalvory& window) {
    return static_cast<double>(window.session().log().memory() + window.logTab()->model().memory());
}

}  // namespace

int main(int argc, char* argv[]) {
    // As the program starts.
    runtime::returnFreedMemory();
    // Offscreen unless a platform is named: under a display the same run shows what the
    // window system adds.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    const bool screenReader = argc > 2 && std::string(argv[2]) == "--screen-reader";
    const int deals = argc > 1 ? std::max(200, std::atoi(argv[1])) : 1000;
    // The journal in a folder of its own, on the disk that holds the temporary folder.
    QTemporaryDir state;
    qputenv("XDG_STATE_HOME", state.path().toLocal8Bit());
    Dealer dealer;
    runtime::QtPrompts typed;
    runtime::Prompts& prompts = screenReader ? static_cast<runtime::Prompts&>(typed) : dealer;
    fmHalvory window(prompts, std::make_unique<runtime::SeededRandom>(2026), [] {});
    typed.setParent(&window);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::fputs("the window did not show\n", stderr);
        return 2;
    }
    SessionJournal journal;
    Typist* typist = nullptr;
    if (screenReader) {
        // The bridge comes on once it has reached the accessibility bus.
        if (!QTest::qWaitFor([] { return QAccessible::isActive(); }, 10000)) {
            std::fputs(
                "no accessibility bridge is on: run this on a display with an "
                "accessibility bus (bench/with_accessibility_bus.sh)\n",
                stderr);
            return 2;
        }
        window.startJournal(journal);
        typist = new Typist(&window);
        window.activateWindow();
        (void)QTest::qWaitForWindowActive(&window);
    }
    window.menOdds_Click();

    // The first deals fill what is made once (the job's threads, Qt's caches); the growth is
    // measured from then on.
    // A screen reader's evening goes round hands of 1 to 16: measured over whole rounds, the
    // battle whose figures are in memory at the end is the size of the one at the start.
    const int settled = screenReader ? deals - (deals - deals / 10) / 16 * 16 : deals / 10;
    // Measured with the last deal's figures finished, so that the work in hand is alike at both
    // ends.
    const auto finished = [&window] {
        (void)!QTest::qWaitFor([&window] { return window.oddsTab()->done(); }, 30000);
    };
    double startUse = 0, startLog = 0, startResident = 0;
    for (int deal = 0; deal < deals; ++deal) {
        if (deal == settled) {
            finished();
            malloc_trim(0);
            startUse = inUse();
            startResident = resident();
            startLog = logBytes(window);
        }
        if (typist != nullptr) {
            typist->nextDeal();
            QTest::keyClick(&window, Qt::Key_N, Qt::ControlModifier);
        } else {
            window.menDraw_Click();
        }
        // The figures refine while the player thinks: on to a quarter of a point, or a second.
        (void)!QTest::qWaitFor([&window] { return window.oddsTab()->done(); }, 1000);
    }
    finished();
    malloc_trim(0);
    const double perDeal = (inUse() - startUse) / (deals - settled);
    const double logPerDeal = (logBytes(window) - startLog) / (deals - settled);
    const double beyond = perDeal - logPerDeal;
    const double residentPerDeal = (resident() - startResident) / (deals - settled);
    std::printf(
        "| %-46s | %-22s | %-14s | %-4s |\n",
        screenReader ? "Memory in use, as a screen reader's user" : "Memory in use, Odds tab open",
        "measured", "target", "");
    std::printf("|%s|%s|%s|%s|\n", std::string(48, '-').c_str(), std::string(24, '-').c_str(),
                std::string(16, '-').c_str(), std::string(6, '-').c_str());
    char line[64];
    std::snprintf(line, sizeof line, "%.0f bytes", perDeal);
    std::printf("| %-46s | %-22s | %-14s | %-4s |\n",
                ("growth a deal, over " + std::to_string(deals - settled) + " deals").c_str(), line,
                "", "");
    std::snprintf(line, sizeof line, "%.0f bytes", logPerDeal);
    std::printf("| %-46s | %-22s | %-14s | %-4s |\n", "  of which the Battle Log's lines and rows",
                line, "", "");
    std::snprintf(line, sizeof line, "%.0f bytes", beyond);
    std::printf("| %-46s | %-22s | %-14s | %-4s |\n", "  beyond the log", line, "at most 1 kB",
                beyond <= 1024 ? "met" : "OVER");
    // What the system sees: the pages the process holds, which a worker's heap kept for the
    // next thread would grow though nothing in it is in use.
    const double residentBeyond = residentPerDeal - logPerDeal;
    std::snprintf(line, sizeof line, "%.0f bytes", residentPerDeal);
    std::printf("| %-46s | %-22s | %-14s | %-4s |\n", "resident memory's growth a deal", line, "",
                "");
    std::snprintf(line, sizeof line, "%.0f bytes", residentBeyond);
    std::printf("| %-46s | %-22s | %-14s | %-4s |\n", "  beyond the log", line, "at most 1 kB",
                residentBeyond <= 1024 ? "met" : "OVER");
    // For a heap profiler: what is still held after the deals, without the window's teardown.
    if (qEnvironmentVariableIsSet("HALVORY_EXIT_AT_ONCE")) {
        std::fflush(stdout);
        std::_Exit(beyond <= 1024 && residentBeyond <= 1024 ? 0 : 1);
    }
    return beyond <= 1024 && residentBeyond <= 1024 ? 0 : 1;
}
