// SPDX-License-Identifier: GPL-3.0-or-later
// The Odds tab's words: the status line reads its numbers as the user's locale groups them,
// and a figure still refining never claims the precision it is refining to.
#include <gtest/gtest.h>

#include <QLocale>

#include "windows/main/odds_text.h"

namespace {

// Progress records are filled by hand, with no window and no computation behind them, and the text
// made from them is compared word for word. rowOf supplies the counts of battles and wins, and
// each test then sets the flags that choose the wording. Numbers are grouped by the default
// locale, so the fixture fixes that before each test. The cases stand in tables, where a new
// wording needs only a new entry.
odds::Row rowOf(long battles, long wins) {
    odds::Row row{odds::Card::kProbe};
    row.battles = battles;
    row.wins = wins;
    return row;
}

class OddsText : public ::testing::Test {
  protected:
    // The expected texts group thousands with commas, as in 153,000. Under a German locale, for
    // example, the same number would read 153.000 and the comparison would fail.
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    // The default locale belongs to the whole process, so it is set back to the system's for
    // whatever runs next, even after a failed test.
    void TearDown() override { QLocale::setDefault(QLocale::system()); }
};

TEST_F(OddsText, TheStatusGroupsItsNumbersAndNeverClaimsWhatItIsRefiningTo) {
    const std::string tail = " Losses are in combat units, averaged over the pursuit die.";
    // The first entry has too few battles to speak of precision, so only their number is told. The
    // second has its interval rounded up to 0.26, because 0.25 would claim the goal before it is
    // reached. The third has got there: 1.96 times 0.5 divided by the root of 160,000 is about
    // 0.245 points.
    const struct {
        long battles, wins;
        bool precise, finished;
        std::string status;
    } cases[] = {
        {400, 200, false, false, "Each row rests on at least 400 battles so far." + tail},
        // A half-width of 0.2506 points: within 0.26 so far, not yet 0.25.
        {153'000, 76'500, true, false,
         "Each row rests on at least 153,000 battles, every interval within 0.26 points so far, "
         "refining to 0.25." +
             tail},
        {160'000, 80'000, true, true,
         "Each row rests on at least 160,000 battles, every interval within 0.24 points." + tail},
    };
    for (const auto& c : cases) {
        // With half the wins, the second row stands at 25 per cent against 50. A chance of one
        // half has the widest interval for a given number of battles, so the first row decides the
        // width that the status may state.
        odds::Progress progress;
        // Two rows far apart: one best, none level.
        progress.rows = {rowOf(c.battles, c.wins), rowOf(c.battles, c.wins / 2)};
        // precise and finished are separate: the second case is precise but still refining, and
        // only finished drops the words so far.
        progress.precise = c.precise;
        progress.finished = c.finished;
        EXPECT_EQ(odds_text::status(progress).toStdString(), c.status) << c.battles;
    }
}

// With the hand hidden the status says where the search for the best later play stands, and
// once it has ended, that the figures are exact for that play.
TEST_F(OddsText, TheStatusSaysWhereTheSearchForTheBestLaterPlayStands) {
    using Search = odds::Progress::Search;
    const std::string tail = " Losses are in combat units, averaged over the pursuit die.";
    // While the figures are simulated, the search has no part in this sentence. Its note is added
    // at the end, after the losses.
    const std::string simulated = "Each row rests on at least 400 battles so far." + tail;
    const struct {
        Search search;
        // The budget is in seconds and is written without needless zeros: 2 gives 2 s and 1.5
        // gives 1.5 s. Where there was no search it stays 0 and is not mentioned.
        double budget;
        bool exact;
        std::string status;
        // This tells apart two cases that share kBeyondBudget. When false, only the search for the
        // best play ran out of time; when true, the look-ahead rule did as well, and the text says
        // neither could be worked out. The default lets the other entries leave it out.
        bool lookedAhead = false;
    } cases[] = {
        {Search::kNone, 0, false, simulated},
        {Search::kRunning, 2, false,
         simulated + " Working out the best later play from what you will have seen."},
        {Search::kBeyondBudget, 2, false,
         simulated +
             " The best later play could not be worked out within 2 s: later cards follow the "
             "fixed rule."},
        {Search::kBeyondBudget, 1.5, false,
         simulated +
             " The best later play could not be worked out within 1.5 s: later cards follow "
             "the fixed rule."},
        {Search::kLookingAhead, 2, false,
         simulated + " The best later play could not be worked out within 2 s: working out the "
                     "look-ahead rule's figures.",
         true},
        {Search::kBeyondBudget, 2, false,
         simulated +
             " Neither the best later play nor the look-ahead rule could be worked out within 2 "
             "s each: later cards follow the fixed rule.",
         true},
        {Search::kLookAhead, 2, true,
         "The best later play could not be worked out within 2 s. The figures are exact for the "
         "look-ahead rule instead: every roll of the dice and every hand the defender may hold "
         "counted; the best play may do a little better." +
             tail,
         true},
        {Search::kExact, 2, true,
         "The figures are exact, for the best later play from what you will have seen: every "
         "roll of the dice and every hand the defender may hold counted." +
             tail},
        {Search::kNone, 0, true,
         "The figures are exact: every roll of the dice counted, for the best later play." + tail},
    };
    for (const auto& c : cases) {
        odds::Progress progress;
        // The chances are 75 and 25 per cent, so one row is clearly best and no remark about level
        // rows gets into the status.
        progress.rows = {rowOf(400, 300), rowOf(400, 100)};
        if (c.exact) {
            // The rows are taken by reference, since changes to a copy would never reach progress.
            for (odds::Row& row : progress.rows) {
                row.exact = true;
                // Both counts are whole numbers, so without the casts 300 / 400 would give 0
                // instead of 0.75.
                row.exactWin = static_cast<double>(row.wins) / static_cast<double>(row.battles);
            }
        }
        progress.search = c.search;
        progress.budget = c.budget;
        progress.lookedAhead = c.lookedAhead;
        // Exactness is marked on the record as well as on each row, and the two are kept in step
        // here.
        progress.exact = c.exact;
        EXPECT_EQ(odds_text::status(progress).toStdString(), c.status);
    }
}

// In plain words, what each figure is and what it assumes; stated exactly in the tooltip.
TEST_F(OddsText, WhatTheFiguresAreAndAssumeOfTheLaterCards) {
    // This fragment stands in the middle of every plain text. Only what comes before it, about the
    // hand, and after it, about the later cards, differs.
    const std::string chance =
        "the attacker's chance of winning the battle if it plays this card now and ";
    const std::string hidden =
        "The defender's hand is hidden: every hand it may hold counts, as often as it would be "
        "dealt. Each figure is ";
    using odds_text::LaterCards;
    const struct {
        bool inView;
        // The rule for later cards matters only while the hand is unknown. The first entry passes
        // kFixedRule with the hand in view, and the text still promises the best cards later.
        LaterCards later;
        // A hand seen and then hidden again is passed with inView true as well, because the
        // figures still use it. This flag changes only the words about the hand.
        bool seenBefore;
        std::string plain, exactly;
    } cases[] = {
        {true, LaterCards::kFixedRule, false,
         "The defender's hand is in view. Each figure is " + chance + "the best cards later.",
         "Uses the defender's hand, which is in view. Later cards: at every choice the attacker "
         "plays the card with the best chance."},
        {false, LaterCards::kFixedRule, false,
         hidden + chance + "later the card the defender can hold fewest copies of.",
         "The defender's hand is unknown: the battles start from every hand the deck less the "
         "attacker's hand allows, as often as it is dealt, that plays the battle so far as it "
         "went. Later cards: the attacker plays the card the defender can hold fewest copies "
         "of."},
        {false, LaterCards::kBest, false,
         hidden + chance + "the best cards later, from what it will have seen.",
         "The defender's hand is unknown: every hand the deck less the attacker's hand allows "
         "counts as often as it is dealt, if it plays the battle so far as it went. Later cards: "
         "at every choice the attacker plays the card with the best chance from what it will "
         "have seen by then."},
        {false, LaterCards::kLookAhead, false,
         hidden + chance +
             "at the next choice the card that would do best were every card after it the one the "
             "defender is least likely to answer, and that card each time after, from what it "
             "will have seen.",
         "The defender's hand is unknown: every hand the deck less the attacker's hand allows "
         "counts as often as it is dealt, if it plays the battle so far as it went. Later cards, "
         "the look-ahead rule: at the next choice the attacker plays the card with the best "
         "chance from what it will have seen by then, were every card after it the least "
         "answered one; after that, the least answered card each time: the card the defender "
         "answers in the fewest deals of the hands it may still hold."},
        // A hand seen earlier and hidden again is known: the figures are for it, and say so.
        {true, LaterCards::kFixedRule, true,
         "You have seen the defender's hand: the figures are for the hand as seen. Each is " +
             chance + "the best cards later.",
         "You have seen the defender's hand: the figures are for the hand as seen. Later cards: "
         "at every choice the attacker plays the card with the best chance."},
    };
    for (const auto& c : cases) {
        // Both texts are made from the same three arguments, so the short line and its tooltip are
        // checked together and cannot drift apart.
        EXPECT_EQ(odds_text::assumes(c.inView, c.later, c.seenBefore).toStdString(), c.plain);
        EXPECT_EQ(odds_text::assumesInDetail(c.inView, c.later, c.seenBefore).toStdString(),
                  c.exactly);
    }
}

TEST_F(OddsText, ExactFiguresSayNoIntervalAndTheirColumnSaysSo) {
    odds::Row row{odds::Card::kBombard};
    row.exact = true;
    // One decimal is shown, so 0.642 reads 64.2%. The row has no simulated battles here, so the
    // figure can come only from exactWin.
    row.exactWin = 0.642;
    // The mark is passed in by the caller and is not worked out from the row, so a single row can
    // be shown as the best.
    const auto cell = [&row](int column) {
        return odds_text::cell(row, odds::Progress::Mark::kBest, column).toStdString();
    };
    EXPECT_EQ(cell(odds_text::kCard), "Bombard  (best)");
    EXPECT_EQ(cell(odds_text::kChance), "64.2%");
    EXPECT_EQ(cell(odds_text::kInterval), "exact");
    // The heading depends on the flag alone and sees no row, so the caller must pass the flag that
    // matches the cells below it.
    EXPECT_EQ(odds_text::heading(odds_text::kInterval, true).toStdString(), "Figures\nare");
    EXPECT_EQ(odds_text::heading(odds_text::kInterval, false).toStdString(), "95%\ninterval");
}

}  // namespace
