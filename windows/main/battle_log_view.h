// SPDX-License-Identifier: GPL-3.0-or-later
// The Battle Log's list. On the screen a long line wraps into several rows; to a screen reader
// the list is what the log is, one item for each line with its whole text, however many rows
// the line takes.
#pragma once

#include <QListView>

class BattleLogModel;

class BattleLogView : public QListView {
    Q_OBJECT
  public:
    explicit BattleLogView(QWidget* parent = nullptr);
    // The rows' model, which knows which rows show which line.
    const BattleLogModel* logModel() const;
};
