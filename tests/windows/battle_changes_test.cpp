// SPDX-License-Identifier: GPL-3.0-or-later
// Nothing the player saved or played is lost without a question: over a changed battle with a
// file, the title bar's close, End, Open, Open Recent and a drop ask Save, Discard or Cancel;
// View, Hide, Clear and a cancelled Draw at any step of a replay leave the file as it was; a
// save that would drop moves says which; Undo Play On brings them back; and Resume brings back
// the title and Save's target.
#include <QAccessible>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QListView>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>
#include <functional>

#include "window_fixture.h"
#include "windows/main/battle_document.h"
#include "windows/main/help_window.h"
#include "windows/main/journal_keeper.h"
#include "windows/main/session_journal.h"

namespace windows::testing {
namespace {

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class BattleChangesTest : public WindowTest {
  public:
    using WindowTest::Action;
    using WindowTest::ends;
    using WindowTest::prompts;
    using WindowTest::SetUp;
    using WindowTest::window;

    // A battle saved after its card, then pursued: changed since.
    void changedBattle() {
        playScriptedBattle(prompts, random, window, false);
        ASSERT_EQ(window.document().saveTo(path), std::nullopt);
        saved = fileBytes(path);
        dice({battle::testing::kScriptedPursuitDie});
        window.session().pursue();
        ASSERT_TRUE(window.isWindowModified());
    }
    // Another battle, on the disk.
    QString anotherFile() {
        QString other = folder.filePath(QStringLiteral("other.halvory"));
        QFile file(other);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(fileBytes(path));
        return other;
    }
    void drop(const QString& file) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(file)});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(&window, &enter);
        QDropEvent event(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&window, &event);
        EXPECT_TRUE(event.isAccepted());
        QApplication::processEvents();
    }

    QTemporaryDir folder;
    QString path = folder.filePath(QStringLiteral("evening.halvory"));
    QByteArray saved;
};

// A window of its own, for each case of a table.
struct Case : BattleChangesTest {
    void TestBody() override {}
};

// Every way of letting the battle go over a changed battle with a file asks first; each answer
// does what it says, and the file changes only with Save.
TEST_F(BattleChangesTest, EveryWayOfLettingAChangedBattleGoAsksSaveDiscardOrCancel) {
    struct Way {
        const char* name;
        std::function<void(BattleChangesTest&)> act;
        // Whether the battle was let go: the window closed, the program ended, the file dialog
        // or the other file opened.
        std::function<bool(BattleChangesTest&, const QStringList& seen)> wentOn;
    };
    const Way ways[] = {
        {"close", [](BattleChangesTest& t) { t.window.close(); },
         [](BattleChangesTest& t, const QStringList&) { return t.window.isHidden(); }},
        {"End",
         [](BattleChangesTest& t) {
             t.prompts.answer(runtime::vbYes);
             t.window.menEnd_Click();
         },
         [](BattleChangesTest& t, const QStringList&) { return t.ends == 1; }},
        {"Open", [](BattleChangesTest& t) { t.Action("menOpen")->trigger(); },
         [](BattleChangesTest&, const QStringList& seen) {
             return seen.contains(QStringLiteral("dlgOpenBattle"));
         }},
        {"Open Recent",
         [](BattleChangesTest& t) { t.window.document().openOrSay(t.anotherFile()); },
         [](BattleChangesTest& t, const QStringList&) {
             return t.window.document().path().endsWith(QStringLiteral("other.halvory"));
         }},
        {"a drop", [](BattleChangesTest& t) { t.drop(t.anotherFile()); },
         [](BattleChangesTest& t, const QStringList&) {
             return t.window.document().path().endsWith(QStringLiteral("other.halvory"));
         }},
    };
    const struct {
        QMessageBox::StandardButton answer;
        bool saves;
        bool goesOn;
    } answers[] = {
        {QMessageBox::Save, true, true},
        {QMessageBox::Discard, false, true},
        {QMessageBox::Cancel, false, false},
    };
    for (const Way& way : ways) {
        for (const auto& answer : answers) {
            SCOPED_TRACE(std::string(way.name) + ", answered " +
                         std::to_string(static_cast<int>(answer.answer)));
            Case t;
            t.SetUp();
            t.changedBattle();
            QString asked;
            ModalAnswers script([&asked, &answer](QWidget* modal) {
                if (auto* box = qobject_cast<QMessageBox*>(modal);
                    box != nullptr && modal->objectName() == QStringLiteral("dlgSaveChanges")) {
                    asked = box->text() + QLatin1Char(' ') + box->informativeText();
                    box->button(answer.answer)->click();
                } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
                    dialog->reject();
                }
            });
            way.act(t);
            QApplication::processEvents();
            EXPECT_EQ(script.seen.value(0), QStringLiteral("dlgSaveChanges"));
            EXPECT_EQ(asked, QStringLiteral("evening.halvory has changed since it was saved. Save "
                                            "the changes to the battle's file?"));
            EXPECT_EQ(way.wentOn(t, script.seen), answer.goesOn);
            EXPECT_EQ(fileBytes(t.path).contains("pursue; roll=5"), answer.saves);
            if (!answer.saves) {
                EXPECT_EQ(fileBytes(t.path), t.saved);
            }
        }
    }
}

