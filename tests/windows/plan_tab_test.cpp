// SPDX-License-Identifier: GPL-3.0-or-later
// The Plan and Evening tabs over the real main window: the plan's exact figures, the chart's
// cells taken into the plan by a click or Return, Deal This Battle as an ordinary Draw, the work
// stopped when the tab is hidden, and the evening's battles as they are played.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>

#include "battle/battle_log.h"
#include "window_fixture.h"
#include "windows/main/evening_tab.h"
#include "windows/main/plan_chart_model.h"
#include "windows/main/plan_tab.h"
#include "windows/main/plan_text.h"
#include "windows/main/side_panel.h"

namespace windows::testing {
namespace {

class PlanWindowTest : public WindowTest {
  protected:
    PlanTab* plan() {
        window.menPlan_Click();
        return window.sidePanel()->plan();
    }
    QSpinBox* box(const char* name) {
        return plan()->findChild<QSpinBox*>(QString::fromLatin1(name));
    }
    QString text(const char* name) {
        return plan()->findChild<QLabel*>(QString::fromLatin1(name))->text();
    }
};

TEST_F(PlanWindowTest, ShowsAnExactPlanAndTakesAChartCellByClickOrReturn) {
    PlanTab* tab = plan();
    ASSERT_TRUE(tab->isVisible());
    // Plan Battle puts the keys on its first number.
    EXPECT_EQ(QApplication::focusWidget(), box("spnAttackerCards"));
    // The losses' chart, from the charts' module, made as the tab was first shown.
    QWidget* bars = tab->findChild<QWidget*>(QStringLiteral("chartLosses"));
    ASSERT_NE(bars, nullptr);
    EXPECT_TRUE(bars->isVisible());
    tab->setQuestion({2, 3, 4, 1, battle::Leader::kWithDefender});
    ASSERT_TRUE(QTest::qWaitFor([tab] { return tab->planDone(); }, 30000));
    const std::optional<odds::PlanFigures> exact =
        odds::exactPlan({2, 3, 4, 1, battle::Leader::kWithDefender});
    EXPECT_EQ(text("lblPlanWin"), QStringLiteral("The attacker wins %1, exact")
                                      .arg(QString::number(exact->win.value * 100, 'f', 2) + "%"));
    EXPECT_EQ(text("lblPlanStatus"),
              QStringLiteral("Exact: every deal and every roll worked out."));
    EXPECT_EQ(text("lblPlanPlay"),
              QStringLiteral("The attacker plays its best first card, its only choice: the one "
                             "that wins most over every deal its hand may meet."));
    EXPECT_EQ(text("lblPlanLosses"),
              QStringLiteral("Expected losses: attacker %1 combat units, defender %2")
                  .arg(QString::number(exact->attackerLoss.value, 'f', 2),
                       QString::number(exact->defenderLoss.value, 'f', 2)));
    // The bars' figures, on the chart itself for a screen reader, and in its tooltip.
    EXPECT_TRUE(
        plan()
            ->findChild<QWidget*>(QStringLiteral("chartLosses"))
            ->accessibleDescription()
            .startsWith(QStringLiteral("0 units: attacker %1, defender ")
                            .arg(plan_text::percent(exact->attackerLosses[0].value, false))));

    // The chart's cell of 2 against 4 is the plan's figure, and its words say so.
    ASSERT_TRUE(
        QTest::qWaitFor([tab] { return tab->chartModel()->figures(2, 4) != nullptr; }, 30000));
    auto* chart = tab->findChild<QTableView*>(QStringLiteral("tblChart"));
    const QModelIndex twoFour = chart->model()->index(1, 3);
    EXPECT_EQ(twoFour.data().toString(), QString::number(exact->win.value * 100, 'f', 1));
    EXPECT_EQ(twoFour.data(Qt::ToolTipRole).toString(),
              QStringLiteral("2 attacker cards against 4 defender cards: the attacker wins %1, "
                             "exact")
                  .arg(QString::number(exact->win.value * 100, 'f', 2) + "%"));
    EXPECT_EQ(twoFour.data(Qt::AccessibleTextRole), twoFour.data(Qt::ToolTipRole));

    // A click on 7 against 9 takes those counts, the ratings and Morvane kept.
    chart->scrollTo(chart->model()->index(6, 8));
    QTest::mouseClick(chart->viewport(), Qt::LeftButton, {},
                      chart->visualRect(chart->model()->index(6, 8)).center());
    EXPECT_EQ(tab->question(), (odds::PlanQuestion{7, 3, 9, 1, battle::Leader::kWithDefender}));
    // Return on the current cell, moved with the keys.
    chart->setFocus();
    chart->setCurrentIndex(chart->model()->index(10, 2));
    QTest::keyClick(chart, Qt::Key_Down);
    QTest::keyClick(chart, Qt::Key_Return);
    EXPECT_EQ(tab->question(), (odds::PlanQuestion{12, 3, 3, 1, battle::Leader::kWithDefender}));
    EXPECT_EQ(box("spnAttackerCards")->value(), 12);
    EXPECT_EQ(box("spnDefenderCards")->value(), 3);
}

TEST_F(PlanWindowTest, ASimulatedPlanRefinesWhileShownAndStopsWhenHidden) {
    PlanTab* tab = plan();
    tab->setQuestion({9, 2, 11, 2, battle::Leader::kNotPlayed});
    // At work from the moment the numbers change: the plan and the chart of the new ratings.
    // (On many cores both may be done within half a second, so this is asked at once.)
    EXPECT_TRUE(tab->computing());
    ASSERT_TRUE(QTest::qWaitFor([tab] { return tab->figures().has_value(); }, 30000));
    EXPECT_FALSE(tab->figures()->exact);
    EXPECT_TRUE(text("lblPlanWin").startsWith(QStringLiteral("The attacker wins ")));
    EXPECT_TRUE(text("lblPlanWin").contains(QStringLiteral("(95% interval ")));
    EXPECT_TRUE(text("lblPlanStatus").startsWith(QStringLiteral("Simulated: ")));
    window.menLog_Click();
    EXPECT_FALSE(tab->isVisible());
    EXPECT_FALSE(tab->computing());
    // Seen again, it goes on.
    window.menPlan_Click();
    ASSERT_TRUE(QTest::qWaitFor([tab] { return tab->planDone(); }, 60000));
    EXPECT_LE(tab->figures()->precision(), odds::PlanJob::kFinest);
}

TEST_F(PlanWindowTest, DealThisBattleIsADrawWithItsQuestionsAnswered) {
    PlanTab* tab = plan();
    tab->setQuestion({3, 2, 5, 1, battle::Leader::kWithAttacker});
    scriptPlainShuffle();
    QTest::mouseClick(tab->findChild<QPushButton*>(QStringLiteral("cmdDealPlanned")),
                      Qt::LeftButton);
    // Nothing was asked of the user: the four answers came from the plan.
    EXPECT_TRUE(prompts.inputs().empty());
    const battle::State& b = window.state();
    EXPECT_EQ(b.AttackerCount, 3);
    EXPECT_EQ(b.AttackerTactical, 2);
    EXPECT_EQ(b.DefenderCount, 5);
    EXPECT_EQ(b.DefenderTactical, 1);
    EXPECT_EQ(b.leaderOption, battle::Leader::kWithAttacker);
    EXPECT_EQ(b.cmbAttacker.ListCount(), 3);
    // The log tells an ordinary deal.
    const battle::BattleLog& log = window.session().log();
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < log.count(); ++i) {
        lines.emplace_back(log.line(i));
    }
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[1], "Dealt: attacker 3 cards, defender 5 cards");
    EXPECT_EQ(lines[2], "Tactical ratings: attacker 2, defender 1");
    // The next Draw asks the user again.
    prompts.reply({""});
    window.menDraw_Click();
    EXPECT_EQ(prompts.inputs().size(), 1u);
}

