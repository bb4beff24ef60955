// The yardstick for Halvory's start-up: a bare Qt program showing an empty main window of the
// same size, probed the same way. With the argument "menu" it also carries Halvory's menu bar,
// the least a window with text costs.
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <cstring>

#include "windows/startup_probe.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setFixedSize(486, 518);
    if (argc > 1 && std::strcmp(argv[1], "menu") == 0) {
        window.menuBar()->addAction(QStringLiteral("End"));
        window.menuBar()->addMenu(QStringLiteral("Play"))->addAction(QStringLiteral("Draw"));
    }
    StartupProbe::Watch(window);
    window.show();
    return QApplication::exec();
}
