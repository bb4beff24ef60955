// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/main/battle_log_model.h"

#include <QFontMetrics>
#include <algorithm>
#include <utility>

// Turns the log's lines into rows that each hold a line number and a slice of its text, so the
// text itself is fetched from the log whenever a view asks. Lines enter through grew, which wraps
// only the new ones, and leave through rewound; setWrapping alone cuts them all again. Each line
// gives at least one row and rows stay in line order, which the binary searches rely on. How much
// is shown and marked is counted in lines, not rows, so both survive a new wrap. The log is held
// by reference and must outlive the model.
BattleLogModel::BattleLogModel(const battle::BattleLog& log, QObject* parent)
    : QAbstractListModel(parent), log_(log) {
    grew(log.count());
}

int BattleLogModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

// A line without rows gives a count of 0, with `first` where its rows would have stood.
BattleLogModel::Rows BattleLogModel::rowsOf(std::size_t line) const {
    // The rows run in the lines' order: a line's rows are the run of its number.
    const auto before = [](const Row& row, std::size_t n) { return row.line < n; };
    const auto first = std::lower_bound(rows_.begin(), rows_.end(), line, before);
    auto last = first;
    while (last != rows_.end() && last->line == line) {
        ++last;
    }
    return {static_cast<int>(first - rows_.begin()), static_cast<int>(last - first)};
}

QString BattleLogModel::lineText(std::size_t line) const {
    const std::string_view text = log_.line(line);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QVariant BattleLogModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const Row& row = rows_[static_cast<std::size_t>(index.row())];
    // Only the text is held back: the continuation and mark roles still answer for a blank row.
    if (row.line >= shown_ && (role == Qt::DisplayRole || role == kLineRole)) {
        return QString();  // past the replay's step: not to be seen yet
    }
    switch (role) {
        case Qt::DisplayRole:
            return lineText(row.line).mid(row.start, row.length);
        case kLineRole:
            return lineText(row.line);
        case kContinuesRole:
            return row.start > 0;
        case kMarkedRole:
            return row.line >= markFirst_ && row.line < markEnd_;
        case Qt::AccessibleDescriptionRole:
            if (row.line >= markFirst_ && row.line < markEnd_) {
                return QStringLiteral("The step shown");
            }
            return {};
        default:
            return {};
    }
}

void BattleLogModel::wrap(std::size_t line, std::vector<Row>& rows) const {
    const QString text = lineText(line);
    const auto n = static_cast<qsizetype>(text.size());
    const auto add = [&](qsizetype start, qsizetype length) {
        rows.push_back({static_cast<std::uint32_t>(line), static_cast<std::uint32_t>(start),
                        static_cast<std::uint32_t>(length)});
    };
    // An empty line still gets a row of length 0, so that it takes up a place in the list.
    if (width_ <= 0 || n == 0) {
        add(0, n);
        return;
    }
    const QFontMetrics metrics(font_);
    // Each character's advance, summed, finds where a row ends; one measure of the row as the
    // text engine lays it out (with its kerning) then confirms it, so a row is never wider than
    // its room.
    const auto advance = [&](QChar c) {
        // Widths below 128 are measured once per font; other characters are measured on each call.
        const ushort code = c.unicode();
        if (code < charWidths_.size()) {
            if (charWidths_[code] < 0) {
                charWidths_[code] = static_cast<short>(metrics.horizontalAdvance(c));
            }
            return static_cast<int>(charWidths_[code]);
        }
        return metrics.horizontalAdvance(c);
    };
    qsizetype start = 0;
    int room = width_;
    // With characters of equal width, room for 8 and an indent of 2, "alpha beta gamma" first fits
    // "alpha be" and falls back to the blank at 5. The next row starts at 6 with room for 6 and
    // gives "beta", and the last gives "gamma".
    while (start < n) {
        qsizetype end = start;
        int used = 0;
        qsizetype blank = -1;
        while (end < n && used + advance(text.at(end)) <= room) {
            used += advance(text.at(end));
            if (text.at(end) == QLatin1Char(' ')) {
                blank = end;
            }
            ++end;
        }
        // Back to the last blank when the row ends inside a word; inside a word only where the
        // word alone is wider than the row.
        if (end < n && text.at(end) != QLatin1Char(' ') && blank > start) {
            end = blank;
        }
        // At least one character is taken even when it is wider than the room, or the loop would
        // never advance.
        end = std::max(end, start + 1);
        while (end - start > 1 &&
               metrics.horizontalAdvance(QStringView(text).mid(start, end - start).toString()) >
                   room) {
            const qsizetype earlier =
                QStringView(text).mid(start, end - start - 1).lastIndexOf(QLatin1Char(' '));
            // A blank at the row's very start is no place to break, as the row would be empty; one
            // character is dropped instead.
            end = earlier > 0 ? start + earlier : end - 1;
        }
        add(start, end - start);
        start = end;
        // The blanks at a break belong to no row, so a continuation starts with its word.
        while (start < n && text.at(start) == QLatin1Char(' ')) {
            ++start;
        }
        room = std::max(1, width_ - indent_);
    }
}

