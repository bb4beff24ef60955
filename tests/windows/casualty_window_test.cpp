// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QScreen>
#include <QTimer>

#include "windows/placement.h"

#include "window_fixture.h"

namespace windows::testing {
namespace {

// Each test starts with the casualties window open, active and freshly loaded over the main
// window.
class CasualtyWindowTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        open();
    }
    void open() {
        // Where the casualties window was closed, a window manager hands the activation back to
        // the main window; the offscreen platform leaves no window active.
        if (QApplication::activeWindow() == nullptr) {
            window.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        }
        showCasualties(window);
        // A dialog shares its owner's activation, so wait for the window itself to be active.
        ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == &casualty; }));
    }
    QLabel* lose() const { return casualty.findChild<QLabel*>(QStringLiteral("lblLose")); }
    QLabel* win() const { return casualty.findChild<QLabel*>(QStringLiteral("lblWin")); }
    QPushButton* button(const char* name) const {
        return casualty.findChild<QPushButton*>(QString::fromLatin1(name));
    }
    // One pursuit from start to finish: the card is set in the main window, the die is queued, and
    // only then is the button clicked, since the click rolls at once.
    void pursue(const std::string& decidingCard, int roll) {
        decideWith(window, decidingCard);
        random.addDie(roll);
        QTest::mouseClick(button("cmdPursue"), Qt::LeftButton);
    }

    // Bound while the fixture is constructed, which works because the base class has already built
    // the main window. The same object is used through every close and reopening.
    fmCasualty& casualty = window.casualtyWindow();
};

TEST_F(CasualtyWindowTest, OpensWithItsCaptionsAndTheFocusOnPursue) {
    EXPECT_EQ(casualty.windowTitle(), "Casualties");
    EXPECT_EQ(casualty.size(), QSize(274, 160));
    EXPECT_EQ(lose()->text(), "Loser Losses");
    EXPECT_EQ(win()->text(), "Winner Losses");
    EXPECT_EQ(button("cmdClose")->text(), "Close");
    EXPECT_EQ(button("cmdPursue")->text(), "Pursue");
    EXPECT_LT(button("cmdClose")->x(), button("cmdPursue")->x());
    EXPECT_LT(win()->y(), lose()->y());
    EXPECT_EQ(casualty.focusWidget(), button("cmdPursue"));
    EXPECT_EQ(casualty.palette().color(QPalette::Window), QColor(255, 224, 192));
    EXPECT_FALSE(casualty.isModal());
}

TEST_F(CasualtyWindowTest, PursueShowsEveryOutcome) {
    // Losses depend on the roll in three bands, 1 to 3, 4 to 5 and 6. An unknown name and an empty
    // one are expected to give the same losses as the flank cards.
    const struct {
        std::string card;
        int loser13, loser45, loser6, winner;
    } cases[] = {
        {"Envelopment", 2, 3, 4, 0}, {"Probe", 0, 0, 1, 0},
        {"Bombard", 0, 1, 2, 0},     {"Frontal Assault", 1, 2, 3, 1},
        {"Flank Left", 1, 2, 3, 0},  {"Flank Right", 1, 2, 3, 0},
        {"Test", 1, 2, 3, 0},        {"", 1, 2, 3, 0},
    };
    for (const auto& c : cases) {
        for (int roll = 1; roll <= 6; ++roll) {
            // Envelopment with a 4 falls in the middle band and costs the loser 3; Probe with a 6
            // costs 1, the one count that takes the singular.
            const int loser = roll <= 3 ? c.loser13 : roll <= 5 ? c.loser45 : c.loser6;
            pursue(c.card, roll);
            const QString units = loser == 1 ? "Combat Unit" : "Combat Units";
            EXPECT_EQ(lose()->text(), QStringLiteral("Loser Losses %1 %2").arg(loser).arg(units))
                << c.card << " " << roll;
            // The winner's caption keeps the plural even for one unit, as Frontal Assault shows.
            EXPECT_EQ(win()->text(), QStringLiteral("Winner Losses %1 Combat Units").arg(c.winner))
                << c.card << " " << roll;
        }
    }
    // Eight cards times six rolls make the 48.
    EXPECT_EQ(random.randomizeCalls(), 1 + 48);  // start-up, then one reseed per roll
}

