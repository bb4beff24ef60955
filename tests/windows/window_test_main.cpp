// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the widget tests in one QApplication on the offscreen platform unless told otherwise, in
// the program's own style, with a configuration folder of the run's own.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include "windows/look.h"

int main(int argc, char* argv[]) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" HALVORY_TEST_SCREEN);
    }
    // A configuration of the run's own: the recent battles the tests open never reach the
    // user's.
    const QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    look::keepDesignScale();
    QApplication app(argc, argv);
    QApplication::setStyle(new look::Style);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
