// SPDX-License-Identifier: GPL-3.0-or-later
// The Odds tab over the real main window: where it opens, what it shows, that a new battle
// replaces the old one's figures at once, that it works only while in view, and that the real
// battle never notices it.
#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QScrollBar>
#include <QTabWidget>
#include <QTreeView>
#include <optional>

#include "window_fixture.h"
#include "windows/main/odds_tab.h"
#include "windows/main/side_panel.h"

namespace windows::testing {
namespace {

class OddsWindowTest : public WindowTest {
  protected:
    QTreeView* table() const {
        return window.oddsTab()->findChild<QTreeView*>(QStringLiteral("tblOdds"));
    }
    int rows() const { return table()->model()->rowCount(); }
    // A row of the table as its view shows it.
    struct Row {
        const QAbstractItemModel* model;
        int r;
        QString text(int c) const { return model->index(r, c).data().toString(); }
        QFont font(int c) const {
            const QVariant font = model->index(r, c).data(Qt::FontRole);
            return font.isValid() ? font.value<QFont>() : QFont();
        }
    };
    std::optional<Row> row(int r) const { return Row{table()->model(), r}; }
    QString heading(int c) const {
        return table()->model()->headerData(c, Qt::Horizontal).toString();
    }
    QString status() const {
        return window.oddsTab()->findChild<QLabel*>(QStringLiteral("lblStatus"))->text();
    }
    std::vector<std::string> Cards() const {
        std::vector<std::string> cards;
        cards.reserve(static_cast<std::size_t>(rows()));
        for (int r = 0; r < rows(); ++r) {
            cards.push_back(row(r)->text(0).toStdString());
        }
        return cards;
    }
    QString assumes() const {
        return window.oddsTab()->findChild<QLabel*>(QStringLiteral("lblAssumes"))->text();
    }
    bool waitDone() {
        return QTest::qWaitFor([this] { return window.oddsTab()->precise(); }, 20000);
    }
    bool waitFinal() {
        return QTest::qWaitFor([this] { return window.oddsTab()->done(); }, 60000);
    }
    // The attacker: Frontal Assault and Flank Left (slot 2 from 16); the defender: three cards.
    void dealTwoCards() {
        prompts.reply({"2", "1", "3", "2"});
        for (int slot = 1; slot <= 64; ++slot) {
            random.add({runtime::ScriptedRandom::slotNumber(slot, slot == 2 ? 16 : slot)});
        }
        Action("menDraw")->trigger();
    }
    // Deals two Frontal Assaults against the deck's next three cards.
    void dealPlain(std::initializer_list<std::string> replies) {
        prompts.reply(replies);
        random.addPlainShuffle();
        Action("menDraw")->trigger();
    }
};

TEST_F(OddsWindowTest, OpensInThePanelWithARowForEachCard) {
    dealTwoCards();
    Action("menOdds")->trigger();
    ASSERT_NE(window.oddsTab(), nullptr);
    EXPECT_EQ(window.oddsTab()->window(), &window);
    EXPECT_TRUE(window.oddsTab()->isVisible());
    EXPECT_EQ(window.sidePanel()->tabs()->currentWidget(), window.oddsTab());
    // Two cards against three: the best later play from what the attacker sees is soon worked
    // out, and every row is exact.
    ASSERT_TRUE(waitFinal());
    EXPECT_EQ(heading(2), "Figures\nare");
    const std::vector<std::string> cards = Cards();
    ASSERT_EQ(cards.size(), 2u);
    // One row is the best, or both are level: marked and bold, and the status says so of level
    // rows.
    int best = 0, level = 0;
    for (int r = 0; r < rows(); ++r) {
        const bool isBest = row(r)->text(0).endsWith(QStringLiteral("  (best)"));
        const bool isLevel = row(r)->text(0).endsWith(QStringLiteral("  (level)"));
        best += isBest ? 1 : 0;
        level += isLevel ? 1 : 0;
        EXPECT_EQ(row(r)->font(0).bold(), isBest || isLevel);
        EXPECT_TRUE(row(r)->text(1).endsWith(QLatin1Char('%')));
        EXPECT_EQ(row(r)->text(2), "exact");
        EXPECT_EQ(table()->model()->columnCount(), 5);
    }
    EXPECT_TRUE((best == 1 && level == 0) || (best == 0 && level == 2)) << best << ", " << level;
    EXPECT_EQ(status().contains(QStringLiteral("The rows marked level are equal.")), level > 0);
    EXPECT_TRUE(status().startsWith(
        QStringLiteral("The figures are exact, for the best later play from what you will have "
                       "seen: every roll of the dice and every hand the defender may hold "
                       "counted.")));
    EXPECT_TRUE(assumes().startsWith(QStringLiteral("The defender's hand is hidden")));
    EXPECT_TRUE(
        assumes().endsWith(QStringLiteral("the best cards later, from what it will have seen.")));
    EXPECT_TRUE(window.oddsTab()
                    ->findChild<QLabel*>(QStringLiteral("lblAssumes"))
                    ->toolTip()
                    .startsWith(QStringLiteral("The defender's hand is unknown: every hand")));
    // The defender's hand shown: the odds say they use it.
    Action("menDef")->trigger();
    EXPECT_TRUE(assumes().startsWith(QStringLiteral("The defender's hand is in view.")));
    EXPECT_TRUE(assumes().endsWith(QStringLiteral("the best cards later.")));
    ASSERT_TRUE(waitDone());
    // In view, the figures are exact: no interval, and the status says so.
    for (int r = 0; r < rows(); ++r) {
        EXPECT_EQ(row(r)->text(2), "exact");
    }
    EXPECT_EQ(heading(2), "Figures\nare");
    EXPECT_TRUE(status().startsWith(QStringLiteral("The figures are exact: every roll")));
}

// Sixteen against sixteen is beyond a search of a thousandth of a second: the figures are the
// simulated ones, with their intervals, and say which rule the later cards follow.
TEST_F(OddsWindowTest, BeyondTheSearchsBudgetTheFiguresSayTheyFollowTheFixedRule) {
    Action("menOdds")->trigger();
    window.oddsTab()->setSearchBudget({0.001, 1});
    // A well shuffled deck, so that both hands hold every kind of card.
    prompts.reply({"16", "1", "16", "2"});
    for (int slot = 1; slot <= 64; ++slot) {
        random.add({runtime::ScriptedRandom::slotNumber(slot, slot + slot * 7919 % (65 - slot))});
    }
    Action("menDraw")->trigger();
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return window.oddsTab()->precise() && status().contains(QStringLiteral("s:")); },
        60000))
        << status().toStdString();
    EXPECT_EQ(heading(2), "95%\ninterval");
    ASSERT_GE(rows(), 4);
    for (int r = 0; r < rows(); ++r) {
        EXPECT_TRUE(row(r)->text(2).contains(QChar(0x2013))) << r;
    }
    EXPECT_TRUE(status().startsWith(QStringLiteral("Each row rests on at least ")));
    EXPECT_TRUE(status().endsWith(
        QStringLiteral(" The best later play could not be worked out within 0.001 s: later "
                       "cards follow the fixed rule.")))
        << status().toStdString();
    EXPECT_TRUE(assumes().endsWith(
        QStringLiteral("later the card the defender can hold fewest copies of.")));
}

