// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/main/review_tab.h"

#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QVBoxLayout>
#include <random>

namespace {

QString cardText(odds::Card card) {
    return QString::fromUtf8(card.Text().data(), static_cast<qsizetype>(card.Text().size()));
}

QString percent(double share) {
    return QStringLiteral("%1%").arg(share * 100, 0, 'f', 1);
}

}  // namespace

ReviewTab::ReviewTab(QWidget* parent)
    : QWidget(parent),
      lstReview(new QListWidget(this)),
      barReview(new QProgressBar(this)),
      lblReview(new QLabel(this)) {
    setObjectName(QStringLiteral("tabReview"));
    lstReview->setObjectName(QStringLiteral("lstReview"));
    lstReview->setAccessibleName(QStringLiteral("Each choice of the battle"));
    lstReview->setUniformItemSizes(true);
    barReview->setObjectName(QStringLiteral("barReview"));
    barReview->setAccessibleName(QStringLiteral("Choices worked out"));
    lblReview->setObjectName(QStringLiteral("lblReview"));
    lblReview->setWordWrap(true);
    QSizePolicy policy = lblReview->sizePolicy();
    policy.setHorizontalPolicy(QSizePolicy::Ignored);
    lblReview->setSizePolicy(policy);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lstReview, 1);
    layout->addWidget(barReview);
    layout->addWidget(lblReview);
    connect(lstReview, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        emit stepChosen(item->data(Qt::UserRole).value<qulonglong>());
    });
    poll_.setInterval(100);
    connect(&poll_, &QTimer::timeout, this, &ReviewTab::poll);
}

ReviewTab::~ReviewTab() = default;

QString ReviewTab::text(const odds::ReviewRow& row) {
    const QString played = QStringLiteral("Round %1: %2").arg(row.round).arg(cardText(row.played));
    if (!row.known) {
        return played + QStringLiteral(": working it out...");
    }
    if (row.clearlyHigher) {
        return QStringLiteral("%1 %2; %3 was %4")
            .arg(played, percent(row.playedChance), cardText(row.best), percent(row.bestChance));
    }
    if (row.best == row.played) {
        return QStringLiteral("%1 %2, the best").arg(played, percent(row.playedChance));
    }
    return QStringLiteral("%1 %2; %3 %4, not clearly higher")
        .arg(played, percent(row.playedChance), cardText(row.best), percent(row.bestChance));
}

void ReviewTab::clear() {
    poll_.stop();
    review_.reset();
    battle_.reset();
    lstReview->clear();
    barReview->setRange(0, 1);
    barReview->setValue(0);
    lblReview->setText(
        QStringLiteral("Review Battle, in the Play menu, reviews the battle on the "
                       "board."));
}

void ReviewTab::review(std::vector<odds::ReviewPoint> points, std::uint64_t battle) {
    clear();
    battle_ = battle;
    barReview->setRange(0, std::max<int>(1, static_cast<int>(points.size())));
    barReview->setValue(0);
    if (points.empty()) {
        lblReview->setText(
            QStringLiteral("No card was played before the battle was decided: "
                           "there is nothing to review."));
        return;
    }
    // On two threads, as the budget has it; the window is never held.
    review_ = std::make_unique<odds::Review>(std::move(points), 2, std::random_device{}());
    poll();
    poll_.start();
}

void ReviewTab::poll() {
    if (!review_) {
        return;
    }
    const odds::Review::Progress progress = review_->snapshot();
    for (std::size_t i = 0; i < progress.rows.size(); ++i) {
        const odds::ReviewRow& row = progress.rows[i];
        if (static_cast<int>(i) >= lstReview->count()) {
            auto* item = new QListWidgetItem(lstReview);
            item->setData(Qt::UserRole, QVariant::fromValue<qulonglong>(row.step));
        }
        QListWidgetItem* item = lstReview->item(static_cast<int>(i));
        item->setText(text(row));
        QFont font = item->font();
        font.setBold(row.clearlyHigher);
        item->setFont(font);
    }
    barReview->setValue(static_cast<int>(progress.done));
    if (progress.finished()) {
        poll_.stop();
        lblReview->setText(QStringLiteral(
            "Each choice with the attacker's chance, from what it knew then, within a point. In "
            "bold, where another card stood clearly higher. A click on a choice goes to it."));
    } else {
        lblReview->setText(QStringLiteral("%1 of %2 choices worked out...")
                               .arg(progress.done)
                               .arg(progress.rows.size()));
    }
}
