// SPDX-License-Identifier: GPL-3.0-or-later
// The Review tab of the side panel: each choice of the battle with the attacker's chance with
// the card played and with the best card there, from what it knew then, worked out in the
// background; the choices where another card stood clearly higher in bold. A click on a choice
// asks to go to its step.
#pragma once

#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>

#include "odds/reaper.h"
#include "odds/review.h"

class QLabel;
class QListView;
class QProgressBar;
class ReviewModel;

class ReviewTab : public QWidget {
    Q_OBJECT
  public:
    explicit ReviewTab(QWidget* parent = nullptr);
    ~ReviewTab() override;

    // Reviews these choices of the battle `battle` names afresh, stopping any review before.
    void review(std::vector<odds::ReviewPoint> points, std::uint64_t battle);
    // Empties the tab: its battle is no longer on the board.
    void clear();
    // The battle its rows are of, as the session's serial named it; none when empty.
    std::optional<std::uint64_t> battle() const { return battle_; }
    bool done() const { return !review_ || review_->snapshot().finished(); }
    ReviewModel* model() const { return model_; }

  signals:
    void stepChosen(std::size_t step);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Shows the review as it stands; the worker asks for it after each row.
    void refresh();

    // Ends a review given up, so that a new battle never waits for its search; declared before
    // the review, it outlives it.
    odds::Reaper reaper_;
    std::unique_ptr<odds::Review> review_;
    std::optional<std::uint64_t> battle_;
    ReviewModel* model_;
    QListView* lstReview;
    QProgressBar* barReview;
    QLabel* lblReview;
};
