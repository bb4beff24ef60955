// SPDX-License-Identifier: GPL-3.0-or-later
// Halvory: starts the application and shows the main window.
#include <QApplication>
#include <QSessionManager>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "runtime/cores.h"
#include "runtime/freed_memory.h"
#include "runtime/qt_prompts.h"
#include "runtime/random.h"
#include "windows/look.h"
#include "windows/main/command_line.h"
#include "windows/main/fm_halvory.h"
#include "windows/main/plan_command.h"
#include "windows/main/session_journal.h"
#include "windows/main/start_watch.h"
#ifdef HALVORY_STARTUP_PROBE
#include "windows/startup_probe.h"
#endif

namespace {

// Qt aborts without a display; say so in a line instead.
bool hasDisplay() {
    const auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr && *value != '\0';
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("QT_QPA_PLATFORM");
}

// The arguments judged on a platform that needs no display, before any display is opened, so
// that a mistyped option is told as such whether or not a display can be reached: the toolkit
// takes its own options, and what it leaves is the battle file, or refused.
void judgeBeforeAnyDisplay(const char* program, const QStringList& arguments,
                           CommandLine& command) {
    const QStringList judged = forJudging(QString::fromLocal8Bit(program), arguments);
    std::vector<QByteArray> bytes;
    std::vector<char*> argv;
    bytes.reserve(static_cast<std::size_t>(judged.size()));
    argv.reserve(static_cast<std::size_t>(judged.size()) + 1);
    for (const QString& argument : judged) {
        bytes.push_back(argument.toLocal8Bit());
    }
    for (QByteArray& argument : bytes) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    int argc = static_cast<int>(judged.size());
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    {
        const QApplication judge(argc, argv.data());
        takeLeftovers(QCoreApplication::arguments(), command);
    }
    qInstallMessageHandler(previous);
}

// Runs `then` once, just after `window` has painted for the first time: a zero-time timer set
// at show fires before the window's first expose. A window never painted (started minimized)
// still gets it once the event loop has been idle a while.
void afterFirstPaint(QWidget& window, std::function<void()> then) {
    class FirstPaint : public QObject {
      public:
        FirstPaint(QWidget& window, std::function<void()> then)
            : QObject(&window), then_(std::move(then)) {
            window.installEventFilter(this);
            QTimer::singleShot(2000, this, [this] { run(); });
        }
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::Paint) {
                watched->removeEventFilter(this);
                // After the paint is done and on the screen.
                QTimer::singleShot(0, this, [this] { run(); });
            }
            return false;
        }

      private:
        void run() {
            if (then_) {
                const auto then = std::move(then_);
                then_ = nullptr;
                then();
            }
        }
        std::function<void()> then_;
    };
    new FirstPaint(window, std::move(then));
}

DisplayNames displays(const CommandLine& command) {
    DisplayNames names;
    names.x = command.display.isEmpty() ? qgetenv("DISPLAY") : command.display.toLocal8Bit();
    names.wayland = qgetenv("WAYLAND_DISPLAY");
    names.runtimeFolder = !qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR");
    return names;
}

}  // namespace

int main(int argc, char* argv[]) {
    // Before any thread has allocated: the allocator's pools are fixed at the first thread's.
    runtime::returnFreedMemory();
    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    // Read once: the program's own options, then the battle file the toolkit's leave.
    CommandLine command = parseCommandLine(arguments);
    if (command.action != CommandLine::Action::Run) {
        std::fputs(command.text.c_str(), stdout);
        return 0;
    }
    // A plan or a chart is printed, with no window and no display.
    if (asksForPlan(arguments)) {
        const QCoreApplication app(argc, argv);
        const PlanCommandResult result = runPlanCommand(arguments, runtime::usableCores());
        std::fputs(result.out.c_str(), stdout);
        std::fputs(result.err.c_str(), stderr);
        return result.status;
    }
    if (!arguments.isEmpty()) {
        judgeBeforeAnyDisplay(argv[0], arguments, command);
    }
    if (command.refusal) {
        std::fprintf(stderr, "%s\n", command.refusal->c_str());
        return 2;
    }
    if (!command.placeGiven && !hasDisplay()) {
        std::fputs("halvory: no graphical display (DISPLAY is not set); run it on a desktop.\n",
                   stderr);
        return 1;
    }
    look::keepDesignScale();
    auto watch = std::make_unique<StartWatch>(displays(command));
    QApplication app(argc, argv);
    watch.reset();
    QApplication::setStyle(new look::Style);
    // No display name: Qt would add it to every title, and each window's title is its own.
    QApplication::setApplicationName(QStringLiteral("halvory"));
    // The main window closed while the casualties window is open is not the end; the main window
    // decides when no window is left.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setApplicationVersion(QStringLiteral(HALVORY_VERSION));
    // Lets the desktop match the window to its menu entry, for the task bar's name and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.halvory.Halvory"));
    QApplication::setWindowIcon(look::programIcon());

    runtime::QtPrompts prompts;
    fmHalvory window(prompts, std::make_unique<runtime::ClockRandom>());
    prompts.setParent(&window);
    window.show();
    // Once the window has painted: the journal (a session left over is offered back first),
    // then a battle named on the command line. The journal's lock and its flushes to the disk
    // wait for it; a user can change nothing before the first paint anyway.
    SessionJournal journal;
    // On X11 the desktop's session manager asks before a logout; under Wayland Qt 6.4 never
    // does, and each move is on the disk before the board shows it anyway (only the step a
    // replay last showed may not be yet).
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &window,
                     [&journal](QSessionManager&) { journal.flush(); });
    afterFirstPaint(window, [&window, &journal, &command] {
        window.startJournal(journal);
        if (command.battleFile) {
            window.document().openOrSay(*command.battleFile);
        }
    });
#ifdef HALVORY_STARTUP_PROBE
    // Watching after the journal's start was set to follow the first paint: the window's last
    // filter sees its events first, so the probe reports the paint before the journal starts.
    StartupProbe::watch(window);
#endif
    const int status = QApplication::exec();
    // A normal end: nothing is left to offer back; but a battle in progress when the window was
    // closed by its title bar stays in the journal for the next start.
    if (!window.keepsSessionForRestart()) {
        journal.finish();
    } else {
        journal.flush();
    }
    return status;
}
