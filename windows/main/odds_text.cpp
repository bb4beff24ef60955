// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/main/odds_text.h"

#include <QLocale>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace odds_text {

namespace {

// Turns what the odds have found into the words and figures on screen, with no state kept between
// calls. heading(), widest() and cell() all take a column number from the same enum, so they must
// agree on its order. status() words one Progress snapshot, choosing first between exact and
// sampled figures and then by how far the search for later play has got. assumes() and
// assumesInDetail() say the same thing at two lengths, so their cases must change together.
QString percent(double share) {
    return QStringLiteral("%1%").arg(share * 100, 0, 'f', 1);
}

// Points with two decimals, rounded up: a figure "within" it never claims more than it has.
QString pointsUpTo(double share) {
    // Works in hundredths of a point: a share of 0.00732 is 73.2 of them, raised to 74 and shown
    // as 0.74. The tiny amount taken off first keeps a share of 0.0073, which floating point may
    // hold a hair above 73, from being raised to 74.
    return QString::number(std::ceil(share * 10000 - 1e-9) / 100, 'f', 2);
}

}  // namespace

// Only the interval column depends on `exact`, since its cells then hold a word instead of a
// range. An unknown column gets an empty heading.
QString heading(int column, bool exact) {
    switch (column) {
        case kCard:
            return QStringLiteral("Card");
        case kChance:
            return QStringLiteral("Attacker\nwins");
        case kInterval:
            return exact ? QStringLiteral("Figures\nare") : QStringLiteral("95%\ninterval");
        case kAttackerLoses:
            return QStringLiteral("Attacker\nloses");
        case kDefenderLoses:
            return QStringLiteral("Defender\nloses");
        default:
            return {};
    }
}

QString widest(int column) {
    // The entries stand in the order of the Column enum and are picked by its value, so a column
    // added or moved there must be added or moved here too.
    const QString texts[kColumns] = {
        QStringLiteral("Frontal Assault  (level)"),
        QStringLiteral("100.0%"),
        QStringLiteral("100.0\u2013100.0%"),
        QStringLiteral("0.00"),
        QStringLiteral("0.00"),
    };
    // The range is tested before indexing, so a column outside the table gives an empty string
    // rather than a read past the array.
    return column >= 0 && column < kColumns ? texts[column] : QString();
}

QString cell(const odds::Row& row, odds::Progress::Mark mark, int column) {
    // Until the row has figures, its number cells stay blank instead of showing zeros; the card's
    // name and its mark appear all the same.
    const bool shown = row.known();
    switch (column) {
        case kCard:
            // The length is passed explicitly, so the conversion does not depend on a terminating
            // null.
            return QString::fromUtf8(row.card.Text().data(),
                                     static_cast<qsizetype>(row.card.Text().size())) +
                   (mark == odds::Progress::Mark::kBest    ? QStringLiteral("  (best)")
                    : mark == odds::Progress::Mark::kLevel ? QStringLiteral("  (level)")
                                                           : QString());
        case kChance:
            return shown ? percent(row.chance()) : QString();
        case kInterval:
            // Blank is tested first, then exact, then the range. Bounds of 0.412 and 0.437 give
            // 41.2–43.7%: only the upper one goes through percent(), so the sign appears once, as
            // in widest().
            return !shown      ? QString()
                   : row.exact ? QStringLiteral("exact")
                               : QStringLiteral("%1\u2013%2")
                                     .arg(row.low() * 100, 0, 'f', 1)
                                     .arg(percent(row.high()));
        case kAttackerLoses:
            return shown ? QString::number(row.attackerLoss(), 'f', 2) : QString();
        case kDefenderLoses:
            return shown ? QString::number(row.defenderLoss(), 'f', 2) : QString();
        default:
            return {};
    }
}

