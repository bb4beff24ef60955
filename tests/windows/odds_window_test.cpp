// SPDX-License-Identifier: GPL-3.0-or-later
// The Odds window over the real main window: where it opens, what it shows, that a new battle
// replaces the old one's figures at once, and that the real battle never notices it.
#include <QApplication>
#include <QLabel>
#include <QTableWidget>

#include "window_fixture.h"
#include "windows/main/odds_window.h"

namespace windows::testing {
namespace {

class OddsWindowTest : public WindowTest {
  protected:
    QTableWidget* table() const {
        return window.oddsWindow()->findChild<QTableWidget*>(QStringLiteral("tblOdds"));
    }
    std::vector<std::string> Cards() const {
        std::vector<std::string> cards;
        for (int r = 0; r < table()->rowCount(); ++r) {
            cards.push_back(table()->item(r, 0)->text().toStdString());
        }
        return cards;
    }
    QString assumes() const {
        return window.oddsWindow()->findChild<QLabel*>(QStringLiteral("lblAssumes"))->text();
    }
    bool waitDone() {
        return QTest::qWaitFor([this] { return window.oddsWindow()->done(); }, 20000);
    }
    // Deals two Frontal Assaults against the deck's next three cards.
    void dealPlain(std::initializer_list<std::string> replies) {
        prompts.reply(replies);
        random.addPlainShuffle();
        Action("menDraw")->trigger();
    }
};

TEST_F(OddsWindowTest, OpensBesideTheMainWindowWithARowForEachCard) {
    // The attacker: Frontal Assault and Flank Left (slot 2 from 16); the defender: three cards.
    prompts.reply({"2", "1", "3", "2"});
    for (int slot = 1; slot <= 64; ++slot) {
        random.add({runtime::ScriptedRandom::slotNumber(slot == 2 ? 16 : slot)});
    }
    Action("menDraw")->trigger();
    Action("menOdds")->trigger();
    ASSERT_NE(window.oddsWindow(), nullptr);
    EXPECT_EQ(window.oddsWindow()->windowTitle(), "Odds");
    EXPECT_EQ(window.oddsWindow()->parentWidget(), &window);
    EXPECT_FALSE(window.oddsWindow()->isModal());
    ASSERT_TRUE(waitDone());
    const std::vector<std::string> cards = Cards();
    ASSERT_EQ(cards.size(), 2u);
    // One row is the best, marked and bold.
    int marked = 0;
    for (int r = 0; r < table()->rowCount(); ++r) {
        const bool best = table()->item(r, 0)->text().endsWith(QStringLiteral("  (best)"));
        marked += best ? 1 : 0;
        EXPECT_EQ(table()->item(r, 0)->font().bold(), best);
        EXPECT_TRUE(table()->item(r, 1)->text().endsWith(QLatin1Char('%')));
        EXPECT_TRUE(table()->item(r, 2)->text().contains(QStringLiteral(" to ")));
        EXPECT_GE(table()->item(r, 5)->text().toLong(), 400);
    }
    EXPECT_EQ(marked, 1);
    EXPECT_TRUE(assumes().startsWith(QStringLiteral("The defender's hand is unknown")));
    EXPECT_TRUE(assumes().contains(QStringLiteral("fewest copies")));
    // The defender's hand shown: the odds say they use it.
    Action("menDef")->trigger();
    EXPECT_TRUE(
        assumes().startsWith(QStringLiteral("Uses the defender's hand, which is in view.")));
    ASSERT_TRUE(waitDone());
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

    window.oddsWindow()->setSituation(first);
    QTest::qWait(150);  // the first battle's figures are on their way
    window.oddsWindow()->setSituation(second);
    EXPECT_EQ(table()->rowCount(), 0);
    bool onlySecond = true;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (const std::string& card : Cards()) {
                onlySecond = onlySecond && card.rfind("Flank Left", 0) == 0;
            }
            return window.oddsWindow()->done();
        },
        20000));
    EXPECT_TRUE(onlySecond);
    EXPECT_EQ(Cards(), std::vector<std::string>{"Flank Left  (best)"});
}

TEST_F(OddsWindowTest, ClosingTheWindowStopsTheWork) {
    dealPlain({"16", "3", "16", "3"});
    Action("menOdds")->trigger();
    EXPECT_TRUE(window.oddsWindow()->computing());
    window.oddsWindow()->close();
    EXPECT_FALSE(window.oddsWindow()->computing());
}

TEST_F(OddsWindowTest, ADecidedBattleHasNoOdds) {
    Action("menOdds")->trigger();  // before any deal
    EXPECT_EQ(table()->rowCount(), 0);
    EXPECT_EQ(window.oddsWindow()->findChild<QLabel*>(QStringLiteral("lblStatus"))->text(),
              "No card can be played now: there are no odds to give.");
}

// The same battle leaves the same board, and the same numbers drawn, with the Odds open or not.
TEST_F(OddsWindowTest, TheRealBattleNeverNoticesTheOdds) {
    playScriptedBattle(prompts, random, window, false);
    const auto closed = Board(window);
    const std::size_t drawn = random.drawn();

    runtime::ScriptedPrompts otherPrompts;
    runtime::ScriptedRandom otherRandom;
    fmHalvory other(otherPrompts, otherRandom, [] {});
    other.show();
    other.menOdds_Click();
    playScriptedBattle(otherPrompts, otherRandom, other, false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return other.oddsWindow()->done(); }, 20000));
    EXPECT_EQ(Board(other), closed);
    EXPECT_EQ(otherRandom.drawn(), drawn);
    EXPECT_EQ(otherRandom.remaining(), 0u);
}

}  // namespace
}  // namespace windows::testing