// A battle unchanged since its save, or with no file, goes without a question; Draw and Clear
// never ask.
TEST_F(BattleChangesTest, NothingIsAskedWhereNothingWouldBeLostAndDrawAndClearNeverAsk) {
    playScriptedBattle(prompts, random, window, false);
    ASSERT_EQ(window.document().saveTo(path), std::nullopt);
    ModalAnswers script([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
    window.document().openOrSay(anotherFile());
    EXPECT_TRUE(window.document().path().endsWith(QStringLiteral("other.halvory")));
    dice({battle::testing::kScriptedPursuitDie});
    window.session().replayTo(window.session().replaySteps());
    window.session().playOn();
    window.session().pursue();
    ASSERT_TRUE(window.isWindowModified());
    window.menClear_Click();
    prompts.reply({"x"});
    Action("menDraw")->trigger();
    EXPECT_EQ(script.seen, QStringList());
}

// At every step of a replay of an opened battle, View, Hide, Clear and a cancelled Draw leave the
// battle as its file holds it: no mark, and Save writes the same bytes.
TEST_F(BattleChangesTest, ViewHideClearAndACancelledDrawInAReplayKeepTheFileAsItIs) {
    playScriptedBattle(prompts, random, window);
    window.menDef_Click();
    window.menHide_Click();
    ASSERT_EQ(window.document().saveTo(path), std::nullopt);
    const QByteArray file = fileBytes(path);
    const std::size_t steps = window.session().battleSteps().size();
    ASSERT_EQ(steps, 5u);
    const struct {
        const char* name;
        std::function<void(BattleChangesTest&)> act;
    } handlers[] = {
        {"View", [](BattleChangesTest& t) { t.Action("menDef")->trigger(); }},
        {"Hide", [](BattleChangesTest& t) { t.Action("menHide")->trigger(); }},
        {"Clear", [](BattleChangesTest& t) { t.Action("menClear")->trigger(); }},
        {"a cancelled Draw",
         [](BattleChangesTest& t) {
             t.prompts.reply({"x"});
             t.Action("menDraw")->trigger();
         }},
    };
    for (const auto& handler : handlers) {
        for (std::size_t step = 0; step < steps; ++step) {
            SCOPED_TRACE(std::string(handler.name) + " at step " + std::to_string(step));
            ASSERT_EQ(window.document().open(path), std::nullopt);
            window.session().replayTo(step);
            handler.act(*this);
            EXPECT_FALSE(window.isWindowModified());
            EXPECT_EQ(window.windowTitle(), QStringLiteral("evening.halvory[*] - Halvory"));
            ModalAnswers script([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
            Action("menSave")->trigger();
            EXPECT_EQ(script.seen, QStringList());
            EXPECT_EQ(fileBytes(path), file);
        }
    }
}

// A save over the file that would drop moves says which, and writes only when told to.
TEST_F(BattleChangesTest, ASaveThatWouldDropMovesSaysWhichFirst) {
    playScriptedBattle(prompts, random, window);
    window.menDef_Click();
    window.menHide_Click();
    ASSERT_EQ(window.document().saveTo(path), std::nullopt);
    const QByteArray file = fileBytes(path);
    ASSERT_EQ(window.document().open(path), std::nullopt);
    window.session().replayTo(1);
    window.cmdPlayOn_Click();
    for (const auto& [button, writes] : {std::pair{QStringLiteral("Cancel"), false},
                                         std::pair{QStringLiteral("&Save over it"), true}}) {
        QString asked;
        ModalAnswers script([&asked, button = button](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            asked = box->text() + QLatin1Char(' ') + box->informativeText();
            for (QAbstractButton* each : box->buttons()) {
                if (each->text() == button) {
                    each->click();
                }
            }
        });
        Action("menSave")->trigger();
        EXPECT_EQ(script.seen, QStringList{QStringLiteral("dlgSaveOver")});
        EXPECT_EQ(asked, QStringLiteral(
                             "Save over evening.halvory? The 3 moves after step 2 are dropped."));
        EXPECT_EQ(fileBytes(path) == file, !writes);
    }
    EXPECT_FALSE(window.isWindowModified());
    EXPECT_EQ(fileBytes(path).count('\n'), 5);  // the header, the deal's three lines, the card
}

// Undo Play On (Ctrl+Z) brings back what play on dropped, after a question where a move played
// since would go; the mark goes with it.
TEST_F(BattleChangesTest, UndoPlayOnBringsBackWhatPlayOnDropped) {
    playScriptedBattle(prompts, random, window);
    ASSERT_EQ(window.document().saveTo(path), std::nullopt);
    ASSERT_EQ(window.document().open(path), std::nullopt);
    EXPECT_FALSE(Action("menUndo")->isEnabled());
    window.session().replayTo(1);
    window.cmdPlayOn_Click();
    ASSERT_TRUE(Action("menUndo")->isEnabled());
    window.menDef_Click();  // played since
    EXPECT_TRUE(window.isWindowModified());
    prompts.answer(runtime::vbNo);
    QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(window.session().state().lblDefenderHand.Visible);
    prompts.answer(runtime::vbYes);
    QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(prompts.questions().size(), 2u);
    EXPECT_EQ(prompts.questions()[1].message,
              "Undo Play On? The move played since step 2 is dropped.");
    EXPECT_EQ(prompts.questions()[1].title, "Halvory");
    EXPECT_TRUE(window.session().replaying());
    EXPECT_EQ(window.session().replayStep(), 1u);
    EXPECT_EQ(window.session().battleSteps().size(), 3u);
    EXPECT_FALSE(window.isWindowModified());
    EXPECT_FALSE(Action("menUndo")->isEnabled());
}

// Keys pressed in the Help act in the Help: Home and End move its text, not the replay.
TEST_F(BattleChangesTest, HelpsKeysMoveTheHelpNotTheReplay) {
    playScriptedBattle(prompts, random, window);
    ASSERT_EQ(window.document().saveTo(path), std::nullopt);
    ASSERT_EQ(window.document().open(path), std::nullopt);
    window.session().replayTo(1);
    window.menHelp_Click();
    HelpWindow* help = window.helpWindow();
    ASSERT_NE(help, nullptr);
    help->resize(300, 200);  // short enough to scroll
    help->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(help));
    auto* text = help->findChild<QTextBrowser*>(QStringLiteral("helpText"));
    text->setFocus();
    QScrollBar* bar = text->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    for (const auto& [key, value] :
         {std::pair{Qt::Key_End, bar->maximum()}, std::pair{Qt::Key_Home, bar->minimum()}}) {
        QTest::keyClick(text, key);
        EXPECT_EQ(bar->value(), value);
        EXPECT_EQ(window.session().replayStep(), 1u);
    }
    QTest::keyClick(text, Qt::Key_Right);
    EXPECT_EQ(window.session().replayStep(), 1u);
    // In the main window they step the replay as before.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_End);
    EXPECT_EQ(window.session().replayStep(), 2u);
}

// After a kill, Resume brings back the battle's file: the title, the mark and Save's target.
TEST_F(BattleChangesTest, ResumeBringsBackTheTitleTheMarkAndSavesTarget) {
    const QString state = folder.filePath(QStringLiteral("state"));
    {
        auto journal = std::make_unique<SessionJournal>(state);
        journal_keeper::keep(&window, window.session(), *journal, [](const QString&) {});
        playScriptedBattle(prompts, random, window, false);
        ASSERT_EQ(window.document().saveTo(path), std::nullopt);
        dice({battle::testing::kScriptedPursuitDie});
        window.session().pursue();
        window.session().journalTo({});
        // The program is killed: its journal stays, unfinished.
    }
    runtime::ScriptedPrompts asked;
    fmHalvory next(asked, std::make_unique<runtime::ScriptedRandom>(), [] {});
    next.show();
    SessionJournal journal(state);
    ModalAnswers script([](QWidget* modal) {
        for (QAbstractButton* button : modal->findChildren<QAbstractButton*>()) {
            if (button->text().startsWith(QStringLiteral("&Resume"))) {
                button->click();
            }
        }
    });
    journal_keeper::keep(&next, next.session(), journal, [](const QString&) {});
    EXPECT_EQ(script.seen, QStringList{QStringLiteral("dlgLeftOver")});
    EXPECT_EQ(next.windowTitle(), QStringLiteral("evening.halvory[*] - Halvory"));
    EXPECT_EQ(next.document().path(), QFileInfo(path).absoluteFilePath());
    EXPECT_TRUE(next.isWindowModified());
    // Save goes to the file without a dialog.
    next.findChild<QAction*>(QStringLiteral("menSave"))->trigger();
    EXPECT_EQ(script.seen, QStringList{QStringLiteral("dlgLeftOver")});
    EXPECT_TRUE(fileBytes(path).contains("pursue; roll=5"));
    EXPECT_FALSE(next.isWindowModified());
    next.session().journalTo({});
}

}  // namespace
}  // namespace windows::testing

namespace windows::testing {
namespace {

// Every Tab stop of the main window and its panel has a name a screen reader says, the Odds
// table among them; and the log's lines a replay has not reached say nothing on the bus, as
// they show nothing on the screen.
TEST_F(WindowTest, EveryTabStopHasANameAndTheBusHearsWhatTheScreenShows) {
    playScriptedBattle(prompts, random, window);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("heard.halvory"));
    ASSERT_EQ(window.document().saveTo(path), std::nullopt);
    ASSERT_EQ(window.document().open(path), std::nullopt);
    window.session().replayTo(0);
    Action("menOdds")->trigger();
    QStringList unnamed;
    bool oddsReached = false;
    QWidget* first = window.nextInFocusChain();
    for (QWidget* w = first; w != nullptr; w = w->nextInFocusChain()) {
        if (w->isVisibleTo(&window) && (w->focusPolicy() & Qt::TabFocus) != 0 && w->isEnabled()) {
            QAccessibleInterface* heard = QAccessible::queryAccessibleInterface(w);
            const QString name = heard != nullptr ? heard->text(QAccessible::Name) : QString();
            if (name.trimmed().isEmpty()) {
                unnamed << w->metaObject()->className() + QStringLiteral(" ") + w->objectName();
            }
            oddsReached = oddsReached || w->objectName() == QStringLiteral("tblOdds");
        }
        if (w->nextInFocusChain() == first) {
            break;
        }
    }
    EXPECT_EQ(unnamed, QStringList());
    EXPECT_TRUE(oddsReached);

    Action("menLog")->trigger();
    auto* log = window.findChild<QAbstractItemView*>(QStringLiteral("lstLog"));
    ASSERT_NE(log, nullptr);
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(log);
    ASSERT_NE(list, nullptr);
    const std::size_t shown = window.session().logShown();
    ASSERT_LT(shown, static_cast<std::size_t>(list->childCount()));
    for (int i = 0; i < list->childCount(); ++i) {
        const QString heard = list->child(i)->text(QAccessible::Name);
        EXPECT_EQ(heard.isEmpty(), static_cast<std::size_t>(i) >= shown) << i;
    }
}

}  // namespace
}  // namespace windows::testing

namespace windows::testing {
namespace {

// The replay bar takes room of its own: shown under a board zoomed as far as the screen had
// room, it steps the zoom down rather than run the window off the screen.
TEST_F(WindowTest, TheReplayBarNeverRunsTheWindowOffTheScreen) {
    for (int step = 0; step < 5; ++step) {
        window.menZoomIn_Click();
    }
    const double before = window.zoom();
    playScriptedBattle(prompts, random, window);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("tall.halvory"));
    ASSERT_EQ(window.document().saveTo(path), std::nullopt);
    ASSERT_EQ(window.document().open(path), std::nullopt);
    QApplication::processEvents();
    const QSize room = window.screen()->availableGeometry().size();
    EXPECT_LE(window.frameGeometry().height(), room.height()) << window.zoom();
    EXPECT_LE(window.frameGeometry().width(), room.width()) << window.zoom();
    EXPECT_LE(window.zoom(), before);
}

}  // namespace
}  // namespace windows::testing
