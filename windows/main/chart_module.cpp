// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/main/chart_module.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLayout>
#include <QLibrary>

const ChartModule* chartModule(QString* why) {
    static const ChartModule* module = nullptr;
    static QString failure;
    static bool tried = false;
    if (!tried) {
        tried = true;
        // Only at the program's own place, never where an environment or a working folder
        // says: the installed program's lib/halvory/modules, or the build tree's.
        const QString file =
            QDir(QCoreApplication::applicationDirPath())
                .filePath(QStringLiteral("../lib/halvory/modules/halvory_charts.so"));
        QLibrary library(QDir::cleanPath(file));
        using Entry = const ChartModule* (*)();
        if (const auto entry =
                reinterpret_cast<Entry>(library.resolve(HALVORY_CHART_MODULE_ENTRY))) {
            module = entry();
        } else {
            failure = library.errorString();
        }
    }
    if (why != nullptr) {
        *why = failure;
    }
    return module;
}

QWidget* placeChart(QWidget* place, QWidget* (*ChartModule::*make)(QWidget*), const QString& name,
                    const QString& accessible, const QString& what) {
    QString why;
    if (const ChartModule* module = chartModule(&why)) {
        QWidget* chart = (module->*make)(place);
        chart->setObjectName(name);
        chart->setAccessibleName(accessible);
        place->layout()->addWidget(chart);
        chart->show();
        return chart;
    }
    // The figures stand in the words around it; the chart is missed.
    auto* missing = new QLabel(QStringLiteral("%1 cannot be drawn: %2").arg(what, why), place);
    missing->setWordWrap(true);
    place->layout()->addWidget(missing);
    place->setMinimumHeight(0);
    return nullptr;
}
