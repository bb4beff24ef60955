// Halvory: starts the application and shows the main window.
#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "runtime/qt_controls.h"
#include "runtime/random.h"
#include "windows/main/fm_halvory.h"
#include "windows/startup_probe.h"

namespace {

// Qt aborts without a display; say so in a line instead.
bool HasDisplay() {
    const auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr && *value != '\0';
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("QT_QPA_PLATFORM");
}

}  // namespace

int main(int argc, char* argv[]) {
    if (!HasDisplay()) {
        std::fputs("halvory: no graphical display (DISPLAY is not set); run it on a desktop.\n",
                   stderr);
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Halvory"));

    runtime::ClockRandom random;
    runtime::QtPrompts prompts;
    fmHalvory window(prompts, random);
    prompts.SetParent(&window);
    StartupProbe::Watch(window);
    window.show();
    return QApplication::exec();
}
