// SPDX-License-Identifier: GPL-3.0-or-later
// The Battle Log window: the whole session's log, the newest line in view, shown through a model
// over the stored lines (no widget per line), with Copy and Save... It only listens.
#pragma once

#include <QAbstractListModel>
#include <QDialog>
#include <optional>

#include "battle/battle_log.h"

class QFileDialog;
class QListView;
class QPushButton;

// The log's lines as rows. The log is told of each line added; the model passes that on as one
// inserted row, so line 200,000 costs what line 10 did.
class BattleLogModel : public QAbstractListModel {
    Q_OBJECT
  public:
    explicit BattleLogModel(const battle::BattleLog& log, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // The log has grown to `count` lines.
    void grew(std::size_t count);

  private:
    const battle::BattleLog& log_;
    int rows_ = 0;
};

class BattleLogWindow : public QDialog {
    Q_OBJECT
  public:
    BattleLogWindow(const battle::BattleLog& log, BattleLogModel& model, QWidget* parent = nullptr);

    // The selected lines, or the battle on the board when none is selected.
    QString selection() const;
    void cmdCopy_Click();
    // Asks where, then saves.
    void cmdSave_Click();
    // The dialog Save... asks with, owned by this window; the caller shows and deletes it.
    QFileDialog* newSaveDialog();
    // Writes the whole log to `path` as UTF-8 plain text; on failure, what to tell the user. A
    // save that says nothing has every byte on the disk.
    std::optional<QString> saveTo(const QString& path) const;
    // Where Save... proposes to put the log: today's file in the documents folder, or in the
    // home folder where there is none.
    static QString defaultPath();
    // What to tell the user when the file name is longer than its folder's file system takes.
    static std::optional<QString> nameTooLong(const QString& path);

  private:
    const battle::BattleLog& log_;
    QListView* lstLog;
    QPushButton* cmdCopy;
    QPushButton* cmdSave;
    bool scrollPending_ = false;
};