TEST_F(PlanWindowTest, TheEveningListsEachBattleWithItsWorthResultAndLuck) {
    playScriptedBattle(prompts, random, window);
    window.menEvening_Click();
    EveningTab* evening = window.sidePanel()->evening();
    ASSERT_TRUE(evening->isVisible());
    QWidget* plot = evening->findChild<QWidget*>(QStringLiteral("chartLuck"));
    ASSERT_NE(plot, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([evening] { return evening->worked(); }, 30000));
    QStandardItemModel* model = evening->model();
    ASSERT_EQ(model->rowCount(), 1);
    const std::optional<odds::PlanFigures> worth =
        odds::exactPlan({2, 1, 3, 2, battle::Leader::kNotPlayed});
    const auto cell = [model](int c) { return model->item(0, c)->text(); };
    EXPECT_EQ(cell(0), QStringLiteral("1"));
    EXPECT_EQ(cell(1), QStringLiteral("2 v 3, tactical 1 v 2"));
    EXPECT_EQ(cell(2), QString::number(worth->win.value * 100, 'f', 1) + "%");
    EXPECT_EQ(cell(3), QStringLiteral("Defender won"));
    EXPECT_EQ(plot->accessibleDescription(),
              QStringLiteral("After 1 decided battle, the luck sums to %1.")
                  .arg(QString::number(-worth->win.value, 'f', 2)));
    EXPECT_EQ(cell(4), QStringLiteral("attacker 2, defender 1"));
    const auto signedFigure = [](double value) {
        return (value >= 0 ? QStringLiteral("+") : QString()) + QString::number(value, 'f', 2);
    };
    EXPECT_EQ(cell(5),
              QStringLiteral("%1; losses %2 and %3")
                  .arg(signedFigure(-worth->win.value), signedFigure(2 - worth->attackerLoss.value),
                       signedFigure(1 - worth->defenderLoss.value)));
    EXPECT_EQ(evening->sums(),
              QStringLiteral("1 battle decided: the attacker won 0, against %1 by the chances; "
                             "luck %2. Losses over the 1 pursued: attacker 2 against %3 "
                             "expected, defender 1 against %4.")
                  .arg(QString::number(worth->win.value, 'f', 2),
                       QString::number(-worth->win.value, 'f', 2),
                       QString::number(worth->attackerLoss.value, 'f', 2),
                       QString::number(worth->defenderLoss.value, 'f', 2)));
}

TEST(PlanChart, ItsScaleGrowsLighterWithTheChanceAndItsTextReadsOnEveryCell) {
    const auto luminance = [](const QColor& c) {
        const auto linear = [](double v) {
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    double last = -1;
    for (int step = 0; step <= 100; ++step) {
        const QColor colour = chanceColour(step / 100.0);
        // Read by lightness alone: every point lighter than the one before.
        EXPECT_GT(luminance(colour), last) << step;
        last = luminance(colour);
        // The text's contrast on the cell is at least 4.5 to 1.
        const double a = luminance(colour), b = luminance(textOn(colour));
        EXPECT_GE((std::max(a, b) + 0.05) / (std::min(a, b) + 0.05), 4.5) << step;
    }
}

}  // namespace
}  // namespace windows::testing
