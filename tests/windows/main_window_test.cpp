// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAccessible>
#include <QApplication>
#include <QFontDatabase>
#include <QGroupBox>
#include <QMenu>
#include <QRadioButton>
#include <QWheelEvent>

#include <QTabWidget>
#include "window_fixture.h"
#include "windows/main/battle_log_tab.h"
#include "windows/main/evening_tab.h"
#include "windows/main/help_window.h"
#include "windows/main/odds_tab.h"
#include "windows/main/plan_tab.h"
#include "windows/main/side_panel.h"

namespace windows::testing {
namespace {

using Asked = runtime::ScriptedPrompts::Asked;

// The caption of lblDraw until a deal replaces it. The test of clicks that must not deal compares
// against it again, so an unchanged caption there also shows that no deal got through.
const std::string kStartCaption = "Click on the Picture to draw the Attacker's Hand";

TEST_F(WindowTest, StartsWithItsCaptionsHiddenHandsAndTheFocusOnTheAttackersList) {
    EXPECT_EQ(window.windowTitle(), "Halvory");
    EXPECT_EQ(Label("lblDraw")->text().toStdString(), kStartCaption);
    EXPECT_EQ(Label("Label3")->text(), "Commentary");
    EXPECT_EQ(Label("Label1")->text(), "Attacker");
    EXPECT_EQ(Label("Label2")->text(), "Defender");
    EXPECT_EQ(Label("lblCard")->text(), "");
    // isHidden() tells whether the label itself was hidden, whatever its window does. isVisible()
    // would also be false while the window is not on screen, and so would prove less here.
    EXPECT_TRUE(Label("lblDefenderHand")->isHidden());
    EXPECT_TRUE(Label("lblAttackerHand")->isHidden());
    EXPECT_EQ(find<QGroupBox>("fraMorvane")->title(), "Morvane");
    EXPECT_TRUE(find<QGroupBox>("fraMorvane")->isEnabled());
    EXPECT_TRUE(find<QRadioButton>("optMN")->isChecked());
    EXPECT_EQ(find<QRadioButton>("optMN")->text(), "Not played");
    EXPECT_EQ(find<QRadioButton>("optMA")->text(), "With attacker");
    EXPECT_EQ(find<QRadioButton>("optMD")->text(), "With defender");
    // focusWidget() is asked of the application, not of the window. It is null while none of the
    // program's windows is active, so this check needs the window to be shown and active.
    EXPECT_EQ(QApplication::focusWidget(), List("cmbAttacker"));
    EXPECT_EQ(List("cmbAttacker")->count(), 0);
    EXPECT_EQ(random.randomizeCalls(), 1);
}

// A twip is a twentieth of a point, so at 96 dots to the inch 15 twips make one pixel: the 486 by
// 499 pixels of the area stand for 7290 by 7485 twips.
TEST_F(WindowTest, LaysTheControlsOutAtFifteenTwipsToAPixel) {
    EXPECT_EQ(area()->size(), QSize(486, 499));
    // geometry() is counted from the corner of a widget's own parent. Places of widgets with
    // different parents cannot be compared directly, which matters when a click point is worked
    // out from this table.
    const struct {
        const char* name;
        QRect geometry;
    } cases[] = {
        {"fraMorvane", {320, 360, 161, 129}},
        {"cmbDefender", {200, 240, 121, 27}},
        {"cmbAttacker", {16, 240, 121, 27}},
        {"picHead", {24, 272, 296, 213}},
        {"Label3", {8, 8, 273, 41}},
        {"Label2", {200, 208, 105, 33}},
        {"Label1", {16, 208, 105, 33}},
        {"lblCard", {16, 128, 241, 65}},
        {"lblDefenderHand", {360, 0, 105, 353}},
        {"lblAttackerHand", {344, 0, 113, 337}},
        {"lblDraw", {16, 64, 305, 57}},
        {"optMN", {16, 24, 81, 25}},
        {"optMA", {16, 56, 105, 25}},
        {"optMD", {16, 88, 113, 25}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(find<QWidget>(c.name)->geometry(), c.geometry) << c.name;
    }
    // The sizes are quarters of a point, which a double holds exactly, so they can be compared
    // with EXPECT_EQ. They must be set in points: pointSizeF() gives -1 for a font whose size was
    // set in pixels.
    const struct {
        const char* name;
        const char* family;
        double points;
        bool bold;
    } fonts[] = {
        {"Label3", "Times New Roman", 20.25, true}, {"Label1", "Arial", 15.75, false},
        {"Label2", "Arial", 15.75, false},          {"lblCard", "Times New Roman", 12, false},
        {"lblDraw", "Times New Roman", 12, false},  {"cmbAttacker", "Times New Roman", 12, false},
        {"optMN", "Times New Roman", 9.75, false},
    };
    // The named face where it is installed, else its metric twin from fonts-liberation.
    const auto face = [](const char* family) {
        QString named = QString::fromLatin1(family);
        if (QFontDatabase::hasFamily(named)) {
            return named;
        }
        // Whatever is not Arial goes to the serif twin, which holds because the table names two
        // families. A third family added to the table needs a case of its own here.
        return named == "Arial" ? QStringLiteral("Liberation Sans")
                                : QStringLiteral("Liberation Serif");
    };
    for (const auto& f : fonts) {
        const QFont font = find<QWidget>(f.name)->font();
        EXPECT_EQ(font.family(), face(f.family)) << f.name;
        EXPECT_EQ(font.pointSizeF(), f.points) << f.name;
        EXPECT_EQ(font.bold(), f.bold) << f.name;
    }
    EXPECT_EQ(area()->palette().color(QPalette::Window), QColor(255, 224, 192));
    EXPECT_EQ(Label("lblCard")->palette().color(QPalette::Window), QColor(255, 224, 192));
    // Equal limits leave the window one possible size, so a user's resize cannot move the controls
    // away from the places checked above.
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
    EXPECT_FALSE(find<QLabel>("picHead")->pixmap().isNull());
    // This is the size picHead has in the table of places above, so the picture matches its label
    // pixel for pixel. A new picture of another size has to change both.
    EXPECT_EQ(find<QLabel>("picHead")->pixmap().size(), QSize(296, 213));
    EXPECT_FALSE(window.windowIcon().isNull());
}

// The menu handlers run before the look-ups because the help text and the log list are searched
// for inside the window and the tab that those handlers open.
TEST_F(WindowTest, NamesEveryControlForScreenReaders) {
    EXPECT_EQ(List("cmbAttacker")->accessibleName(), "Attacker's cards");
    EXPECT_EQ(List("cmbDefender")->accessibleName(), "Defender's cards");
    EXPECT_EQ(find<QWidget>("picHead")->accessibleName(), "Battle picture");
    window.menHelp_Click();
    EXPECT_EQ(
        window.helpWindow()->findChild<QWidget*>(QStringLiteral("helpText"))->accessibleName(),
        "Help");
    window.helpWindow()->close();
    window.menLog_Click();
    EXPECT_EQ(window.logTab()->findChild<QWidget*>(QStringLiteral("lstLog"))->accessibleName(),
              "Battle log");
}

// A screen reader's press on the picture deals, as a click does.
TEST_F(WindowTest, ThePictureOffersAPressThatDeals) {
    // Qt keeps the interface in its own cache and owns it, so the test must not delete it.
    QAccessibleInterface* picture = QAccessible::queryAccessibleInterface(find<QWidget>("picHead"));
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(picture->actionInterface(), nullptr);
    // The whole list is compared, so an additional action, such as one that sets the focus, would
    // fail here as much as a missing press.
    EXPECT_EQ(picture->actionInterface()->actionNames(),
              QStringList{QAccessibleActionInterface::pressAction()});
    // An empty reply cancels the deal at its first question, so neither a shuffle nor dice have to
    // be scripted. The one question recorded is proof enough that the press began a deal.
    prompts.reply({""});
    picture->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_EQ(prompts.inputs().size(), 1u);
    EXPECT_EQ(prompts.inputs()[0].message, "How Many Attacker cards");
}

// helpText() is static, so no help window is opened. Five of these keys belong to items of the
// menus compared in the next test; F10 belongs to none of them.
TEST_F(WindowTest, HelpTellsTheKeys) {
    for (const char* keys : {"Ctrl+N", "Ctrl+L", "Ctrl+K", "F1", "Ctrl+Q", "F10"}) {
        EXPECT_TRUE(HelpWindow::helpText().contains(QString::fromLatin1(keys))) << keys;
    }
}

// The captions as they were, each with its mnemonic, and the shortcuts desktops share.
TEST_F(WindowTest, HasEndOnTheBarAndThePlayMenuInOrderWithMnemonicsAndShortcuts) {
    // The defaulted comparison lets whole vectors of items be compared, so a wrong caption, key or
    // order and a missing or added item all fail in one check. A separator is an action too, and
    // would appear as an item with an empty text.
    struct Item {
        std::string text;
        std::string keys;
        bool operator==(const Item&) const = default;
    };
    const auto items = [](const QList<QAction*>& actions) {
        std::vector<Item> shown;
        for (QAction* action : actions) {
            // PortableText spells a shortcut the same way on each platform and in each language.
            // The native form could be translated or use symbols, and the expected strings would
            // then not match.
            shown.push_back(
                {action->text().toStdString(),
                 action->shortcut().toString(QKeySequence::PortableText).toStdString()});
        }
        return shown;
    };
    EXPECT_EQ(items(window.menuBar()->actions()),
              (std::vector<Item>{{"&End", "Ctrl+Q"}, {"&Play", ""}, {"&View", ""}}));
    EXPECT_EQ(items(find<QMenu>("menView")->actions()),
              (std::vector<Item>{
                  {"Zoom &In", "Ctrl++"}, {"Zoom &Out", "Ctrl+-"}, {"&Actual Size", "Ctrl+0"}}));
    EXPECT_EQ(items(find<QMenu>("menPlay")->actions()),
              (std::vector<Item>{{"&Draw", "Ctrl+N"},
                                 {"&Clear", ""},
                                 {"&View Defender", ""},
                                 {"&Hide Defender", ""},
                                 {"&Save Battle", "Ctrl+S"},
                                 {"Save Battle &As...", "Ctrl+Shift+S"},
                                 {"O&pen Battle...", "Ctrl+O"},
                                 {"Open &Recent Battle", ""},
                                 {"Revie&w Battle", "Ctrl+R"},
                                 {"Play O&n from Here", "Ctrl+Return"},
                                 {"&Undo Play On", "Ctrl+Z"},
                                 {"H&elp", "F1"},
                                 {"Battle &Log", "Ctrl+L"},
                                 {"&Odds", "Ctrl+K"},
                                 {"Plan &Battle...", "Ctrl+P"},
                                 {"Evenin&g", "Ctrl+E"}}));
    // Without the mnemonics' marks, every caption is the one it always was.
    std::vector<std::string> captions;
    for (QAction* action : find<QMenu>("menPlay")->actions()) {
        // text() returns a copy, so taking out the marks here leaves the captions in the menu as
        // they are.
        captions.push_back(action->text().remove(QLatin1Char('&')).toStdString());
    }
    EXPECT_EQ(captions, (std::vector<std::string>{
                            "Draw", "Clear", "View Defender", "Hide Defender", "Save Battle",
                            "Save Battle As...", "Open Battle...", "Open Recent Battle",
                            "Review Battle", "Play On from Here", "Undo Play On", "Help",
                            "Battle Log", "Odds", "Plan Battle...", "Evening"}));
}

// The steps build on each other: Ctrl+L brings up the side panel, and the keys after it are
// expected to change the current tab of that same panel. All of them are sent to the main window,
// even while the panel is showing.
TEST_F(WindowTest, TheShortcutsDoWhatTheirItemsDo) {
    prompts.reply({""});  // Ctrl+N deals: its first question is cancelled
    QTest::keyClick(&window, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(prompts.inputs().size(), 1u);
    QTest::keyClick(&window, Qt::Key_L, Qt::ControlModifier);
    ASSERT_NE(window.sidePanel(), nullptr);
    EXPECT_TRUE(window.sidePanel()->isVisible());
    // Its title names its five tabs.
    EXPECT_EQ(window.sidePanel()->windowTitle(),
              QStringLiteral("Odds, Battle Log, Review, Plan and Evening"));
    EXPECT_EQ(window.sidePanel()->tabs()->currentWidget(), window.logTab());
    QTest::keyClick(&window, Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(window.sidePanel()->tabs()->currentWidget(), window.oddsTab());
    QTest::keyClick(&window, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(window.sidePanel()->tabs()->currentWidget(),
              static_cast<QWidget*>(window.sidePanel()->plan()));
    QTest::keyClick(&window, Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(window.sidePanel()->tabs()->currentWidget(),
              static_cast<QWidget*>(window.sidePanel()->evening()));
    QTest::keyClick(&window, Qt::Key_F1);
    ASSERT_NE(window.helpWindow(), nullptr);
    EXPECT_TRUE(window.helpWindow()->isVisible());
    window.helpWindow()->close();
    // The help window may have taken the activation when it opened. A window's shortcuts answer
    // while that window is active, so the main window is made active again before Ctrl+Q is sent.
    window.activateWindow();
    // The answer is scripted before the key is sent because the question is asked while the key is
    // being handled. With No, the count of ends stays 0.
    prompts.answer(runtime::vbNo);
    QTest::keyClick(&window, Qt::Key_Q, Qt::ControlModifier);
    ASSERT_EQ(prompts.questions().size(), 1u);
    EXPECT_EQ(prompts.questions()[0].message, "Quit Halvory?");
    EXPECT_EQ(ends, 0);
}

// Gives each way of dealing the same replies and shuffle, so the tests differ in nothing but the
// gesture and share one check of the result.
class DrawFromTest : public WindowTest {
  protected:
    // The replies 2, 1, 1, 0 are, in the order asked, the attacker's cards, the attacker's
    // tactical rating, the defender's cards and the defender's tactical rating. The caption puts
    // the two hands on its first line and the two ratings on its second, so its order is not that
    // of the questions.
    void expectDealt() {
        EXPECT_EQ(prompts.inputs().size(), 4u);
        EXPECT_EQ(Label("lblDraw")->text(),
                  "Attacker Hand  2 Defender Hand 1\n"
                  "Attacker Tactical  1 Defender Tactical  0\n"
                  "Play Attacker Card");
        EXPECT_EQ(items(List("cmbAttacker")),
                  (std::vector<std::string>{"Frontal Assault", "Frontal Assault"}));
        // No card may be current after a deal: choosing an entry plays it, so a card chosen
        // beforehand would look played already.
        EXPECT_EQ(List("cmbAttacker")->currentIndex(), -1);
        EXPECT_EQ(List("cmbAttacker")->currentText(), "");
    }
    // The base SetUp is called explicitly because this override replaces it. Replies and shuffle
    // must be in place before a test deals, since the questions are answered during the deal
    // itself.
    void SetUp() override {
        WindowTest::SetUp();
        prompts.reply({"2", "1", "1", "0"});
        scriptPlainShuffle();
    }
};

TEST_F(DrawFromTest, TheMenu) {
    Action("menDraw")->trigger();
    expectDealt();
}

TEST_F(DrawFromTest, AClickOnThePicture) {
    QTest::mouseClick(find<QWidget>("picHead"), Qt::LeftButton);
    expectDealt();
}

// The point 400, 200 lies inside the rectangles of both hand labels, which share the columns from
// 360 to 456. While they are hidden the click reaches the area beneath them, and the deal must
// follow.
TEST_F(DrawFromTest, ARightButtonReleasedOverTheBackground) {
    // Over the hidden hand labels, which are no controls while hidden.
    QTest::mouseClick(area(), Qt::RightButton, {}, QPoint(400, 200));
    expectDealt();
}

TEST_F(WindowTest, NoDrawFromOtherButtonsOrOverControls) {
    // Shows the defender's hand, so that its label is a control that can be clicked below.
    window.menDef_Click();
    // The point 330, 200 is bare background: Label2 ends at 305, lblDraw at 321, and the
    // attacker's hand label begins at 344. The button alone is therefore the reason that no deal
    // follows.
    QTest::mouseClick(area(), Qt::LeftButton, {}, QPoint(330, 200));
    QTest::mouseClick(area(), Qt::MiddleButton, {}, QPoint(330, 200));
    QTest::mouseClick(Label("lblDraw"), Qt::RightButton);
    QTest::mouseClick(Label("Label3"), Qt::RightButton);
    // Counted from the label's corner at 360, 0, this is the point 400, 200 of the area, where a
    // right click deals while the label is hidden. Now that it is shown, the same place must not
    // deal.
    QTest::mouseClick(Label("lblDefenderHand"), Qt::RightButton, {}, QPoint(40, 100));
    // Inside the frame of 161 by 129 but clear of the option buttons, the lowest of which ends at
    // 113, so the frame itself gets the click.
    QTest::mouseClick(find<QWidget>("fraMorvane"), Qt::RightButton, {}, QPoint(150, 120));
    QTest::mouseClick(find<QWidget>("optMA"), Qt::RightButton);
    QTest::mouseClick(find<QWidget>("picHead"), Qt::RightButton);
    QTest::mouseClick(window.menuBar(), Qt::RightButton, {}, QPoint(300, 5));
    EXPECT_EQ(prompts.inputs().size(), 0u);
    EXPECT_EQ(Label("lblDraw")->text().toStdString(), kStartCaption);
}

TEST_F(WindowTest, ViewAndHideDefenderAlsoBeforeAnyDraw) {
    Action("menDef")->trigger();
    EXPECT_TRUE(Label("lblDefenderHand")->isVisible());
    EXPECT_EQ(Label("lblDefenderHand")->text(), "");
    Action("menHide")->trigger();
    EXPECT_FALSE(Label("lblDefenderHand")->isVisible());

    // The third reply sets the defender's hand, so 3 here gives the three numbered lines expected
    // below.
    prompts.reply({"2", "1", "3", "0"});
    scriptPlainShuffle();
    Action("menDraw")->trigger();
    Action("menDef")->trigger();
    EXPECT_EQ(Label("lblDefenderHand")->text(),
              "\n 1:  Frontal Assault\n 2:  Frontal Assault\n 3:  Frontal Assault");
    EXPECT_TRUE(Label("lblAttackerHand")->isHidden());
}

TEST_F(WindowTest, ClearEmptiesTheBattle) {
    prompts.reply({"2", "1", "1", "0"});
    scriptPlainShuffle();
    Action("menDraw")->trigger();
    Action("menClear")->trigger();
    EXPECT_EQ(List("cmbAttacker")->count(), 0);
    // Searching backwards from position 0 can match nowhere but at the start, so 0 means that the
    // caption still begins with the dealt hand. Clear empties the list and leaves this caption
    // standing.
    EXPECT_EQ(Label("lblDraw")->text().toStdString().rfind("Attacker Hand  2", 0), 0u);
}

TEST_F(WindowTest, EndAnsweredNoLeavesEverythingAsItWas) {
    // A second window is opened first, so that the answer No can be seen to leave it open along
    // with the main one.
    showCasualties(window);
    prompts.answer(runtime::vbNo);
    Action("menEnd")->trigger();
    EXPECT_EQ(prompts.questions(), (std::vector<Asked>{{"Quit Halvory?", "Halvory", "36"}}));
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.casualtyWindow().isVisible());

    prompts.answer(runtime::vbYes);
    Action("menEnd")->trigger();
    EXPECT_EQ(ends, 1);
}

TEST_F(WindowTest, TheMouseWheelOverTheAttackersListPlaysNoCard) {
    prompts.reply({"2", "1", "1", "0"});
    scriptPlainShuffle();
    Action("menDraw")->trigger();
    QComboBox* attacker = List("cmbAttacker");
    const QPointF centre = QRectF(attacker->rect()).center();
    // An angle of -120 is one notch downwards. A plain combo box would answer it by moving from no
    // entry to the first, which in this list would mean playing a card.
    QWheelEvent wheel(centre, attacker->mapToGlobal(centre), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(attacker, &wheel);
    EXPECT_EQ(attacker->count(), 2);
    EXPECT_EQ(attacker->currentIndex(), -1);
    EXPECT_EQ(Label("lblCard")->text(), "");
}

TEST_F(WindowTest, ClosingTheWindowClosesItsHelpAndLogButNotTheCasualties) {
    Action("menHelp")->trigger();
    Action("menLog")->trigger();
    showCasualties(window);
    window.close();
    // The window is still reached through its pointer after the close: closing hides the help and
    // does not delete it.
    EXPECT_FALSE(window.helpWindow()->isVisible());
    EXPECT_FALSE(window.logTab()->isVisible());
    EXPECT_TRUE(window.casualtyWindow().isVisible());
}

TEST_F(WindowTest, HelpOpensAgainAfterBeingClosed) {
    Action("menHelp")->trigger();
    ASSERT_NE(window.helpWindow(), nullptr);
    EXPECT_TRUE(window.helpWindow()->isVisible());
    const QString text = HelpWindow::helpText();
    for (const char* card : {"Frontal Assault", "Flank Left", "Flank Right", "Probe", "Envelopment",
                             "Bombard", "Morvane", "Pursue"}) {
        EXPECT_TRUE(text.contains(QString::fromLatin1(card))) << card;
    }
    EXPECT_EQ(window.helpWindow()->findChild<QLabel*>(QStringLiteral("helpFoot"))->text(),
              "Halvory 1.1.0. Free software under the GNU General Public License, version 3 or "
              "later (GPL-3.0-or-later); it comes with no warranty.");
    window.helpWindow()->close();
    EXPECT_FALSE(window.helpWindow()->isVisible());
    Action("menHelp")->trigger();
    EXPECT_TRUE(window.helpWindow()->isVisible());
    // The help must not be modal, or the battle could not be played while it is open.
    EXPECT_FALSE(window.helpWindow()->isModal());
}

// A whole battle, played as a user plays it: Morvane set, one card chosen with the mouse and
// one with the keyboard, then the pursuit.
TEST_F(WindowTest, ABattlePlayedWithTheMouseAndTheKeyboard) {
    prompts.reply({"2", "1", "1", "0"});
    scriptPlainShuffle();
    QTest::mouseClick(find<QWidget>("picHead"), Qt::LeftButton);
    // Morvane is set before the first card because the group is disabled once a round has been
    // played, as checked below. The choice then shows in LeaderState as "a".
    QTest::mouseClick(find<QRadioButton>("optMA"), Qt::LeftButton);
    ASSERT_TRUE(find<QRadioButton>("optMA")->isChecked());

    QComboBox* attacker = List("cmbAttacker");
    dice({1, 6});  // no initiative at rating 0; no further pass
    clickItem(attacker, 0);
    EXPECT_EQ(Label("lblCard")->text(), "Round   1 Card Frontal Assault matched play again");
    EXPECT_EQ(items(attacker), std::vector<std::string>{"Frontal Assault"});
    EXPECT_EQ(attacker->currentIndex(), -1);
    EXPECT_EQ(items(List("cmbDefender")), std::vector<std::string>{"Frontal Assault"});
    EXPECT_FALSE(find<QGroupBox>("fraMorvane")->isEnabled());
    EXPECT_EQ(window.state().LeaderState, "a");
    EXPECT_FALSE(window.casualtyWindow().isVisible());

    // The defender was dealt one card and it matched in round 1, so this second card cannot be
    // matched and the battle ends.
    dice({6});
    chooseWithKeys(attacker, 0);
    EXPECT_EQ(Label("lblCard")->text(), "Round  2 Cannot match Frontal Assault, Attacker wins");
    EXPECT_EQ(attacker->count(), 0);
    // All that was scripted has been used. A die left over would be thrown in the pursuit in place
    // of the 2 scripted for it.
    EXPECT_EQ(random.remaining(), 0u);
    ASSERT_TRUE(window.casualtyWindow().isVisible());

    auto* pursue = window.casualtyWindow().findChild<QPushButton*>(QStringLiteral("cmdPursue"));
    dice({2});
    QTest::mouseClick(pursue, Qt::LeftButton);
    EXPECT_EQ(window.casualtyWindow().findChild<QLabel*>(QStringLiteral("lblLose"))->text(),
              "Loser Losses 1 Combat Unit");
    EXPECT_EQ(window.casualtyWindow().findChild<QLabel*>(QStringLiteral("lblWin"))->text(),
              "Winner Losses 1 Combat Units");
}

}  // namespace
}  // namespace windows::testing