TEST_F(CasualtyWindowTest, TheCaptionsAsTheyRead) {
    pursue("Frontal Assault", 2);
    EXPECT_EQ(lose()->text(), "Loser Losses 1 Combat Unit");
    EXPECT_EQ(win()->text(), "Winner Losses 1 Combat Units");
    pursue("Probe", 5);
    EXPECT_EQ(lose()->text(), "Loser Losses 0 Combat Units");
}

TEST_F(CasualtyWindowTest, CloseAsksFirstAndTheNextShowLoadsAfresh) {
    pursue("Envelopment", 6);
    // The answer is queued before the click because the question is asked while the click is
    // handled. A No leaves the window open with its result.
    prompts.answer(runtime::vbNo);
    QTest::mouseClick(button("cmdClose"), Qt::LeftButton);
    EXPECT_TRUE(casualty.isVisible());
    // Called directly, not through open(), as the window is still up. The 4 from Envelopment's
    // roll of 6 must survive; loading again would put the bare caption back.
    showCasualties(window);  // only brings it forward
    EXPECT_EQ(lose()->text(), "Loser Losses 4 Combat Units");

    prompts.answer(runtime::vbYes);
    QTest::mouseClick(button("cmdClose"), Qt::LeftButton);
    EXPECT_FALSE(casualty.isVisible());
    EXPECT_EQ(prompts.questions(),
              (std::vector<runtime::ScriptedPrompts::Asked>{{"Are you Sure?", "Close", "36"},
                                                            {"Are you Sure?", "Close", "36"}}));
    EXPECT_TRUE(window.isVisible());

    // After a Yes the window was unloaded, so this time the captions and the focus start over.
    open();
    EXPECT_EQ(lose()->text(), "Loser Losses");
    EXPECT_EQ(win()->text(), "Winner Losses");
    EXPECT_EQ(casualty.focusWidget(), button("cmdPursue"));
}

TEST_F(CasualtyWindowTest, EnterPressesTheFocusedButtonAndEscDoesNothing) {
    // Pursue has the focus from the opening, so Return rolls without a click.
    decideWith(window, "Bombard");
    random.addDie(6);
    QTest::keyClick(&casualty, Qt::Key_Return);
    EXPECT_EQ(lose()->text(), "Loser Losses 2 Combat Units");

    // A plain Qt dialog closes on Esc; this one has to stay.
    QTest::keyClick(&casualty, Qt::Key_Escape);
    EXPECT_TRUE(casualty.isVisible());

    button("cmdClose")->setFocus();
    prompts.answer(runtime::vbNo);
    QTest::keyClick(&casualty, Qt::Key_Return);
    // The count of questions tells which button Enter reached: Close asks, Pursue does not.
    EXPECT_EQ(prompts.questions().size(), 1u);
    EXPECT_TRUE(casualty.isVisible());

    // With no button holding the focus, Enter goes to Close, the default button.
    button("cmdClose")->clearFocus();
    ASSERT_EQ(casualty.focusWidget(), nullptr);
    prompts.answer(runtime::vbNo);
    QTest::keyClick(&casualty, Qt::Key_Return);
    EXPECT_EQ(prompts.questions().size(), 2u);
    // The single die went to the first Return.
    EXPECT_EQ(random.remaining(), 0u);
}

TEST_F(CasualtyWindowTest, TheTitleBarCloseUnloadsWithoutAQuestion) {
    pursue("Probe", 6);
    // Unlike cmdClose, this way out asks nothing, yet it unloads just the same: the Probe result
    // is gone at the next opening.
    casualty.close();
    EXPECT_FALSE(casualty.isVisible());
    EXPECT_TRUE(prompts.questions().empty());
    open();
    EXPECT_EQ(lose()->text(), "Loser Losses");
}

}  // namespace
}  // namespace windows::testing

