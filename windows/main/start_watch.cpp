// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/main/start_watch.h"

#include <sys/mman.h>
#include <unistd.h>

#include <QRegularExpression>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// A plugin the toolkit tried, in the order it tried them.
struct Tried {
    QString plugin;
    // False when the toolkit had no such plugin, true when the plugin was there but failed to
    // load.
    bool found = true;
};

// An unset name falls back to wayland-0, the default of the Wayland client library.
QString waylandName(const DisplayNames& displays) {
    return displays.wayland.isEmpty() ? QStringLiteral("wayland-0")
                                      : QString::fromLocal8Bit(displays.wayland);
}

}  // namespace

// Reads all messages first, then words each platform tried. With DISPLAY at :5 and no Wayland
// name, a failed xcb gives "halvory: cannot open a window: no X server at :5; run it on a desktop,
// or name a running X server with DISPLAY".
std::string platformFailure(const QStringList& said, const DisplayNames& displays) {
    static const QRegularExpression notFound(
        QStringLiteral("Could not find the Qt platform plugin \"([^\"]*)\""));
    static const QRegularExpression notLoaded(
        QStringLiteral("Could not load the Qt platform plugin \"([^\"]*)\""));
    // The space and the name are optional, so a message with no display name still matches and
    // captures an empty string.
    static const QRegularExpression xDisplay(QStringLiteral("could not connect to display ?(.*)$"));
    static const QRegularExpression available(
        QStringLiteral("Available platform plugins are: ([^.]*)\\."));

    std::vector<Tried> tried;
    // The environment's value holds until a message names the display really tried; the last such
    // message wins, even with an empty name.
    QByteArray x = displays.x;
    QString plugins;
    for (const QString& message : said) {
        if (const auto m = notFound.match(message); m.hasMatch()) {
            tried.push_back({m.captured(1), false});
        } else if (const auto n = notLoaded.match(message); n.hasMatch()) {
            tried.push_back({n.captured(1), true});
        }
        if (const auto d = xDisplay.match(message); d.hasMatch()) {
            x = d.captured(1).trimmed().toLocal8Bit();
        }
        if (const auto a = available.match(message); a.hasMatch()) {
            plugins = a.captured(1);
        }
    }

    QStringList parts;
    bool triedX = false;
    // The order of the branches matters: a Wayland plugin that was found lacks a compositor, one
    // that was not found lacks its package, and only other names reach the general cases.
    for (const Tried& t : tried) {
        if (t.plugin == QStringLiteral("xcb")) {
            triedX = true;
            parts << (x.isEmpty()
                          ? QStringLiteral("no X server (DISPLAY is not set)")
                          : QStringLiteral("no X server at %1").arg(QString::fromLocal8Bit(x)));
        } else if (t.plugin.startsWith(QStringLiteral("wayland")) && t.found) {
            parts << QStringLiteral("no Wayland compositor at %1%2")
                         .arg(waylandName(displays),
                              displays.runtimeFolder
                                  ? QString()
                                  : QStringLiteral(" (XDG_RUNTIME_DIR is not set)"));
        } else if (t.plugin.startsWith(QStringLiteral("wayland"))) {
            parts << QStringLiteral("no Wayland support installed (Debian's qt6-wayland)");
        } else if (!t.found) {
            parts << QStringLiteral("no platform named %1 (there are: %2)")
                         .arg(t.plugin, plugins.isEmpty() ? QStringLiteral("none") : plugins);
        } else {
            parts << QStringLiteral("the %1 platform could not start").arg(t.plugin);
        }
    }
    if (parts.isEmpty()) {
        parts << QStringLiteral("no platform could start");
    }
    // Only what can work is suggested: another platform only where its display is named.
    bool triedWayland = false;
    for (const Tried& t : tried) {
        triedWayland = triedWayland || t.plugin.startsWith(QStringLiteral("wayland"));
    }
    QString advice = QStringLiteral("run it on a desktop, or name a running X server with DISPLAY");
    // After a failed Wayland start with DISPLAY at :0, this suggests xcb at :0. Had xcb been tried
    // too, the general advice would stay.
    if (!triedX && !x.isEmpty()) {
        advice = QStringLiteral("set QT_QPA_PLATFORM=xcb to use the X server at %1")
                     .arg(QString::fromLocal8Bit(x));
    } else if (!triedWayland && !displays.wayland.isEmpty()) {
        advice = QStringLiteral("set QT_QPA_PLATFORM=wayland to use the compositor at %1")
                     .arg(waylandName(displays));
    }
    return ("halvory: cannot open a window: " + parts.join(QStringLiteral(", then ")) +
            QStringLiteral("; ") + advice)
        .toStdString();
}

