// SPDX-License-Identifier: GPL-3.0-or-later
// Choosing in the attacker's list plays a card at once, so a key on the closed list opens it
// rather than choosing; in the open list the arrows move, Enter plays, Esc closes.
#include <QApplication>

#include "window_fixture.h"

namespace windows::testing {
namespace {

class AttackerKeysTest : public WindowTest {
  protected:
    // Deals Bombard, Flank Left, Flank Right, Frontal Assault and Probe to the attacker and a
    // Frontal Assault to the defender.
    void dealFive() {
        prompts.reply({"5", "1", "1", "0"});
        const std::map<int, int> swaps = {{1, 64}, {2, 50}, {3, 16}, {4, 30}};
        for (int slot = 1; slot <= 64; ++slot) {
            const auto swap = swaps.find(slot);
            random.add({runtime::ScriptedRandom::slotNumber(
                slot, swap == swaps.end() ? slot : swap->second)});
        }
        window.menDraw_Click();
        ASSERT_EQ(items(List("cmbAttacker")),
                  (std::vector<std::string>{"Bombard", "Flank Left", "Flank Right",
                                            "Frontal Assault", "Probe"}));
    }
    QComboBox* Attacker() const { return List("cmbAttacker"); }
    bool open() const { return Attacker()->view()->isVisible(); }
};

TEST_F(AttackerKeysTest, NoKeyOnTheClosedListPlaysACard) {
    dealFive();
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool opens;
    } cases[] = {
        {Qt::Key_Down, {}, true},
        {Qt::Key_Up, {}, true},
        {Qt::Key_Home, {}, true},
        {Qt::Key_End, {}, true},
        {Qt::Key_PageUp, {}, true},
        {Qt::Key_PageDown, {}, true},
        {Qt::Key_Left, {}, true},
        {Qt::Key_Right, {}, true},
        {Qt::Key_F, {}, true},
        {Qt::Key_P, {}, true},
        {Qt::Key_B, Qt::ShiftModifier, true},
        {Qt::Key_Space, {}, true},
        {Qt::Key_F4, {}, true},
        {Qt::Key_Down, Qt::AltModifier, true},
        {Qt::Key_Return, {}, false},
        {Qt::Key_Enter, {}, false},
        {Qt::Key_Escape, {}, false},
    };
    for (const auto& c : cases) {
        Attacker()->setFocus();
        QTest::keyClick(Attacker(), c.key, c.modifiers);
        EXPECT_EQ(open(), c.opens) << QKeySequence(c.key | c.modifiers).toString().toStdString();
        Attacker()->hidePopup();
        EXPECT_EQ(window.state().Cards.RoundNo, 0) << c.key;
        EXPECT_EQ(Attacker()->count(), 5) << c.key;
        EXPECT_EQ(Attacker()->currentIndex(), -1) << c.key;
        EXPECT_EQ(Label("lblCard")->text(), "") << c.key;
    }
    EXPECT_EQ(random.remaining(), 0u);
}

TEST_F(AttackerKeysTest, EnterInTheOpenListPlaysTheHighlightedCard) {
    dealFive();
    Attacker()->setFocus();
    QTest::keyClick(Attacker(), Qt::Key_Down);
    ASSERT_TRUE(open());
    QAbstractItemView* view = Attacker()->view();
    EXPECT_EQ(view->currentIndex().row(), 0);
    QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Up);
    QTest::keyClick(view, Qt::Key_Down);
    EXPECT_EQ(view->currentIndex().row(), 2);
    dice({6});  // the defender cannot answer; no further pass
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_FALSE(open());
    EXPECT_EQ(window.state().Cards.AttackCard, "Flank Right");
    EXPECT_EQ(window.state().Cards.RoundNo, 1);
    EXPECT_EQ(Label("lblCard")->text(), "Round  1 Cannot match Flank Right, Attacker wins");
    EXPECT_EQ(items(Attacker()),
              (std::vector<std::string>{"Bombard", "Flank Left", "Frontal Assault", "Probe"}));
    EXPECT_EQ(random.remaining(), 0u);
}