QString status(const odds::Progress& progress) {
    const std::vector<odds::Progress::Mark> marks = progress.marks();
    const bool level =
        std::find(marks.begin(), marks.end(), odds::Progress::Mark::kLevel) != marks.end();
    // Begins with a space because it is set right after a full stop; when no row is level it is
    // empty and leaves no gap.
    const QString equal = level ? QStringLiteral(" The rows marked level are equal.") : QString();
    // The exact cases run from the most specific to the general one: the two that name a search
    // state return first, and any other exact result falls to the plain wording after them.
    if (progress.exact && progress.search == odds::Progress::Search::kExact) {
        return QStringLiteral(
                   "The figures are exact, for the best later play from what you will have seen: "
                   "every roll of the dice and every hand the defender may hold counted.%1 "
                   "Losses are in combat units, averaged over the pursuit die.")
            .arg(equal);
    }
    // Here the figures are exact for the rule, not for the best play, so the text has to name the
    // rule and the budget that ran out. The budget has three significant digits: 12.34 reads as
    // 12.3.
    if (progress.exact && progress.search == odds::Progress::Search::kLookAhead) {
        return QStringLiteral(
                   "The best later play could not be worked out within %1 s. The figures are "
                   "exact for the look-ahead rule instead: every roll of the dice and every hand "
                   "the defender may hold counted; the best play may do a little better.%2 "
                   "Losses are in combat units, averaged over the pursuit die.")
            .arg(QLocale().toString(progress.budget, 'g', 3), equal);
    }
    if (progress.exact) {
        return QStringLiteral(
                   "The figures are exact: every roll of the dice counted, for the best later "
                   "play.%1 Losses are in combat units, averaged over the pursuit die.")
            .arg(equal);
    }
    // -1 means no row seen yet. Rows of 120000 and 80000 battles leave 80000, the number that
    // holds for every row.
    long fewest = -1;
    for (const odds::Row& row : progress.rows) {
        fewest = fewest < 0 ? row.battles : std::min(fewest, row.battles);
    }
    const QString finest = QString::number(odds::OddsJob::kFinest * 100, 'f', 2);
    QString reached = QStringLiteral(" so far");
    // Finished is tested before precise, so that a finished job no longer says it is refining.
    if (progress.finished) {
        reached = QStringLiteral(", every interval within %1 points")
                      .arg(QString::number(progress.precision() * 100, 'f', 2));
    } else if (progress.precise) {
        // pointsUpTo() rounds up here because the sentence promises that every interval lies
        // within the figure.
        reached = QStringLiteral(", every interval within %1 points so far, refining to %2")
                      .arg(pointsUpTo(progress.precision()), finest);
    }
    // Stays empty for a search state that none of the branches below names, and the status then
    // ends after the sentence on losses.
    QString search;
    if (progress.search == odds::Progress::Search::kRunning) {
        search = QStringLiteral(" Working out the best later play from what you will have seen.");
    } else if (progress.search == odds::Progress::Search::kLookingAhead) {
        // The first search has run out of budget and the second is under way, so both facts are
        // told in one sentence.
        search = QStringLiteral(
                     " The best later play could not be worked out within %1 s: working out the "
                     "look-ahead rule's figures.")
                     .arg(QLocale().toString(progress.budget, 'g', 3));
    } else if (progress.search == odds::Progress::Search::kBeyondBudget && progress.lookedAhead) {
        // Must come before the plain kBeyondBudget branch, which would match as well and leave out
        // that the look-ahead rule was tried too.
        search = QStringLiteral(
                     " Neither the best later play nor the look-ahead rule could be worked out "
                     "within %1 s each: later cards follow the fixed rule.")
                     .arg(QLocale().toString(progress.budget, 'g', 3));
    } else if (progress.search == odds::Progress::Search::kBeyondBudget) {
        search = QStringLiteral(
                     " The best later play could not be worked out within %1 s: later cards "
                     "follow the fixed rule.")
                     .arg(QLocale().toString(progress.budget, 'g', 3));
    }
    // All four texts go in through one arg() call, which fills the places in a single pass, so
    // nothing inserted is searched for place markers again. With no rows, fewest is still -1 and
    // is shown as 0.
    return QStringLiteral(
               "Each row rests on at least %1 battles%2.%3 Losses are in combat units, "
               "averaged over the pursuit die.%4")
        .arg(QLocale().toString(static_cast<qlonglong>(std::max(0L, fewest))), reached,
             level ? QStringLiteral(" The rows marked level cannot be told apart at this "
                                    "precision.")
                   : QString(),
             search);
}

QString assumes(bool defenderInView, LaterCards later, bool seenBefore) {
    // Shared by every case below. It ends in the middle of a sentence, after "and", so whatever
    // follows must complete it.
    const QString chance = QStringLiteral(
        "the attacker's chance of winning the battle if it plays this card now and ");
    // With the hand in view `later` is not looked at. `seenBefore` is read only here, so it has no
    // effect unless `defenderInView` is true as well.
    if (defenderInView) {
        return (seenBefore ? QStringLiteral("You have seen the defender's hand: the figures are "
                                            "for the hand as seen. Each is ")
                           : QStringLiteral("The defender's hand is in view. Each figure is ")) +
               chance + QStringLiteral("the best cards later.");
    }
    const QString hidden = QStringLiteral(
        "The defender's hand is hidden: every hand it may hold counts, as often as it would be "
        "dealt. Each figure is ");
    if (later == LaterCards::kBest) {
        return hidden + chance +
               QStringLiteral("the best cards later, from what it will have seen.");
    }
    if (later == LaterCards::kLookAhead) {
        return hidden + chance +
               QStringLiteral(
                   "at the next choice the card that would do best were every card after it the "
                   "one the defender is least likely to answer, and that card each time after, "
                   "from what it will have seen.");
    }
    // What remains is the fixed rule, which is also the default argument.
    return hidden + chance +
           QStringLiteral("later the card the defender can hold fewest copies of.");
}

QString assumesInDetail(bool defenderInView, LaterCards later, bool seenBefore) {
    // Tested before the plain in-view case, which would otherwise catch it and say that the hand
    // is in view now.
    if (defenderInView && seenBefore) {
        return QStringLiteral(
            "You have seen the defender's hand: the figures are for the hand as seen. Later "
            "cards: at every choice the attacker plays the card with the best chance.");
    }
    if (defenderInView) {
        return QStringLiteral(
            "Uses the defender's hand, which is in view. Later cards: at every choice the "
            "attacker plays the card with the best chance.");
    }
    if (later == LaterCards::kBest) {
        return QStringLiteral(
            "The defender's hand is unknown: every hand the deck less the attacker's hand "
            "allows counts as often as it is dealt, if it plays the battle so far as it went. "
            "Later cards: at every choice the attacker plays the card with the best chance from "
            "what it will have seen by then.");
    }
    // The rule has two stages, and the text keeps them apart: a choice by best chance at the next
    // card, then the least answered card each time after it.
    if (later == LaterCards::kLookAhead) {
        return QStringLiteral(
            "The defender's hand is unknown: every hand the deck less the attacker's hand "
            "allows counts as often as it is dealt, if it plays the battle so far as it went. "
            "Later cards, the look-ahead rule: at the next choice the attacker plays the card "
            "with the best chance from what it will have seen by then, were every card after it "
            "the least answered one; after that, the least answered card each time: the card "
            "the defender answers in the fewest deals of the hands it may still hold.");
    }
    return QStringLiteral(
        "The defender's hand is unknown: the battles start from every hand the deck less the "
        "attacker's hand allows, as often as it is dealt, that plays the battle so far as it "
        "went. Later cards: the attacker plays the card the defender can hold fewest copies "
        "of.");
}

}  // namespace odds_text
