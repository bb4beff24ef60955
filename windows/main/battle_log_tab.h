// SPDX-License-Identifier: GPL-3.0-or-later
// The Battle Log tab of the side panel: the whole session's log, the newest line in view, with
// Copy and Save... Each line is wrapped at the panel's width into rows of one line of text each,
// continuations set in by a hanging indent, so that the view keeps uniform row heights: adding a
// line costs the same at 200,000 lines as at 10, and nothing needs sideways scrolling. It only
// listens.
#pragma once

#include <QWidget>
#include <optional>

#include "battle/battle_log.h"
#include "windows/main/battle_log_model.h"

class QFileDialog;
class BattleLogView;
class QPushButton;

class BattleLogTab : public QWidget {
    Q_OBJECT
  public:
    BattleLogTab(const battle::BattleLog& log, BattleLogModel& model, QWidget* parent = nullptr);
    const BattleLogModel& model() const { return model_; }

  signals:
    // The user clicked a row that shows part of log line `line`.
    void lineClicked(std::size_t line);

  public:
    // The selected lines, or the battle on the board when none is selected.
    QString selection() const;
    void cmdCopy_Click();
    // Asks where, then saves.
    void cmdSave_Click();
    // The dialog Save... asks with, owned by this tab's window; the caller shows and deletes it.
    QFileDialog* newSaveDialog();
    // Writes the whole log to `path` as UTF-8 plain text; on failure, what to tell the user. A
    // save that says nothing has every byte on the disk.
    std::optional<QString> saveTo(const QString& path) const;
    // Where Save... proposes to put the log: today's file in the documents folder, or in the
    // home folder where there is none.
    static QString defaultPath();
    // What to tell the user when the file name is longer than its folder's file system takes.
    static std::optional<QString> nameTooLong(const QString& path);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The rows fit the list's width, at the list's font: again when either changed, or
    // `always`.
    void fitRows(bool always);
    // Brings the lines shown into view: the newest at the bottom, or in a replay the step's own
    // lines, with the lines before them above.
    void showStep();
    // The user chose row `row`'s line, by a click or a key: its step is asked for.
    void chooseLine(int row);

    const battle::BattleLog& log_;
    BattleLogModel& model_;
    BattleLogView* lstLog;
    QPushButton* cmdCopy;
    QPushButton* cmdSave;
    bool scrollPending_ = false;
    bool holdScroll_ = false;  // while a click on a line goes to its step
};
