// SPDX-License-Identifier: GPL-3.0-or-later
// The module of the side panel's charts, with Qt Charts: see chart_module.h.
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QValueAxis>

#include "windows/main/chart_module.h"

namespace {

// In the palette's colours, dark or light, not the chart's own theme; a blue and an orange a
// colour-blind eye tells apart.
const QColor kAttacker(0x2b, 0x83, 0xba);
const QColor kDefender(0xfd, 0xae, 0x61);

void inPalette(QChart* chart, const QPalette& palette) {
    chart->setBackgroundBrush(palette.color(QPalette::Base));
    chart->setTitleBrush(palette.color(QPalette::Text));
    chart->legend()->setLabelColor(palette.color(QPalette::Text));
    for (QAbstractAxis* axis : chart->axes()) {
        axis->setLabelsColor(palette.color(QPalette::Text));
        axis->setTitleBrush(palette.color(QPalette::Text));
        axis->setGridLineColor(palette.color(QPalette::Mid));
    }
}

// Made with its chart: a view given another chart later forgets its first without freeing it.
QChartView* viewOf(QChart* chart, QWidget* parent) {
    auto* view = new QChartView(chart, parent);
    view->setRenderHint(QPainter::Antialiasing);
    inPalette(chart, parent->palette());
    return view;
}

QWidget* lossChart(QWidget* parent) {
    auto* series = new QBarSeries;
    auto* attacker = new QBarSet(QStringLiteral("Attacker"));
    auto* defender = new QBarSet(QStringLiteral("Defender"));
    attacker->setColor(kAttacker);
    defender->setColor(kDefender);
    for (int loss = 0; loss < 5; ++loss) {
        attacker->append(0);
        defender->append(0);
    }
    series->append(attacker);
    series->append(defender);
    auto* chart = new QChart;
    chart->addSeries(series);
    chart->setTitle(QStringLiteral("Combat units lost: how often each"));
    auto* losses = new QBarCategoryAxis;
    losses->append({QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"),
                    QStringLiteral("3"), QStringLiteral("4")});
    auto* share = new QValueAxis;
    share->setRange(0, 100);
    share->setLabelFormat(QStringLiteral("%d%%"));
    chart->addAxis(losses, Qt::AlignBottom);
    chart->addAxis(share, Qt::AlignLeft);
    series->attachAxis(losses);
    series->attachAxis(share);
    chart->legend()->setAlignment(Qt::AlignBottom);
    return viewOf(chart, parent);
}

void showLosses(QWidget* chart, const std::array<double, 5>& attacker,
                const std::array<double, 5>& defender) {
    auto* view = static_cast<QChartView*>(chart);
    const auto* series = static_cast<QBarSeries*>(view->chart()->series().front());
    for (int loss = 0; loss < 5; ++loss) {
        series->barSets()[0]->replace(loss, attacker[static_cast<std::size_t>(loss)]);
        series->barSets()[1]->replace(loss, defender[static_cast<std::size_t>(loss)]);
    }
}

QWidget* luckChart(QWidget* parent) {
    auto* series = new QLineSeries;
    series->setColor(kAttacker);
    series->setPointsVisible(true);
    auto* chart = new QChart;
    chart->addSeries(series);
    // The title says what both axes are: a panel's few lines of height go to the line itself.
    chart->setTitle(QStringLiteral("The attacker's luck, summed battle after battle"));
    chart->legend()->hide();
    auto* battles = new QValueAxis;
    battles->setLabelFormat(QStringLiteral("%d"));
    // A tick at each battle, or at each tenth of the evening once it is long.
    battles->setTickType(QValueAxis::TicksDynamic);
    battles->setTickAnchor(0);
    auto* luck = new QValueAxis;
    chart->addAxis(battles, Qt::AlignBottom);
    chart->addAxis(luck, Qt::AlignLeft);
    series->attachAxis(battles);
    series->attachAxis(luck);
    return viewOf(chart, parent);
}

void showLuck(QWidget* chart, const QList<QPointF>& points) {
    QChart* drawn = static_cast<QChartView*>(chart)->chart();
    static_cast<QLineSeries*>(drawn->series().front())->replace(points);
    double low = -1, high = 1;
    for (const QPointF& point : points) {
        low = std::min(low, point.y());
        high = std::max(high, point.y());
    }
    const auto decided = std::max<qsizetype>(1, points.size());
    const qsizetype everyTick = (decided + 9) / 10;
    auto* battles = static_cast<QValueAxis*>(drawn->axes(Qt::Horizontal).front());
    battles->setRange(0, static_cast<double>(decided));
    battles->setTickInterval(static_cast<double>(everyTick));
    drawn->axes(Qt::Vertical).front()->setRange(low, high);
}

const ChartModule kModule = {lossChart, showLosses, luckChart, showLuck};

}  // namespace

extern "C" Q_DECL_EXPORT const ChartModule* halvory_chart_module() {
    return &kModule;
}
