// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/main/review_tab.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QProgressBar>
#include <QVBoxLayout>
#include <random>

#include "windows/main/review_model.h"
#include "windows/main/review_text.h"

// Runs a review in the background and shows its rows, a progress bar and a line of words. review()
// clears the tab and starts the work; as rows are done, the worker queues calls to refresh() on
// the window's thread, which puts one snapshot into the model, the bar and the label so that the
// three agree. Clicks and keys on the list come out as stepChosen. A null review_ means no work is
// under way, and refresh() and done() both rest on that.
ReviewTab::ReviewTab(QWidget* parent)
    : QWidget(parent),
      model_(new ReviewModel(this)),
      lstReview(new QListView(this)),
      barReview(new QProgressBar(this)),
      lblReview(new QLabel(this)) {
    setObjectName(QStringLiteral("tabReview"));
    lstReview->setObjectName(QStringLiteral("lstReview"));
    lstReview->setAccessibleName(QStringLiteral("Each choice of the battle"));
    lstReview->setUniformItemSizes(true);
    lstReview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstReview->setModel(model_);
    barReview->setObjectName(QStringLiteral("barReview"));
    barReview->setAccessibleName(QStringLiteral("Choices worked out"));
    lblReview->setObjectName(QStringLiteral("lblReview"));
    lblReview->setWordWrap(true);
    QSizePolicy policy = lblReview->sizePolicy();
    // Ignored keeps the length of the text from setting the tab's width; the words wrap at
    // whatever width there is.
    policy.setHorizontalPolicy(QSizePolicy::Ignored);
    lblReview->setSizePolicy(policy);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lstReview, 1);
    layout->addWidget(barReview);
    layout->addWidget(lblReview);
    connect(lstReview, &QListView::clicked, this, [this](const QModelIndex& index) {
        emit stepChosen(index.data(ReviewModel::kStepRole).value<qulonglong>());
    });
    lstReview->installEventFilter(this);
    // Comes last, since it writes to the model, bar and label set up above.
    clear();
}

ReviewTab::~ReviewTab() = default;

bool ReviewTab::eventFilter(QObject* watched, QEvent* event) {
    // Return, Enter or Space on a choice does what a click on it does.
    if (watched == lstReview && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const QModelIndex row = lstReview->currentIndex();
        // Without a current row the key goes on to the list as usual; with one, returning true
        // keeps the list from handling it as well.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) &&
            row.isValid()) {
            emit stepChosen(row.data(ReviewModel::kStepRole).value<qulonglong>());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ReviewTab::clear() {
    reaper_.retire(std::move(review_));  // its work stops, and ends away from the window
    battle_.reset();
    model_->clear();
    barReview->setRange(0, 1);
    barReview->setValue(0);
    lblReview->setText(review_text::empty());
}

void ReviewTab::review(std::vector<odds::ReviewPoint> points, std::uint64_t battle) {
    clear();
    battle_ = battle;
    barReview->setRange(0, std::max<int>(1, static_cast<int>(points.size())));
    if (points.empty()) {
        lblReview->setText(review_text::nothingToReview());
        return;
    }
    // The worker says when a row is done; the rows are read here, on the window's thread. A
    // word from a review already dropped finds nothing to say it to.
    const QPointer<ReviewTab> tab(this);
    // Simulated on two threads, searched on the Odds' own budget, so that both give up at the
    // same choices; the window is never held.
    review_ = std::make_unique<odds::Review>(std::move(points), 2, std::random_device{}(),
                                             odds::oddsSearch(), [tab] {
                                                 QMetaObject::invokeMethod(
                                                     tab,
                                                     [tab] {
                                                         if (tab) {
                                                             tab->refresh();
                                                         }
                                                     },
                                                     Qt::QueuedConnection);
                                             });
    refresh();
}

void ReviewTab::refresh() {
    // A call queued by a dropped review can still arrive after clear(): it ends here, or, if
    // another review has begun, just shows how that one stands.
    if (!review_) {
        return;
    }
    const odds::Review::Progress progress = review_->snapshot();
    model_->setRows(progress.rows);
    barReview->setValue(static_cast<int>(progress.done));
    lblReview->setText(review_text::status(progress));
}
