// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/main/review_text.h"

#include <QLocale>
#include <algorithm>

namespace review_text {

namespace {

// The bytes are read as UTF-8 with their length given, so the text needs no terminating null.
QString cardText(odds::Card card) {
    return QString::fromUtf8(card.Text().data(), static_cast<qsizetype>(card.Text().size()));
}

// `share` is a fraction of one, not a percentage: 0.641 gives "64.1%". The sign after the marker
// is plain text, as no digit follows it.
QString percent(double share) {
    return QStringLiteral("%1%").arg(share * 100, 0, 'f', 1);
}

// A figure as the row shows it: to a tenth of a point when exact; to the point, and said to be
// about, when simulated with the later cards by the fixed rule.
QString figure(double share, bool exact) {
    // Two simulated chances can read alike: 0.644 and 0.636 both give "about 64%", so the words of
    // the row, not its figures, must tell them apart.
    return exact ? percent(share) : QStringLiteral("about %1%").arg(share * 100, 0, 'f', 0);
}

// A figure with what it rests on, for the tooltip.
QString inDetail(odds::Card card, double share, double low, double high, bool exact) {
    // An exact figure has no interval, so `low` and `high` go unread here; 0.64123 gives "64.12%".
    if (exact) {
        return QStringLiteral("%1 %2").arg(cardText(card)).arg(share * 100, 0, 'f', 2) +
               QLatin1Char('%');
    }
    // Only the upper bound carries the sign, as it serves both: 0.631 and 0.651 give "63.1–65.1%".
    return QStringLiteral("%1 %2 (95% interval %3\u2013%4)")
        .arg(cardText(card), percent(share), QString::number(low * 100, 'f', 1), percent(high));
}

}  // namespace

// The cases are tried in order: not yet worked out, clearly higher, the played card itself the
// best, and last a best card that is higher by too little.
QString row(const odds::ReviewRow& row) {
    const QString played = QStringLiteral("Round %1: %2").arg(row.round).arg(cardText(row.played));
    // Returns before any chance is read. The mark for a choice played on is shown already, the one
    // for the rule only once the row is known.
    if (!row.known) {
        return played + (row.playedOn ? QStringLiteral(" (played on)") : QString()) +
               QStringLiteral(": working it out...");
    }
    // The rule the figures follow where it is not the best later play's, as the Odds name it.
    const QString playedOn =
        QString(row.rule == odds::ReviewRow::Rule::kLookAhead ? QStringLiteral(" (look-ahead)")
                                                              : QString()) +
        (row.playedOn ? QStringLiteral(" (played on)") : QString());
    // One flag governs both figures, so a row never sets an exact chance beside a simulated one.
    const QString mine = figure(row.playedChance, row.exact);
    const QString best = figure(row.bestChance, row.exact);
    // The row's own flag decides, not a comparison of the rounded figures.
    if (row.clearlyHigher) {
        return QStringLiteral("%1 %2; %3 was %4%5")
            .arg(played, mine, cardText(row.best), best, playedOn);
    }
    // One card, so one figure: `best` would only repeat `mine`.
    if (row.best == row.played) {
        // As the Odds there mark it: the best alone, or level with another.
        return QStringLiteral("%1 %2, %3%4")
            .arg(played, mine,
                 row.level ? QStringLiteral("level with the best") : QStringLiteral("the best"),
                 playedOn);
    }
    // Higher, but not by enough to count: by less than a point, or within what the simulation
    // can tell apart.
    return QStringLiteral("%1 %2; %3 %4, %5%6")
        .arg(played, mine, cardText(row.best), best,
             row.exact ? QStringLiteral("less than a point higher")
                       : QStringLiteral("no better within the simulation's margin"),
             playedOn);
}

QString toolTip(const odds::ReviewRow& row, double seconds) {
    // An empty text makes Qt show no tooltip.
    if (!row.known) {
        return {};
    }
    QString figures =
        inDetail(row.played, row.playedChance, row.playedLow, row.playedHigh, row.exact);
    // The second figure is added only for a different card; otherwise the tooltip would give the
    // same one twice.
    if (row.best != row.played) {
        figures += QStringLiteral("; ") +
                   inDetail(row.best, row.bestChance, row.bestLow, row.bestHigh, row.exact);
    }
    // The rule is tested before exactness, so a look-ahead row never gets the wording for the best
    // later play. The seconds follow the user's locale, to three significant digits: 2.5 may read
    // "2,5", while the percentages keep the point.
    QString how =
        row.rule == odds::ReviewRow::Rule::kLookAhead
            ? QStringLiteral(
                  "Exact for the look-ahead rule, as the Odds there: the best later play could "
                  "not be worked out within %1 s, so at the next choice the card that would do "
                  "best were every card after it the one the defender is least likely to "
                  "answer, and that card each time after; the best play may do a little "
                  "better.")
                  .arg(QLocale().toString(seconds, 'g', 3))
        : row.exact
            ? QStringLiteral(
                  "Exact: every roll of the dice and every hand the defender may have "
                  "held counted, with the best later cards from what the attacker "
                  "would have seen by then.")
            : QStringLiteral(
                  "Simulated: the best later play could not be worked out within %1 s, so the "
                  "later cards follow the fixed rule (the card the defender can hold fewest "
                  "copies of), which may put the chances a point or more below the best play's.")
                  .arg(QLocale().toString(seconds, 'g', 3));
    if (row.playedOn) {
        how += QStringLiteral(" Played on here from an earlier step, with new dice.");
    }
    return figures + QStringLiteral(". ") + how;
}

QString status(const odds::Review::Progress& progress) {
    // The rows' flags are summed up only after this return, since a row still to come could change
    // what holds for them all.
    if (!progress.finished()) {
        return QStringLiteral("%1 of %2 choices worked out...")
            .arg(progress.done)
            .arg(progress.rows.size());
    }
    // Takes a pointer to a member, so that one search serves any yes-or-no field of the rows.
    const auto any = [&progress](bool odds::ReviewRow::*flag, bool value) {
        return std::any_of(progress.rows.begin(), progress.rows.end(),
                           [&](const odds::ReviewRow& row) { return row.*flag == value; });
    };
    QString words = QStringLiteral(
        "Each row gives the attacker's chance of winning the battle with the card it played, and "
        "with the best card there, from what it knew then.");
    // One simulated row is enough for the longer wording. The word it quotes is the one `figure`
    // writes, so the two must change together.
    words += any(&odds::ReviewRow::exact, false)
                 ? QStringLiteral(
                       " A figure marked \"about\" is simulated: within a point either way, 19 "
                       "times in 20, of what a fixed rule for the later cards gives; the others "
                       "are exact.")
                 : QStringLiteral(" Every figure is exact.");
    // The rule is an enumeration, not a bool, so `any` cannot look for it.
    if (std::any_of(progress.rows.begin(), progress.rows.end(), [](const odds::ReviewRow& row) {
            return row.rule == odds::ReviewRow::Rule::kLookAhead;
        })) {
        words += QStringLiteral(
            " \"Look-ahead\": exact for the look-ahead rule, where the best later play was "
            "beyond the search, as the Odds there.");
    }
    words += QStringLiteral(
        " Rounds the defender led are not listed: there the attacker's answer is not its choice. "
        "In bold, where another card was clearly better.");
    // Explains the mark that `row` adds, and only when some row bears it. Each sentence added
    // brings its own leading space.
    if (any(&odds::ReviewRow::playedOn, true)) {
        words += QStringLiteral(" \"Played on\": played here after the battle was replayed.");
    }
    return words + QStringLiteral(" A click on a row goes to it; hover over it for the details.");
}

// `ReviewTab::review` shows this for an empty list of choices and starts no review, so `status` is
// not asked then.
QString nothingToReview() {
    return QStringLiteral(
        "No card was played before the battle was decided: there is nothing to review.");
}

// `ReviewTab::clear` sets this, also at the start of each new review, where other words replace it
// at once.
QString empty() {
    return QStringLiteral("Review Battle, in the Play menu, reviews the battle on the board.");
}

}  // namespace review_text
