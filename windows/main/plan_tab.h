// SPDX-License-Identifier: GPL-3.0-or-later
// The Plan tab of the side panel: what a battle is worth before the deal. The four numbers Draw
// asks for and Morvane's place; the attacker's chance of winning and both sides' expected
// losses with their intervals, each side's losses as a bar chart; Deal This Battle; and below,
// the chart of the attacker's chance for every pair of hand sizes at those ratings, whose cells
// take their numbers into the plan. The figures are worked out in the background while the tab
// is in view, refining, and the work stops when it is hidden.
#pragma once

#include <QTimer>
#include <QWidget>
#include <array>
#include <memory>
#include <utility>

#include "odds/plan_job.h"
#include "odds/reaper.h"

class PlanChartModel;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTableView;

class PlanTab : public QWidget {
    Q_OBJECT
  public:
    explicit PlanTab(QWidget* parent = nullptr);
    ~PlanTab() override;

    odds::PlanQuestion question() const;
    void setQuestion(const odds::PlanQuestion& question);
    // The plan's figures as they stand; none before any.
    std::optional<odds::PlanFigures> figures() const { return figures_; }
    // Whether the plan and the chart are worked out as far as they go.
    bool planDone() const { return planFinished_; }
    bool chartDone() const { return chartKnown_; }
    bool computing() const { return plan_ != nullptr || chart_ != nullptr; }
    PlanChartModel* chartModel() const { return chartModel_; }
    // The keys on the first number, its text selected, ready to be typed over.
    void focusNumbers();

  signals:
    // Deal This Battle: Draw, its questions answered with these numbers.
    void dealAsked(const odds::PlanQuestion& question);

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    void questionChanged();
    void start();
    void stop();
    void poll();
    void showPlan(const odds::PlanFigures& figures);
    void takeCell(const QModelIndex& index);
    // The losses' chart, made at the tab's first show, and its bars.
    void makeChart();
    void showBars(const std::array<double, odds::kMostLoss + 1>& attacker,
                  const std::array<double, odds::kMostLoss + 1>& defender);

    // Ends the work on numbers changed or out of view, so that a key typed into a number never
    // waits for it; declared before the jobs, it outlives them.
    odds::Reaper reaper_;
    std::unique_ptr<odds::PlanJob> plan_;
    std::unique_ptr<odds::PlanJob> chart_;
    // The question each job was started for.
    odds::PlanQuestion planned_;
    odds::PlanQuestion charted_;
    std::optional<odds::PlanFigures> figures_;
    bool started_ = false;
    bool planFinished_ = false;
    bool chartKnown_ = false;
    QTimer poll_;

    QSpinBox* spnAttackerCards;
    QSpinBox* spnAttackerTactical;
    QSpinBox* spnDefenderCards;
    QSpinBox* spnDefenderTactical;
    QComboBox* cmbMorvane;
    QLabel* lblPlanPlay;
    QLabel* lblPlanWin;
    QLabel* lblPlanLosses;
    QLabel* lblPlanStatus;
    QWidget* chartPlace;
    QWidget* chartLosses = nullptr;
    bool chartTried_ = false;
    std::pair<std::array<double, odds::kMostLoss + 1>, std::array<double, odds::kMostLoss + 1>>
        bars_{};
    QPushButton* cmdDealPlanned;
    QLabel* lblChart;
    QTableView* tblChart;
    PlanChartModel* chartModel_;
};
