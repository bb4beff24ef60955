// SPDX-License-Identifier: GPL-3.0-or-later
// The Review's rows as a list model: each choice's words, in bold where another card stood
// clearly higher, and the step of the replay it goes to. Rows change in place as they are
// worked out.
#pragma once

#include <QAbstractListModel>
#include <vector>

#include "odds/review.h"

class ReviewModel : public QAbstractListModel {
    Q_OBJECT
  public:
    // The replay's step a row goes to.
    static constexpr int kStepRole = Qt::UserRole;

    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // The rows as the review stands: new ones added, changed ones told.
    void setRows(const std::vector<odds::ReviewRow>& rows);
    void clear();

  private:
    std::vector<odds::ReviewRow> rows_;
};
