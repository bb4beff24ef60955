// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/main/odds_model.h"

#include <QFont>

#include "windows/main/odds_text.h"

// Keeps the latest report as rows, marks and an exact flag, and serves them to a view as text
// worded by odds_text. A new report first brings the row count into line, then replaces the
// contents and announces the changed cells, so the model is never reset. Clearing takes the same
// path with an empty report. Both vectors must keep the same length, because data() indexes them
// with one row number.
void OddsModel::show(const odds::Progress& progress) {
    const int before = static_cast<int>(rows_.size());
    const int after = static_cast<int>(progress.rows.size());
    if (after < before) {
        // The range is inclusive: going from 5 rows to 3 removes rows 3 to 4.
        beginRemoveRows({}, after, before - 1);
        rows_.resize(static_cast<std::size_t>(after));
        marks_.resize(static_cast<std::size_t>(after));
        endRemoveRows();
    } else if (after > before) {
        // Views may read the new rows as soon as endInsertRows() signals, so both vectors are
        // resized before it; the real figures follow below.
        beginInsertRows({}, before, after - 1);
        rows_.resize(static_cast<std::size_t>(after));
        marks_.resize(static_cast<std::size_t>(after));
        endInsertRows();
    }
    const bool wasExact = exact_;
    rows_ = progress.rows;
    marks_ = progress.marks();
    exact_ = progress.exact;
    // With no rows, the last index would be row -1, which is invalid.
    if (after > 0) {
        emit dataChanged(index(0, 0), index(after - 1, odds_text::kColumns - 1));
    }
    if (wasExact != exact_) {
        emit headerDataChanged(Qt::Horizontal, odds_text::kInterval, odds_text::kInterval);
    }
}

void OddsModel::clear() {
    show(odds::Progress());
}

int OddsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int OddsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : odds_text::kColumns;
}

QVariant OddsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= static_cast<int>(rows_.size())) {
        return {};
    }
    const auto r = static_cast<std::size_t>(index.row());
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
        return odds_text::cell(rows_[r], marks_[r], index.column());
    }
    if (role == Qt::FontRole && marks_[r] != odds::Progress::Mark::kNone) {
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    return {};
}

QVariant OddsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        return odds_text::heading(section, exact_);
    }
    return {};
}
