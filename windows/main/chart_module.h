// SPDX-License-Identifier: GPL-3.0-or-later
// The side panel's two charts, the Plan's losses and the Evening's luck, drawn with Qt Charts
// in a module of their own that the program loads the first time a chart is shown: a start
// maps neither Qt Charts nor the OpenGL libraries it brings, and pays nothing for them. The
// module is looked for only beside the program, at one fixed place: `lib/halvory/modules` next to
// the folder the program is in. Where it cannot be loaded, the tabs show their figures in words.
#pragma once

#include <QList>
#include <QPointF>
#include <QString>
#include <array>

class QWidget;

// What the module gives: a chart of each kind made in `parent`, and their figures shown.
struct ChartModule {
    // Bars of how often each side loses 0 to 4 combat units, in percent.
    QWidget* (*lossChart)(QWidget* parent);
    void (*showLosses)(QWidget* chart, const std::array<double, 5>& attacker,
                       const std::array<double, 5>& defender);
    // The luck summed battle after battle.
    QWidget* (*luckChart)(QWidget* parent);
    void (*showLuck)(QWidget* chart, const QList<QPointF>& luck);
};

// The module, loaded at the first call; none where it cannot be, and why in `why`.
const ChartModule* chartModule(QString* why = nullptr);

// A chart made by the module's `make` in `place`, which has a layout, and shown, with its
// object and accessible names. Where the module cannot be loaded, a line in `place` says why
// `what` cannot be drawn, and there is no chart.
QWidget* placeChart(QWidget* place, QWidget* (*ChartModule::*make)(QWidget*), const QString& name,
                    const QString& accessible, const QString& what);

// The name of the function the module exports.
#define HALVORY_CHART_MODULE_ENTRY "halvory_chart_module"