namespace {

// Owns copies, because the context's pointers need not outlive the handler's call.
struct Held {
    QtMsgType type;
    QByteArray category;
    QString message;
};

// Shared state is global because a Qt message handler is a plain function with no place for an
// object.
DisplayNames g_displays;
std::vector<Held> g_held;
QStringList g_said;
QtMessageHandler g_previous = nullptr;
// Standard error while the toolkit starts goes to a file in memory: libraries print there
// directly, and a failed start must say one line, not theirs.
int g_stderr = -1;
int g_caught = -1;

// The text is recorded before the fatal test, so the fatal message itself also feeds
// platformFailure.
void hold(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    g_said << message;
    if (type == QtFatalMsg) {
        const std::string line = platformFailure(g_said, g_displays) + "\n";
        // While output is caught, descriptor 2 is the memory file, so the line must go to the kept
        // copy to be seen.
        const int out = g_stderr >= 0 ? g_stderr : STDERR_FILENO;
        (void)!::write(out, line.data(), line.size());
        // Ends at once, before Qt can abort on the fatal message; no destructor runs, so what was
        // held is dropped.
        std::_Exit(1);
    }
    g_held.push_back({type, QByteArray(context.category ? context.category : ""), message});
}

}  // namespace

StartWatch::StartWatch(DisplayNames displays) {
    g_displays = std::move(displays);
    // Text buffered earlier must leave before the descriptor changes, or it would land in the
    // memory file.
    std::fflush(stderr);
    g_caught = ::memfd_create("halvory-start", MFD_CLOEXEC);
    // Standard error is caught only where it can be given back: with a copy of it kept, and
    // the file in its place. Otherwise it stays as it was and nothing is caught.
    if (g_caught >= 0) {
        g_stderr = ::dup(STDERR_FILENO);
        if (g_stderr < 0 || ::dup2(g_caught, STDERR_FILENO) < 0) {
            if (g_stderr >= 0) {
                ::close(g_stderr);
                g_stderr = -1;
            }
            ::close(g_caught);
            g_caught = -1;
        }
    }
    g_previous = qInstallMessageHandler(hold);
}

StartWatch::~StartWatch() {
    // Comes before the replay below, which would otherwise call hold again and grow g_held during
    // the loop over it.
    qInstallMessageHandler(g_previous);
    if (g_caught >= 0) {
        // Pushes the last buffered text into the memory file while descriptor 2 still points
        // there.
        std::fflush(stderr);
        // Should standard error not come back, what was caught still goes to the copy kept.
        const int back = ::dup2(g_stderr, STDERR_FILENO) >= 0 ? STDERR_FILENO : g_stderr;
        // What the libraries printed, passed on as they printed it.
        char buffer[4096];
        ::lseek(g_caught, 0, SEEK_SET);
        // The file offset is shared with descriptor 2's writes, hence the rewind first; the loop
        // ends at end of file or on an error.
        for (ssize_t got; (got = ::read(g_caught, buffer, sizeof buffer)) > 0;) {
            (void)!::write(back, buffer, static_cast<std::size_t>(got));
        }
        ::close(g_caught);
        g_caught = -1;
        ::close(g_stderr);
        g_stderr = -1;
    }
    // Held messages follow the libraries' direct output, whatever their order was. None is fatal,
    // since hold exits on those.
    for (const Held& held : g_held) {
        const QMessageLogContext context(nullptr, 0, nullptr, held.category.constData());
        qt_message_output(held.type, context, held.message);
    }
    g_held.clear();
    g_said.clear();
}
