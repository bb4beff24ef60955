// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/main/review_text.h"

namespace review_text {

namespace {

QString cardText(odds::Card card) {
    return QString::fromUtf8(card.Text().data(), static_cast<qsizetype>(card.Text().size()));
}

QString percent(double share) {
    return QStringLiteral("%1%").arg(share * 100, 0, 'f', 1);
}

}  // namespace

QString row(const odds::ReviewRow& row) {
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

QString status(std::size_t done, std::size_t rows) {
    if (done < rows) {
        return QStringLiteral("%1 of %2 choices worked out...").arg(done).arg(rows);
    }
    return QStringLiteral(
        "Each choice with the attacker's chance, from what it knew then, within a point. In "
        "bold, where another card stood clearly higher. A click on a choice goes to it.");
}

QString nothingToReview() {
    return QStringLiteral(
        "No card was played before the battle was decided: there is nothing to review.");
}

QString empty() {
    return QStringLiteral("Review Battle, in the Play menu, reviews the battle on the board.");
}

}  // namespace review_text
