// SPDX-License-Identifier: GPL-3.0-or-later
// A reference for Halvory's start-up: a bare Qt program showing an empty main window of the
// same size, probed the same way: what any Qt window costs before it draws a letter.
#include <QApplication>
#include <QMainWindow>

#include "windows/startup_probe.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setFixedSize(486, 518);
    StartupProbe::watch(window);
    window.show();
    return QApplication::exec();
}
