// SPDX-License-Identifier: GPL-3.0-or-later
// The Odds tab's table as a model: a row for each card the attacker may play, whose cells change
// in place as the figures refine, so that a view, and a screen reader reading it, keeps its
// rows between two reports.
#pragma once

#include <QAbstractTableModel>
#include <vector>

#include "odds/odds_job.h"

class OddsModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    using QAbstractTableModel::QAbstractTableModel;

    // The figures found so far: rows are added or removed only when their number changes.
    void show(const odds::Progress& progress);
    // No figures: every row goes.
    void clear();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

  private:
    std::vector<odds::Row> rows_;
    std::vector<odds::Progress::Mark> marks_;
    bool exact_ = false;
};
