// SPDX-License-Identifier: GPL-3.0-or-later
// The Review's rows as a model: rows worked out change in place, never added twice; a row that
// another card beat clearly is bold; each row knows its step.
#include <gtest/gtest.h>

#include <QFont>
#include <QSignalSpy>

#include "windows/main/review_model.h"

namespace {

// Feeds the model successive versions of the same two rows and checks which signals it sends and
// what each row then shows. This helper makes the rows: Probe is always the card played, at 50%,
// and clearlyHigher makes Bombard the best at 75%. Each setRows call passes the full list, and the
// model has to find what changed in it.
odds::ReviewRow row(std::size_t step, int round, bool known, bool clearlyHigher) {
    odds::ReviewRow made;
    made.step = step;
    made.round = round;
    made.played = odds::Card::kProbe;
    made.known = known;
    made.best = clearlyHigher ? odds::Card::kBombard : odds::Card::kProbe;
    made.playedChance = 0.5;
    made.bestChance = clearlyHigher ? 0.75 : 0.5;
    made.clearlyHigher = clearlyHigher;
    made.exact = true;
    return made;
}

TEST(ReviewModel, RowsWorkedOutChangeInPlaceWithTheirWordsBoldAndStep) {
    ReviewModel model;
    // The spies are connected before the first setRows, so they count from the empty model on.
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.setRows({row(1, 1, false, false), row(3, 2, false, false)});
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(inserted.count(), 1);
    // The row already carries a chance of 0.5, but while it is not known no figure may appear.
    EXPECT_EQ(model.index(0).data().toString(),
              QStringLiteral("Round 1: Probe: working it out..."));

    model.setRows({row(1, 1, true, false), row(3, 2, false, false)});
    EXPECT_EQ(inserted.count(), 1);
    // Only the first row differs from the list before, so one signal is expected, for row 0.
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).value<QModelIndex>().row(), 0);
    EXPECT_EQ(model.index(0).data().toString(), QStringLiteral("Round 1: Probe 50.0%, the best"));

    model.setRows({row(1, 1, true, false), row(3, 2, true, true)});
    EXPECT_EQ(model.index(1).data().toString(),
              QStringLiteral("Round 2: Probe 50.0%; Bombard was 75.0%"));
    EXPECT_TRUE(model.index(1).data(Qt::FontRole).value<QFont>().bold());
    // A plain row gives no font at all, not a font that isn't bold.
    EXPECT_FALSE(model.index(0).data(Qt::FontRole).isValid());
    // Step 3 differs from both the row's index, 1, and its round, 2, so neither can pass for it.
    EXPECT_EQ(model.index(1).data(ReviewModel::kStepRole).toULongLong(), 3u);

    model.clear();
    EXPECT_EQ(model.rowCount(), 0);
}

}  // namespace