// Typing a card's name goes to it, whether the list is open or the first letter opens it; only
// Enter plays it.
TEST_F(AttackerKeysTest, TypingACardsNameGoesToItWithoutPlaying) {
    dealFive();
    const struct {
        bool openFirst;
        const char* typed;
        const char* highlighted;
    } cases[] = {
        {true, "Fro", "Frontal Assault"},  {true, "Flank R", "Flank Right"},
        {true, "fl", "Flank Left"},        {true, "P", "Probe"},
        {false, "Fro", "Frontal Assault"}, {false, "Flank R", "Flank Right"},
        {false, "b", "Bombard"},           {false, "Pr", "Probe"},
    };
    for (const auto& c : cases) {
        Attacker()->setFocus();
        if (c.openFirst) {
            QTest::keyClick(Attacker(), Qt::Key_Home);
            ASSERT_TRUE(open());
            QTest::keyClicks(Attacker()->view(), QString::fromLatin1(c.typed));
        } else {
            QTest::keyClick(Attacker(), c.typed[0]);
            ASSERT_TRUE(open()) << c.typed;
            QTest::keyClicks(Attacker()->view(), QString::fromLatin1(c.typed + 1));
        }
        const QModelIndex at = Attacker()->view()->currentIndex();
        EXPECT_EQ(at.data().toString().toStdString(), c.highlighted) << c.typed;
        Attacker()->hidePopup();
        EXPECT_EQ(window.state().Cards.RoundNo, 0) << c.typed;
        EXPECT_EQ(Attacker()->count(), 5) << c.typed;
        // The next name is typed afresh, as after a pause, not onto this one.
        Attacker()->view()->keyboardSearch(QString());
    }
}

TEST_F(AttackerKeysTest, EscClosesTheOpenListWithoutPlaying) {
    dealFive();
    Attacker()->setFocus();
    QTest::keyClick(Attacker(), Qt::Key_End);
    ASSERT_TRUE(open());
    QTest::keyClick(Attacker()->view(), Qt::Key_Down);
    QTest::keyClick(Attacker()->view(), Qt::Key_Escape);
    EXPECT_FALSE(open());
    EXPECT_EQ(window.state().Cards.RoundNo, 0);
    EXPECT_EQ(Attacker()->currentIndex(), -1);
    EXPECT_EQ(Attacker()->count(), 5);
}

TEST_F(AttackerKeysTest, AHintShowsWhileNothingIsChosenAndTheFocusFrameFromTheStart) {
    EXPECT_EQ(Attacker()->placeholderText(), "Choose a card");
    dealFive();
    EXPECT_EQ(Attacker()->currentIndex(), -1);
    EXPECT_EQ(Attacker()->currentText(), "");
    // The list with the focus is drawn with its focus frame, before any Tab was pressed.
    Attacker()->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(Attacker()->hasFocus());
    const QImage focused = Attacker()->grab().toImage();
    List("cmbDefender")->setFocus(Qt::MouseFocusReason);
    ASSERT_FALSE(Attacker()->hasFocus());
    EXPECT_NE(Attacker()->grab().toImage(), focused);
}

// A lost battle disables the attacker's list and the focus moves on; after the pursuit and the
// next deal from the keyboard, the list holds the focus again, so Down and Return play.
TEST_F(AttackerKeysTest, AfterALostBattleTheNextDealGivesTheListTheFocus) {
    playScriptedBattle(prompts, random, window);
    ASSERT_FALSE(Attacker()->isEnabled());
    EXPECT_NE(window.focusWidget(), Attacker());
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    prompts.reply({"2", "1", "3", "2"});
    random.addPlainShuffle();
    QTest::keyClick(&window, Qt::Key_N, Qt::ControlModifier);
    ASSERT_EQ(Attacker()->count(), 2);
    EXPECT_EQ(window.focusWidget(), Attacker());
    EXPECT_EQ(QApplication::focusWidget(), Attacker());

    dice({6, 6});  // no initiative, no further pass
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    ASSERT_TRUE(QTest::qWaitFor([this] { return open(); }));
    QTest::keyClick(Attacker()->view(), Qt::Key_Return);
    EXPECT_EQ(window.state().Cards.RoundNo, 1);
}

}  // namespace
}  // namespace windows::testing
