// SPDX-License-Identifier: GPL-3.0-or-later
// The Battle Log tab of the side panel: the whole session's log, the newest line in view, with
// Copy and Save... Each line is wrapped at the panel's width into rows of one line of text each,
// continuations set in by a hanging indent, so that the view keeps uniform row heights: adding a
// line costs the same at 200,000 lines as at 10, and nothing needs sideways scrolling. It only
// listens.
#pragma once

#include <QAbstractListModel>
#include <QFont>
#include <QWidget>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "battle/battle_log.h"

class QFileDialog;
class QListView;
class QPushButton;

// The log's lines as rows of text that fit the width given: one row for a short line, more for
// a long one. The log is told of each line added; the model wraps that line alone and passes it
// on as the rows it gave.
class BattleLogModel : public QAbstractListModel {
    Q_OBJECT
  public:
    // The whole log line a row belongs to, and whether the row continues a line.
    static constexpr int kLineRole = Qt::UserRole;
    static constexpr int kContinuesRole = Qt::UserRole + 1;

    explicit BattleLogModel(const battle::BattleLog& log, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // The log has grown to `count` lines.
    void grew(std::size_t count);
    // Wraps every line again, for rows `width` pixels wide in `font`, continuations `indent` in;
    // a width of 0 does not wrap.
    void setWrapping(const QFont& font, int width, int indent);
    int wrapWidth() const { return width_; }
    int indent() const { return indent_; }
    // The log line row `row` shows part of.
    std::size_t lineOf(int row) const { return rows_[static_cast<std::size_t>(row)].line; }

  private:
    struct Row {
        std::uint32_t line;
        std::uint32_t start;  // in the line's UTF-16 text
        std::uint32_t length;
    };
    QString lineText(std::size_t line) const;
    // The rows of one line, appended to `rows`.
    void wrap(std::size_t line, std::vector<Row>& rows) const;

    const battle::BattleLog& log_;
    std::vector<Row> rows_;
    std::size_t lines_ = 0;
    QFont font_;
    // The advance of each character below 128 in the font, -1 until it is first measured.
    mutable std::array<short, 128> charWidths_ = makeUnmeasured();
    static std::array<short, 128> makeUnmeasured() {
        std::array<short, 128> widths;
        widths.fill(-1);
        return widths;
    }
    int width_ = 0;
    int indent_ = 0;
};

class BattleLogTab : public QWidget {
    Q_OBJECT
  public:
    BattleLogTab(const battle::BattleLog& log, BattleLogModel& model, QWidget* parent = nullptr);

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

    const battle::BattleLog& log_;
    BattleLogModel& model_;
    QListView* lstLog;
    QPushButton* cmdCopy;
    QPushButton* cmdSave;
    bool scrollPending_ = false;
};
