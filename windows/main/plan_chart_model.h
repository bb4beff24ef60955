// SPDX-License-Identifier: GPL-3.0-or-later
// The chart of the Plan tab: the attacker's chance for every attacker count (rows) against every
// defender count (columns), 16 by 16, at one pair of ratings and Morvane's place. A table model,
// so that the keyboard and a screen reader reach every cell, and a delegate that paints each
// cell in a colour of one scale with its figure written in it.
#pragma once

#include <QAbstractTableModel>
#include <QStyledItemDelegate>
#include <vector>

#include "odds/plan.h"

class PlanChartModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    static constexpr int kSize = 16;
    // The role that holds a cell's chance, a double; none while it is unknown.
    static constexpr int kChanceRole = Qt::UserRole + 1;

    explicit PlanChartModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : kSize;
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : kSize;
    }
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The figures of every cell, row by row; fewer or none while they are being worked out.
    void show(const std::vector<odds::PlanFigures>& figures);
    void clear() { show({}); }
    // The cell's figures; none while unknown.
    const odds::PlanFigures* figures(int attackers, int defenders) const;

  private:
    std::vector<odds::PlanFigures> figures_;
};

// The colour of a chance on the chart's scale: from a deep blue at 0 through grey to a yellow
// at 1, lighter all the way, so that it reads by lightness alone, for a colour-blind eye too.
QColor chanceColour(double chance);
// The text colour that reads on `background`.
QColor textOn(const QColor& background);

class PlanChartDelegate : public QStyledItemDelegate {
    Q_OBJECT
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
