// SPDX-License-Identifier: GPL-3.0-or-later
// The Evening tab of the side panel: each battle of the session as the journal holds it, with
// its numbers, what it was worth before the deal, its result and both sides' losses, and the
// luck: the result against the chance, the losses against their expectations. Below, the
// evening's sums over the decided battles and a small plot of the luck battle after battle.
// What each battle was worth is worked out in the background while the tab is in view.
#pragma once

#include <QPointF>
#include <QTimer>
#include <QWidget>
#include <map>
#include <memory>
#include <set>
#include <tuple>

#include "battle/evening.h"
#include "odds/evening_luck.h"
#include "odds/plan_job.h"

class QLabel;
class QStandardItemModel;
class QTreeView;

class EveningTab : public QWidget {
    Q_OBJECT
  public:
    explicit EveningTab(const battle::EveningTally& tally, QWidget* parent = nullptr);
    ~EveningTab() override;

    // The battles changed: shown again, and their worth worked out where it is not yet.
    void refresh();
    // Every battle's worth is known.
    bool worked() const { return job_ == nullptr && missing().empty(); }
    QStandardItemModel* model() const { return model_; }
    QString sums() const;

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    using Key = std::tuple<int, int, int, int, char>;
    static Key keyOf(const odds::PlanQuestion& question);
    std::vector<odds::PlanQuestion> missing() const;
    std::optional<odds::PlanFigures> worthOf(const battle::EveningBattle& battle) const;
    void start();
    void poll();
    void draw();
    // The luck's chart, made at the tab's first show.
    void makeChart();

    const battle::EveningTally& tally_;
    std::map<Key, odds::PlanFigures> worth_;
    std::unique_ptr<odds::PlanJob> job_;
    QTimer poll_;
    QTreeView* tblEvening;
    QStandardItemModel* model_;
    QLabel* lblSums;
    QWidget* chartPlace;
    QWidget* chartLuck = nullptr;
    bool chartTried_ = false;
    bool drawPending_ = false;
    QList<QPointF> luck_;
};
