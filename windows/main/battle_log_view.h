// SPDX-License-Identifier: GPL-3.0-or-later
// The Battle Log's list. On the screen a long line wraps into several rows; to a screen reader
// the list is what the log is, one item for each line with its whole text, however many rows
// the line takes.
//
// A table of one column with no headers, every row as high as the next, rather than a list
// view: a list view lays every row out again at each line added, so that an evening of 200,000
// lines took 8 ms to show a choice's lines, where a table's rows cost nothing until drawn.
#pragma once

#include <QTableView>

class BattleLogModel;

class BattleLogView : public QTableView {
    Q_OBJECT
  public:
    explicit BattleLogView(QWidget* parent = nullptr);
    // The rows' model, which knows which rows show which line.
    const BattleLogModel* logModel() const;
    // The height every row has: one line of the list's font, with an item's margins.
    int rowHeight() const;

  protected:
    void changeEvent(QEvent* event) override;
    // Home and End go to the first and the last line, as in a list.
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

  private:
    void fitRowHeight();
};
