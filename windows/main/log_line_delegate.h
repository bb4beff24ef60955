// SPDX-License-Identifier: GPL-3.0-or-later
// How the Battle Log draws a row: a row that continues a line set in by the hanging indent, and
// the rows of the replay's step marked by a tint of the selection's colour behind them and a bar
// at their left edge, which any palette shows.
//
// The rows' text is laid out once and kept: a step of the replay draws again every row in view,
// and laying out each row's text anew was most of what a step cost. The panel, the selection
// and the focus are the style's own.
#pragma once

#include <QFont>
#include <QHash>
#include <QStaticText>
#include <QStyledItemDelegate>

class BattleLogModel;

class LogLineDelegate : public QStyledItemDelegate {
  public:
    LogLineDelegate(const BattleLogModel& model, QObject* parent);
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

    // The width of the mark's bar, inside the item's own margin.
    static constexpr int kBar = 2;

  private:
    // A row's text laid out at `font`, from the rows laid out before where it is one of them.
    const QStaticText& laidOut(const QString& text, const QFont& font) const;

    const BattleLogModel& model_;
    // The rows in view and about as many again; emptied when full or the font changes.
    mutable QHash<QString, QStaticText> laidOut_;
    mutable QFont font_;
};