namespace windows::testing {
namespace {

// It belongs to the main window, and opens clear of it where the screen has room: under it, so
// that the panel docked later beside the board is never under it either.
TEST_F(CasualtyWindowTest, BelongsToTheMainWindowAndOpensClearOfIt) {
    EXPECT_EQ(casualty.parentWidget(), &window);
    EXPECT_TRUE(casualty.isWindow());
    EXPECT_FALSE(casualty.isModal());
    EXPECT_FALSE(casualty.frameGeometry().intersects(window.frameGeometry()));
    EXPECT_EQ(casualty.frameGeometry().left(), window.frameGeometry().left());
    EXPECT_GT(casualty.frameGeometry().top(), window.frameGeometry().bottom());
}

// Where the screen has no room around the main window, it stands at its place over the board:
// over the lists and the picture, the commentary in view.
TEST(Placement, ClearOfTheMainWindowWhereTheScreenHasRoomElseNone) {
    const QSize size(274, 160), margins(0, 30);
    const QRect screen(0, 0, 1280, 1024);
    const struct {
        QRect main;
        std::optional<QPoint> at;
    } cases[] = {
        {QRect(10, 10, 500, 550), QPoint(10, 568)},     // under it
        {QRect(600, 600, 500, 420), QPoint(318, 600)},  // no room under: to its left
        {QRect(0, 600, 500, 420), QPoint(508, 600)},    // nor to its left: to its right
        {QRect(0, 0, 1280, 1024), std::nullopt},        // none anywhere
    };
    for (const auto& c : cases) {
        const auto frame = placement::clearOf(c.main, size, screen, margins);
        ASSERT_EQ(frame.has_value(), c.at.has_value()) << c.main.x();
        if (frame) {
            EXPECT_EQ(frame->topLeft(), *c.at) << c.main.x();
            EXPECT_FALSE(frame->intersects(c.main));
        }
    }
    EXPECT_EQ(placement::kCasualtyOffset, QPoint(98, 330));
}

TEST_F(CasualtyWindowTest, OpensOnTheScreenWhereverTheMainWindowStands) {
    // The window is placed when it is loaded, so it is closed first and opened again after the
    // main window has moved.
    prompts.answer(runtime::vbYes);
    casualty.cmdClose_Click();
    const QRect screen = window.screen()->availableGeometry();
    // From here the usual offset of 98 and 330 would put the top edge 230 pixels below the bottom
    // of the screen, so the window has to be pulled back into view.
    window.move(screen.right() - 100, screen.bottom() - 100);
    open();
    EXPECT_TRUE(screen.contains(casualty.frameGeometry())) << casualty.frameGeometry().x();
}

TEST_F(CasualtyWindowTest, ShowRestoresAMinimizedWindow) {
    // Minimized still counts as loaded, so showing it must restore the window and keep its
    // captions.
    casualty.showMinimized();
    ASSERT_TRUE(casualty.isMinimized());
    showCasualties(window);
    EXPECT_FALSE(casualty.isMinimized());
    EXPECT_TRUE(casualty.isVisible());
    EXPECT_EQ(lose()->text(), "Loser Losses");  // brought forward, not loaded again
}

// The program ends when its last window closes, whichever that is.
TEST_F(CasualtyWindowTest, TheProgramEndsWithItsLastWindow) {
    // The main window goes first while its child window stays up. Events are processed before each
    // count is read, so an end that was queued would have arrived.
    window.close();
    QCoreApplication::processEvents();
    EXPECT_EQ(ends, 0) << "the casualties window is still open";
    EXPECT_TRUE(casualty.isVisible());
    prompts.answer(runtime::vbYes);
    casualty.cmdClose_Click();
    QCoreApplication::processEvents();
    EXPECT_EQ(ends, 1);
}

TEST_F(CasualtyWindowTest, TheProgramEndsWhenTheMainWindowClosesLast) {
    // The opposite order: closing the casualties window must not end the program while the main
    // window is open.
    casualty.close();  // the title bar's close button
    QCoreApplication::processEvents();
    EXPECT_EQ(ends, 0);
    window.close();
    QCoreApplication::processEvents();
    EXPECT_EQ(ends, 1);
}

// Built on the base fixture, so the casualties window is not opened here and the main window is
// the last one from the start.
TEST_F(WindowTest, ClosingTheMainWindowAloneEndsTheProgram) {
    window.close();
    QCoreApplication::processEvents();
    EXPECT_EQ(ends, 1);
}

}  // namespace
}  // namespace windows::testing