// A change during a computation stops it and starts a new one; no figure from the old battle is
// ever shown for the new one.
TEST_F(OddsWindowTest, ANewBattleReplacesTheOldFiguresAtOnce) {
    Action("menOdds")->trigger();
    odds::Situation first;
    first.attackerDealt = {odds::Card::kBombard, odds::Card::kProbe};
    first.attackerList = first.attackerDealt;
    first.defenderCount = 16;
    first.attackerTactical = 3;
    first.defenderTactical = 3;
    odds::Situation second = first;
    second.attackerDealt = {odds::Card::kFlankLeft};
    second.attackerList = second.attackerDealt;

    window.oddsTab()->setSituation(first);
    QTest::qWait(150);  // the first battle's figures are on their way
    window.oddsTab()->setSituation(second);
    EXPECT_EQ(rows(), 0);
    bool onlySecond = true;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (const std::string& card : Cards()) {
                onlySecond = onlySecond && card.rfind("Flank Left", 0) == 0;
            }
            return window.oddsTab()->precise();
        },
        20000));
    EXPECT_TRUE(onlySecond);
    EXPECT_EQ(Cards(), std::vector<std::string>{"Flank Left  (best)"});
}

// Out of view, nothing is computed: the panel closed, the other tab chosen, the window
// minimized. In view again, the work goes on.
TEST_F(OddsWindowTest, WorksOnlyWhileInView) {
    dealPlain({"16", "3", "16", "3"});
    Action("menOdds")->trigger();
    EXPECT_TRUE(window.oddsTab()->computing());
    window.sidePanel()->close();
    EXPECT_FALSE(window.oddsTab()->computing());
    Action("menOdds")->trigger();
    EXPECT_TRUE(window.oddsTab()->computing());
    Action("menLog")->trigger();
    EXPECT_FALSE(window.oddsTab()->computing());
    window.sidePanel()->tabs()->setCurrentWidget(window.oddsTab());
    EXPECT_TRUE(window.oddsTab()->computing());
    // A deal while the tab is out of view is kept, and computed once it is seen.
    Action("menLog")->trigger();
    dealPlain({"16", "3", "15", "3"});
    EXPECT_FALSE(window.oddsTab()->computing());
    Action("menOdds")->trigger();
    EXPECT_TRUE(window.oddsTab()->computing());
}

