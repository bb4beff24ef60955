// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/main/review_model.h"

#include <QFont>

#include "windows/main/review_text.h"

// Holds the review's rows for a list view and turns each into text, a font, a tooltip or a step
// number when the view asks. setRows takes the whole list each time, matches it to the held rows
// by position and signals just what differs; clear is what empties the list. The list is flat, so
// a valid parent has no rows under it.
int ReviewModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant ReviewModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() < 0 || index.row() >= rowCount()) {
        return {};
    }
    const odds::ReviewRow& row = rows_[static_cast<std::size_t>(index.row())];
    switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            return review_text::row(row);
        case Qt::FontRole:
            if (row.clearlyHigher) {
                QFont bold;
                bold.setBold(true);
                return bold;
            }
            return {};
        case Qt::ToolTipRole:
            return review_text::toolTip(row, odds::Review::kSearch.seconds);
        case kStepRole:
            return QVariant::fromValue<qulonglong>(row.step);
        default:
            return {};
    }
}

void ReviewModel::setRows(const std::vector<odds::ReviewRow>& rows) {
    // Held rows past the end of a shorter list stay as they are, so clear comes first when another
    // review starts.
    const std::size_t kept = std::min(rows.size(), rows_.size());
    for (std::size_t i = 0; i < kept; ++i) {
        if (rows_[i] != rows[i]) {
            rows_[i] = rows[i];
            const QModelIndex changed = index(static_cast<int>(i));
            emit dataChanged(changed, changed);
        }
    }
    if (rows.size() > rows_.size()) {
        // Both ends are inclusive: with 3 rows held and 5 given, rows 3 to 4 are announced.
        beginInsertRows({}, static_cast<int>(rows_.size()), static_cast<int>(rows.size()) - 1);
        rows_.insert(rows_.end(), rows.begin() + static_cast<long>(rows_.size()), rows.end());
        endInsertRows();
    }
}

void ReviewModel::clear() {
    if (rows_.empty()) {
        return;
    }
    beginResetModel();
    rows_.clear();
    endResetModel();
}