namespace windows::testing {
namespace {

// A deal made from the Casualties window gives the keys back to the battle: Down and Return, as
// a player presses them for a card, play a card, never Pursue; once the user clicks in the
// window or tabs in it, its keys are its own again. The keys it passes on move the card the
// closed list shows, and open no list: under Wayland a list opened from them may get no key.
// A letter shows the next card whose name begins with it.
TEST_F(WindowTest, ADealMadeFromTheCasualtiesWindowGivesTheKeysBackToTheBattle) {
    playScriptedBattle(prompts, random, window, false);
    const double round = window.state().Cards.RoundNo;
    fmCasualty& casualties = window.casualtyWindow();
    casualties.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&casualties));
    prompts.reply({"2", "1", "3", "2"});
    random.addPlainShuffle();
    QTest::keyClick(&casualties, Qt::Key_N, Qt::ControlModifier);
    ASSERT_EQ(window.state().Cards.RoundNo, 0);
    ASSERT_TRUE(casualties.isVisible());
    // Where the window system left the keys in the Casualties window, as a compositor may.
    casualties.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&casualties));
    QWidget* held = casualties.focusWidget() != nullptr ? casualties.focusWidget() : &casualties;
    QTest::keyClick(held, Qt::Key_Return);
    EXPECT_FALSE(window.state().fmCasualty.pursued);
    QComboBox* list = List("cmbAttacker");
    ASSERT_EQ(list->currentIndex(), -1);
    ASSERT_EQ(list->count(), 2);
    ASSERT_EQ(list->itemText(0).toStdString(), "Frontal Assault");
    ASSERT_EQ(list->itemText(1).toStdString(), "Frontal Assault");
    const struct {
        Qt::Key key;
        int shown;
    } moves[] = {{Qt::Key_Up, 0},    {Qt::Key_Down, 1}, {Qt::Key_Down, 1}, {Qt::Key_Home, 0},
                 {Qt::Key_End, 1},   {Qt::Key_F, 0},    {Qt::Key_F, 1},    {Qt::Key_X, 1},
                 {Qt::Key_Space, 1}, {Qt::Key_F4, 1},   {Qt::Key_Up, 0}};
    for (const auto& move : moves) {
        QTest::keyClick(held, move.key);
        EXPECT_EQ(list->currentIndex(), move.shown)
            << QKeySequence(move.key).toString().toStdString();
        EXPECT_FALSE(list->view()->isVisible());
        EXPECT_EQ(window.state().Cards.RoundNo, 0);
    }
    dice({2, 1, 1, 3});
    QTest::keyClick(held, Qt::Key_Return);
    EXPECT_EQ(window.state().Cards.RoundNo, round);  // the same card, played as before
    EXPECT_FALSE(window.state().fmCasualty.pursued);
    EXPECT_EQ(random.remaining(), 0u);
    // The user's Tab makes the window's keys its own.
    casualties.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&casualties));
    QTest::keyClick(casualties.focusWidget() != nullptr ? casualties.focusWidget() : &casualties,
                    Qt::Key_Tab);
    QWidget* focused = casualties.focusWidget();
    ASSERT_NE(focused, nullptr);
    EXPECT_TRUE(focused->objectName() == QStringLiteral("cmdPursue") ||
                focused->objectName() == QStringLiteral("cmdClose"));
}

}  // namespace
}  // namespace windows::testing