TEST_F(OddsWindowTest, NoCardOrADecidedBattleHasNoRowsAndSaysWhy) {
    Action("menOdds")->trigger();  // before any deal
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(status(), "No card can be played now: there are no odds to give.");
    // The scripted battle: the defender wins at the first card.
    playScriptedBattle(prompts, random, window, false);
    EXPECT_EQ(rows(), 0);
    EXPECT_FALSE(window.oddsTab()->findChild<QProgressBar*>()->isVisible());
    EXPECT_FALSE(table()->isVisible());
    EXPECT_EQ(status(), "The battle is decided: the defender has won, and no card can change it.");
    EXPECT_FALSE(window.oddsTab()->computing());
}

// Every column shows whole, without a sideways scroll bar, at the font the panel has.
TEST_F(OddsWindowTest, EveryColumnFitsThePanel) {
    dealTwoCards();
    Action("menOdds")->trigger();
    ASSERT_TRUE(waitDone());
    QApplication::processEvents();
    const QHeaderView* header = table()->header();
    const QRect visible = table()->viewport()->rect();
    for (int c = 0; c < header->count(); ++c) {
        const int left = header->sectionViewportPosition(c);
        EXPECT_GE(left, 0) << c;
        EXPECT_LE(left + header->sectionSize(c), visible.width()) << c;
    }
    const QFontMetrics bold(row(0)->font(0));
    for (int r = 0; r < rows(); ++r) {
        for (int c = 0; c < header->count(); ++c) {
            EXPECT_LE(bold.horizontalAdvance(row(r)->text(c)), header->sectionSize(c))
                << r << ", " << c;
        }
    }
    EXPECT_FALSE(table()->horizontalScrollBar()->isVisible());
}

// A screen reader finds the table and the bar by name; the table has no row numbers to offer.
TEST_F(OddsWindowTest, TheTableAndTheBarHaveNames) {
    Action("menOdds")->trigger();
    EXPECT_EQ(table()->accessibleName(), "Odds of each card");
    EXPECT_EQ(window.oddsTab()->findChild<QProgressBar*>()->accessibleName(),
              "Precision of the odds");
    EXPECT_EQ(table()->findChildren<QHeaderView*>().size(), 1);
}

// A screen reader asking between a change and the next paint hears the rows there are, each
// cell as the model has it, never a row the change took away.
TEST_F(OddsWindowTest, AScreenReaderHearsTheRowsThereAreAtOnceAfterAChange) {
    Action("menOdds")->trigger();
    dealTwoCards();
    ASSERT_TRUE(waitFinal());
    QAccessibleInterface* odds = QAccessible::queryAccessibleInterface(table());
    ASSERT_NE(odds, nullptr);
    ASSERT_NE(odds->tableInterface(), nullptr);
    const auto heard = [&] {
        std::vector<std::string> cells;
        QAccessibleTableInterface* cellsOf = odds->tableInterface();
        for (int r = 0; r < cellsOf->rowCount(); ++r) {
            QAccessibleInterface* cell = cellsOf->cellAt(r, 0);
            cells.push_back(cell == nullptr ? "(none)"
                                            : cell->text(QAccessible::Name).toStdString());
        }
        return cells;
    };
    ASSERT_EQ(heard(), Cards());
    ASSERT_EQ(rows(), 2);

    odds::Situation one;
    one.attackerDealt = {odds::Card::kFlankLeft};
    one.attackerList = one.attackerDealt;
    one.defenderCount = 3;
    one.attackerTactical = 1;
    one.defenderTactical = 2;
    window.oddsTab()->setSituation(one);
    EXPECT_EQ(odds->tableInterface()->rowCount(), rows());
    EXPECT_EQ(heard(), Cards());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            EXPECT_EQ(odds->tableInterface()->rowCount(), rows());
            return rows() == 1;
        },
        20000));
    EXPECT_EQ(heard(), Cards());
}

// The same battle leaves the same board, and the same numbers drawn, with the Odds open or not.
TEST_F(OddsWindowTest, TheRealBattleNeverNoticesTheOdds) {
    playScriptedBattle(prompts, random, window, false);
    const auto closed = Board(window);
    const std::size_t drawn = random.drawn();

    runtime::ScriptedPrompts otherPrompts;
    auto ownedRandom = std::make_unique<runtime::ScriptedRandom>();
    runtime::ScriptedRandom& otherRandom = *ownedRandom;
    fmHalvory other(otherPrompts, std::move(ownedRandom), [] {});
    other.show();
    other.menOdds_Click();
    playScriptedBattle(otherPrompts, otherRandom, other, false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return other.oddsTab()->precise(); }, 20000));
    EXPECT_EQ(Board(other), closed);
    EXPECT_EQ(otherRandom.drawn(), drawn);
    EXPECT_EQ(otherRandom.remaining(), 0u);
}

}  // namespace
}  // namespace windows::testing
