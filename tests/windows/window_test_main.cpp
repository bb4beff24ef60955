// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the widget tests in one QApplication on the offscreen platform unless told otherwise, in
// the program's own style.
#include <gtest/gtest.h>

#include <QApplication>

#include "windows/look.h"

int main(int argc, char* argv[]) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    look::keepDesignScale();
    QApplication app(argc, argv);
    QApplication::setStyle(new look::Style);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