void BattleLogModel::show(std::size_t shown, std::size_t lines) {
    // Handles growth as well as shrinking, and comes first because `shown` is limited by the new
    // line count.
    rewound(lines);
    shown = std::min(shown, lines_);
    if (shown == shown_) {
        return;
    }
    const std::size_t low = std::min(shown, shown_);
    const std::size_t high = std::max(shown, shown_);
    shown_ = shown;
    const int first = rowsOf(low).first;
    const Rows last = rowsOf(high - 1);
    if (last.count > 0 && first < rowCount()) {
        emit shownChanged(first, last.first + last.count - 1);
    }
}

void BattleLogModel::mark(std::size_t first, std::size_t end) {
    end = std::min(end, lines_);
    first = std::min(first, end);
    // Every empty range is kept as 0 to 0, so that two of them compare as equal below.
    if (first == end) {
        first = end = 0;
    }
    if (first == markFirst_ && end == markEnd_) {
        return;
    }
    // The rows that gain or lose the mark: those of the old lines and of the new.
    std::size_t low = lines_;
    std::size_t high = 0;
    for (const auto& [from, to] : {std::pair{markFirst_, markEnd_}, std::pair{first, end}}) {
        if (from < to) {
            low = std::min(low, from);
            high = std::max(high, to);
        }
    }
    markFirst_ = first;
    markEnd_ = end;
    if (low < high && high <= lines_) {
        const Rows last = rowsOf(high - 1);
        emit shownChanged(rowsOf(low).first, last.first + last.count - 1);
    }
}

void BattleLogModel::grew(std::size_t count) {
    if (count <= lines_) {
        return;
    }
    // Lines added are seen, unless a replay holds them back.
    const bool all = shown_ == lines_;
    std::vector<Row> added;
    for (std::size_t line = lines_; line < count; ++line) {
        wrap(line, added);
    }
    lines_ = count;
    if (all) {
        shown_ = count;
    }
    // Must come before rows_ changes, and its last row is inclusive.
    beginInsertRows({}, rowCount(), rowCount() + static_cast<int>(added.size()) - 1);
    rows_.insert(rows_.end(), added.begin(), added.end());
    endInsertRows();
}

void BattleLogModel::rewound(std::size_t count) {
    if (count >= lines_) {
        grew(count);
        return;
    }
    // The rows run in the lines' order.
    const auto first = std::partition_point(rows_.begin(), rows_.end(),
                                            [count](const Row& row) { return row.line < count; });
    const auto kept = static_cast<int>(first - rows_.begin());
    lines_ = count;
    shown_ = std::min(shown_, count);
    markEnd_ = std::min(markEnd_, count);
    markFirst_ = std::min(markFirst_, markEnd_);
    if (kept == rowCount()) {
        return;
    }
    beginRemoveRows({}, kept, rowCount() - 1);
    rows_.erase(first, rows_.end());
    endRemoveRows();
}

void BattleLogModel::setWrapping(const QFont& font, int width, int indent) {
    beginResetModel();
    font_ = font;
    width_ = width;
    indent_ = indent;
    // Widths measured in the old font would break rows in the wrong places, so they are forgotten
    // before any line is wrapped.
    charWidths_.fill(-1);
    rows_.clear();
    for (std::size_t line = 0; line < lines_; ++line) {
        wrap(line, rows_);
    }
    endResetModel();
}
