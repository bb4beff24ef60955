// SPDX-License-Identifier: GPL-3.0-or-later
// The Battle Log as the view shows it: each line wrapped at the width given into rows of one
// line of text each, so that rows keep one height and line 200,000 costs what line 10 did.
#pragma once

#include <QAbstractListModel>
#include <QFont>
#include <array>
#include <cstdint>
#include <vector>

#include "battle/battle_log.h"

// The log's lines as rows of text that fit the width given: one row for a short line, more for
// a long one. The log is told of each line added; the model wraps that line alone and passes it
// on as the rows it gave.
class BattleLogModel : public QAbstractListModel {
    Q_OBJECT
  public:
    // The whole log line a row belongs to, and whether the row continues a line.
    static constexpr int kLineRole = Qt::UserRole;
    static constexpr int kContinuesRole = Qt::UserRole + 1;
    // Whether the row's line is one the replay's step shown added.
    static constexpr int kMarkedRole = Qt::UserRole + 2;

    explicit BattleLogModel(const battle::BattleLog& log, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // The log has grown to `count` lines.
    void grew(std::size_t count);
    // The log went back to its first `count` lines, as they were.
    void rewound(std::size_t count);
    // The log holds `lines` lines, of which the first `shown` are to be seen, as a replay's step
    // shows them: the rows of the others stay, blank, so that a step changes the text of a few
    // rows and never lays out the whole list again.
    void show(std::size_t shown, std::size_t lines);
    // Lines `first` up to `end` are the step's own, marked; none when they are equal.
    void mark(std::size_t first, std::size_t end);
    // The first marked row, -1 when none.
    int firstMarkedRow() const {
        return markFirst_ < markEnd_ && markFirst_ < lines_ ? rowsOf(markFirst_).first : -1;
    }
    // The last row to be seen, -1 when none.
    int lastShownRow() const {
        return shown_ == 0 ? -1 : rowsOf(shown_ - 1).first + rowsOf(shown_ - 1).count - 1;
    }
    // Whether row `row`'s line is one to be seen.
    bool shown(int row) const { return rows_[static_cast<std::size_t>(row)].line < shown_; }
    // Wraps every line again, for rows `width` pixels wide in `font`, continuations `indent` in;
    // a width of 0 does not wrap.
    void setWrapping(const QFont& font, int width, int indent);
    int wrapWidth() const { return width_; }
    int indent() const { return indent_; }
    // The log line row `row` shows part of.
    std::size_t lineOf(int row) const { return rows_[static_cast<std::size_t>(row)].line; }
    // How many log lines the rows show, and the rows of line `line`: from `first`, `count` of
    // them.
    std::size_t lines() const { return lines_; }
    // The bytes the rows take, room to grow included.
    std::size_t memory() const { return rows_.capacity() * sizeof(Row); }
    struct Rows {
        int first = 0;
        int count = 0;
    };
    Rows rowsOf(std::size_t line) const;
    // Line `line`'s whole text.
    QString lineText(std::size_t line) const;
    // The line as it is to be seen: empty past the replay's step, as on the screen.
    QString shownText(std::size_t line) const { return line < shown_ ? lineText(line) : QString(); }

  signals:
    // Rows `first` to `last` now show or blank their text, or gained or lost their mark, as a
    // replay's step changed how many lines are to be seen and which are its own. Told in place of
    // dataChanged, on which a QListView lays out every one of its rows again: these rows keep their
    // place and height, and only need drawing.
    void shownChanged(int first, int last);

  private:
    struct Row {
        std::uint32_t line;
        std::uint32_t start;  // in the line's UTF-16 text
        std::uint32_t length;
    };
    // The rows of one line, appended to `rows`.
    void wrap(std::size_t line, std::vector<Row>& rows) const;

    const battle::BattleLog& log_;
    std::vector<Row> rows_;
    std::size_t lines_ = 0;
    std::size_t shown_ = 0;
    std::size_t markFirst_ = 0;
    std::size_t markEnd_ = 0;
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
