// SPDX-License-Identifier: GPL-3.0-or-later
// Save Battle and Open Battle over the real main window: a battle saved and opened again shows
// the same board and adds the same lines to the log; a damaged file is refused in a sentence
// that names its line, and the board and the log stay as they were.
#include <sys/stat.h>

#include <QAbstractFileIconProvider>
#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QListView>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include "windows/main/battle_log_model.h"
#include "windows/main/battle_log_tab.h"
#include "windows/main/file_dialogs.h"
#include "windows/main/log_line_delegate.h"
#include "windows/main/replay_bar.h"
#include "windows/main/review_tab.h"
#include "windows/main/review_text.h"

#include "window_fixture.h"

namespace windows::testing {
namespace {

class BattleFilesTest : public WindowTest {
  protected:
    std::vector<std::string> logLines() {
        std::vector<std::string> lines;
        for (std::size_t i = 0; i < window.session().logShown(); ++i) {
            lines.emplace_back(window.session().log().line(i));
        }
        return lines;
    }
    // The battle's board, less the replay bar's step.
    std::vector<std::string> battleBoard() {
        std::vector<std::string> board = Board(window);
        board.erase(
            std::remove_if(board.begin(), board.end(),
                           [](const std::string& item) { return item.rfind("lblStep=", 0) == 0; }),
            board.end());
        return board;
    }
    QTemporaryDir folder;
};

// Save Battle and Open Battle use the program's one save and open dialogs, with the Battle
// Log's mends: Qt's own dialog, and types named from names alone.
TEST_F(BattleFilesTest, TheBattlesDialogsAreTheProgramsOwn) {
    playScriptedBattle(prompts, random, window);
    for (const char* action : {"menSave", "menOpen"}) {
        QString seen;
        QTimer::singleShot(0, &window, [&seen] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr) {
                return;
            }
            seen =
                dialog->objectName() + QLatin1Char(' ') + dialog->directory().path() +
                QLatin1Char(' ') +
                (dialog->testOption(QFileDialog::DontUseNativeDialog) ? QStringLiteral("qt")
                                                                      : QStringLiteral("native")) +
                QLatin1Char(' ') +
                dialog->iconProvider()->type(QFileInfo(QStringLiteral("/proc/kmsg")));
            dialog->reject();
        });
        Action(action)->trigger();
        const QString folder = file_dialogs::defaultFolder();
        EXPECT_EQ(seen,
                  QStringLiteral("%1 %2 qt File")
                      .arg(QLatin1String(std::string_view(action) == "menSave" ? "dlgSaveBattle"
                                                                               : "dlgOpenBattle"),
                           folder));
    }
}

TEST_F(BattleFilesTest, SaveIsOfferedOnceABattleIsDealt) {
    EXPECT_FALSE(Action("menSave")->isEnabled());
    EXPECT_EQ(window.document().saveTo(folder.filePath(QStringLiteral("none.halvory"))),
              QStringLiteral("There is no battle to save: deal one first."));
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("none.halvory"))));
    playScriptedBattle(prompts, random, window);
    EXPECT_TRUE(Action("menSave")->isEnabled());
    EXPECT_TRUE(Action("menOpen")->isEnabled());
}

TEST_F(BattleFilesTest, ASavedBattleOpensAsItWasPlayed) {
    playScriptedBattle(prompts, random, window);
    const std::vector<std::string> board = battleBoard();
    const battle::State state = window.state();
    const std::vector<std::string> played = logLines();
    const QString path = folder.filePath(QStringLiteral("battle.halvory"));
    ASSERT_EQ(window.document().saveTo(path), std::nullopt);

    Action("menClear")->trigger();
    const std::size_t before = window.session().log().count();
    ASSERT_EQ(window.document().open(path), std::nullopt);
    // It opens at its first step, the deal, with the replay bar; End goes to the last.
    const auto bar = find<ReplayBar>("barReplay");
    const auto step = [this] { return Label("lblStep")->text().toStdString(); };
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(step(), "Step 1 of 3: the deal");
    // Its buttons are in the Tab order, each with the desktop's picture beside its words.
    for (const char* name : {"cmdFirst", "cmdBack", "cmdForward", "cmdLast", "cmdPlayOn"}) {
        QWidget* button = bar->buttonOf(Action(name));
        ASSERT_NE(button, nullptr) << name;
        EXPECT_EQ(button->focusPolicy(), Qt::TabFocus) << name;
        EXPECT_FALSE(Action(name)->icon().isNull()) << name;
    }
    EXPECT_FALSE(window.casualtyWindow().isOpen());
    EXPECT_FALSE(Action("cmdBack")->isEnabled());
    QTest::keyClick(&window, Qt::Key_End);
    EXPECT_EQ(step(), "Step 3 of 3: Pursue, roll 5");
    EXPECT_FALSE(Action("cmdForward")->isEnabled());
    EXPECT_EQ(battleBoard(), board);
    EXPECT_EQ(window.state(), state);
    EXPECT_TRUE(window.casualtyWindow().isOpen());
    // The log tells the battle again, under a header of its own, line for line.
    std::vector<std::string> again = logLines();
    again.erase(again.begin(), again.begin() + static_cast<long>(before));
    std::vector<std::string> expected = played;
    expected.front() = "Battle 2";
    EXPECT_EQ(again, expected);
    EXPECT_EQ(random.remaining(), 0u);

    // Back and Home: the board as it was after the card, then as dealt, the log with it.
    QTest::keyClick(&window, Qt::Key_Left);
    EXPECT_EQ(step(), "Step 2 of 3: round 1, the attacker plays Frontal Assault");
    EXPECT_TRUE(window.casualtyWindow().isOpen());
    EXPECT_EQ(window.session().logShown(), before + played.size() - 1);
    QTest::keyClick(&window, Qt::Key_Home);
    EXPECT_EQ(step(), "Step 1 of 3: the deal");
    EXPECT_EQ(items(List("cmbAttacker")),
              (std::vector<std::string>{"Frontal Assault", "Frontal Assault"}));
    EXPECT_FALSE(window.casualtyWindow().isOpen());
    QTest::keyClick(&window, Qt::Key_Right);
    EXPECT_EQ(step(), "Step 2 of 3: round 1, the attacker plays Frontal Assault");
    // A click on the line of the pursuit goes to its step; Return on a line does the same.
    Action("menLog")->trigger();
    window.lstLog_Click(before + played.size() - 1);
    EXPECT_EQ(step(), "Step 3 of 3: Pursue, roll 5");
    auto* log = window.logTab()->findChild<QAbstractItemView*>(QStringLiteral("lstLog"));
    ASSERT_NE(log, nullptr);
    const auto* logModel = static_cast<const BattleLogModel*>(log->model());
    log->setCurrentIndex(logModel->index(logModel->rowsOf(before + 5).first));  // the first card
    QTest::keyClick(log, Qt::Key_Return);
    EXPECT_EQ(step(), "Step 2 of 3: round 1, the attacker plays Frontal Assault");
    window.lstLog_Click(before + played.size() - 1);
    EXPECT_EQ(step(), "Step 3 of 3: Pursue, roll 5");
    // Play on, from the Play menu's key: the bar goes, the battle is a live one again, and the
    // log says where it went on from.
    QTest::keyClick(&window, Qt::Key_Home);
    EXPECT_TRUE(Action("menPlayOn")->isEnabled());
    QTest::keyClick(&window, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_FALSE(window.session().replaying());
    EXPECT_FALSE(Action("menPlayOn")->isEnabled());
    EXPECT_TRUE(List("cmbAttacker")->isEnabled());
    EXPECT_EQ(logLines().back(), "Played on from step 1, with new dice");
}

// The log marks the lines of the step the replay shows and brings them into view; a click on a
// line goes to its step with the list held still, so that the line stays under the pointer.
TEST_F(BattleFilesTest, TheLogMarksTheStepShownAndKeepsAClickedLineUnderThePointer) {
    playScriptedBattle(prompts, random, window);
    const QString path = folder.filePath(QStringLiteral("battle.halvory"));
    ASSERT_EQ(window.document().saveTo(path), std::nullopt);
    Action("menLog")->trigger();
    auto* log = window.logTab()->findChild<QAbstractItemView*>(QStringLiteral("lstLog"));
    ASSERT_NE(log, nullptr);
    const auto* model = static_cast<const BattleLogModel*>(log->model());
    const std::size_t before = window.session().log().count();
    ASSERT_EQ(window.document().open(path), std::nullopt);
    const std::size_t after = window.session().log().count();
    // The lines of the log that are marked, as [first, end) of the lines of this battle.
    const auto marked = [&] {
        std::vector<std::size_t> lines;
        for (int row = 0; row < model->rowCount(); ++row) {
            if (model->index(row).data(BattleLogModel::kMarkedRole).toBool() &&
                (lines.empty() || lines.back() != model->lineOf(row) - before)) {
                lines.push_back(model->lineOf(row) - before);
            }
        }
        return lines.empty() ? std::pair<std::size_t, std::size_t>{0, 0}
                             : std::pair{lines.front(), lines.back() + 1};
    };
    using Lines = std::pair<std::size_t, std::size_t>;
    // What a screen reader hears of the battle's lines: the lines of the step described as such,
    // the others not at all.
    const auto heardAsStep = [&] {
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(log);
        std::vector<std::size_t> lines;
        for (std::size_t line = before; line < after; ++line) {
            const QString said =
                list->child(static_cast<int>(line))->text(QAccessible::Description);
            if (!said.isEmpty()) {
                EXPECT_EQ(said, QStringLiteral("The step shown")) << line;
                lines.push_back(line - before);
            }
        }
        return lines.empty() ? std::pair<std::size_t, std::size_t>{0, 0}
                             : std::pair{lines.front(), lines.back() + 1};
    };
    // The deal's five lines, the card's fourteen, the pursuit's one.
    EXPECT_EQ(marked(), (Lines{0, 5}));
    EXPECT_EQ(heardAsStep(), (Lines{0, 5}));
    EXPECT_EQ(model->index(model->rowsOf(before).first).data(Qt::AccessibleDescriptionRole),
              QStringLiteral("The step shown"));
    QTest::keyClick(&window, Qt::Key_Right);
    EXPECT_EQ(marked(), (Lines{5, 19}));
    EXPECT_EQ(heardAsStep(), (Lines{5, 19}));
    QTest::keyClick(&window, Qt::Key_End);
    EXPECT_EQ(marked(), (Lines{19, 20}));
    EXPECT_EQ(heardAsStep(), (Lines{19, 20}));
    EXPECT_EQ(after - before, 20u);

    // A list a few rows high: a step's lines do not all fit in it.
    log->setFixedHeight(log->sizeHintForRow(0) * 5 + 2 * log->frameWidth());
    QApplication::processEvents();
    QTest::keyClick(&window, Qt::Key_Home);
    const QRect view = log->viewport()->rect();
    // Stepped to by a key, the step's first line comes into view, and no blank row of the lines
    // still to come fills the list below it.
    const auto noBlankBelow = [&] {
        const int bottom = log->viewport()->rect().bottom() - 1;
        return log->indexAt(QPoint(1, bottom)).row() <= model->lastShownRow();
    };
    QTest::keyClick(&window, Qt::Key_Right);
    EXPECT_TRUE(view.contains(log->visualRect(model->index(model->firstMarkedRow()))));
    EXPECT_TRUE(noBlankBelow());
    QTest::keyClick(&window, Qt::Key_Home);
    EXPECT_TRUE(noBlankBelow());
    EXPECT_TRUE(view.contains(log->visualRect(model->index(model->firstMarkedRow()))));
    // Wrapped again (a new font, a new width, the tab opened), the list goes back to the step.
    QFont larger = log->font();
    larger.setPointSizeF(larger.pointSizeF() + 1);
    log->setFont(larger);
    QApplication::processEvents();
    EXPECT_TRUE(noBlankBelow());
    EXPECT_TRUE(view.contains(log->visualRect(model->index(model->firstMarkedRow()))));
    // Back from the last step with the list at its end: the card's lines are in view, and the
    // pursuit's row, blank now, gives its place to a line above.
    log->setFixedHeight(log->sizeHintForRow(0) * 20 + 2 * log->frameWidth());
    QApplication::processEvents();
    QTest::keyClick(&window, Qt::Key_End);
    log->scrollToBottom();
    QTest::keyClick(&window, Qt::Key_Left);
    EXPECT_TRUE(noBlankBelow());
    // The same with the log's tab in the back at the step: once in front, it shows the step.
    QTest::keyClick(&window, Qt::Key_End);
    log->scrollToBottom();
    Action("menReview")->trigger();
    ASSERT_FALSE(log->isVisible());
    QTest::keyClick(&window, Qt::Key_Left);
    Action("menLog")->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return noBlankBelow(); }, 5000));
    log->setFixedHeight(log->sizeHintForRow(0) * 5 + 2 * log->frameWidth());
    QApplication::processEvents();

    // At the pursuit, a click on a line in the middle of the card's, at the top: the list does
    // not move under it, though the card's first line is above.
    const QModelIndex clicked = model->index(model->rowsOf(before + 12).first);
    const auto clickAtTop = [&](bool withKey) {
        QTest::keyClick(&window, Qt::Key_End);
        log->scrollTo(clicked, QAbstractItemView::PositionAtTop);
        const QRect under = log->visualRect(clicked);
        EXPECT_TRUE(view.contains(under));
        if (withKey) {
            log->setCurrentIndex(clicked);
            QTest::keyClick(log, Qt::Key_Return);
        } else {
            QTest::mouseClick(log->viewport(), Qt::LeftButton, {}, under.center());
        }
        EXPECT_EQ(window.session().replayStep(), 1u);
        EXPECT_EQ(marked(), (Lines{5, 19}));
        EXPECT_EQ(log->visualRect(clicked), under);
    };
    clickAtTop(false);
    // Return on a line holds the list still as well.
    clickAtTop(true);

    // Played on, the battle is live again: nothing is marked.
    QTest::keyClick(&window, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(marked(), (Lines{0, 0}));
}

// The log's rows drawn from the pictures it keeps are the rows drawn anew, pixel for pixel:
// marked and not, in the default palette and a dark one, when first drawn and when kept.
TEST_F(BattleFilesTest, TheLogsKeptRowsAreTheRowsDrawnAnew) {
    playScriptedBattle(prompts, random, window);
    const QString path = folder.filePath(QStringLiteral("battle.halvory"));
    ASSERT_EQ(window.document().saveTo(path), std::nullopt);
    Action("menLog")->trigger();
    ASSERT_EQ(window.document().open(path), std::nullopt);
    // The card's lines marked below the deal's.
    QTest::keyClick(&window, Qt::Key_Right);
    auto* log = window.logTab()->findChild<QAbstractItemView*>(QStringLiteral("lstLog"));
    ASSERT_NE(log, nullptr);
    auto* delegate = dynamic_cast<LogLineDelegate*>(log->itemDelegate());
    ASSERT_NE(delegate, nullptr);
    log->setFixedHeight(log->sizeHintForRow(0) * 24 + 2 * log->frameWidth());
    log->scrollToTop();
    QApplication::processEvents();
    // The rows in view with text, marked and not: one picture each.
    int withText = 0, markedRows = 0;
    for (int row = 0; row < log->model()->rowCount(); ++row) {
        const QModelIndex index = log->model()->index(row, 0);
        if (log->viewport()->rect().intersects(log->visualRect(index)) &&
            !index.data(Qt::DisplayRole).toString().isEmpty()) {
            ++withText;
            markedRows += index.data(BattleLogModel::kMarkedRole).toBool() ? 1 : 0;
        }
    }
    ASSERT_EQ(withText, 24);
    ASSERT_GT(markedRows, 0);
    ASSERT_LT(markedRows, withText);
    QPalette dark(log->palette());
    for (auto [role, colour] : {std::pair{QPalette::Base, QColor(0x23, 0x26, 0x29)},
                                std::pair{QPalette::Text, QColor(0xef, 0xf0, 0xf1)},
                                std::pair{QPalette::Highlight, QColor(0x3d, 0xae, 0xe9)}}) {
        dark.setColor(role, colour);
    }
    for (const QPalette& palette : {log->palette(), dark}) {
        log->setPalette(palette);
        QApplication::processEvents();
        delegate->keepPictures(false);
        const QImage anew = log->viewport()->grab().toImage();
        EXPECT_EQ(delegate->keptPictures(), 0);
        delegate->keepPictures(true);
        const QImage first = log->viewport()->grab().toImage();
        EXPECT_EQ(delegate->keptPictures(), withText);
        const QImage kept = log->viewport()->grab().toImage();
        EXPECT_EQ(delegate->keptPictures(), withText);
        EXPECT_TRUE(first == anew);
        EXPECT_TRUE(kept == anew);
    }
}

// A step shown while the log's tab was never in front: once it is, it shows that step, with no
// blank rows of the lines to come.
TEST_F(BattleFilesTest, TheLogFirstShownInAReplayShowsItsStep) {
    playScriptedBattle(prompts, random, window);
    playScriptedBattle(prompts, random, window);
    Action("menReview")->trigger();
    window.lstReview_Click(1);  // the card of the second battle
    ASSERT_TRUE(window.session().replaying());
    Action("menLog")->trigger();
    auto* log = window.logTab()->findChild<QAbstractItemView*>(QStringLiteral("lstLog"));
    const auto* model = static_cast<const BattleLogModel*>(log->model());
    const auto noBlankBelow = [&] {
        const int bottom = log->viewport()->rect().bottom() - 1;
        return log->indexAt(QPoint(1, bottom)).row() <= model->lastShownRow();
    };
    ASSERT_TRUE(QTest::qWaitFor(noBlankBelow, 5000));
    EXPECT_TRUE(
        log->viewport()->rect().contains(log->visualRect(model->index(model->firstMarkedRow()))));
}

TEST_F(BattleFilesTest, ADamagedFileIsRefusedWithItsLineAndChangesNothing) {
    playScriptedBattle(prompts, random, window);
    const QString path = folder.filePath(QStringLiteral("battle.halvory"));
    ASSERT_EQ(window.document().saveTo(path), std::nullopt);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    bytes.replace("faces=2,", "faces=5,");
    file.seek(0);
    file.write(bytes);
    file.close();

    const std::vector<std::string> board = battleBoard();
    const std::size_t logged = window.session().log().count();
    EXPECT_EQ(window.document().open(path),
              path + QStringLiteral(" is not a battle Halvory can open: line 5: the checksum does "
                                    "not match: the line was changed or damaged."));
    EXPECT_EQ(battleBoard(), board);
    EXPECT_EQ(window.session().log().count(), logged);
    EXPECT_EQ(window.document().open(folder.filePath(QStringLiteral("missing.halvory"))),
              folder.filePath(QStringLiteral("missing.halvory")) +
                  QStringLiteral(" could not be opened: No such file or directory."));
    EXPECT_EQ(window.document().open(folder.path()),
              folder.path() + QStringLiteral(" is a folder, not a battle."));
    // A FIFO or a device is refused without a byte read: neither ever holds the window.
    const QString fifo = folder.filePath(QStringLiteral("fifo.halvory"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_EQ(window.document().open(fifo), fifo + QStringLiteral(" is a FIFO, not a battle."));
    EXPECT_EQ(window.document().open(QStringLiteral("/dev/zero")),
              QStringLiteral("/dev/zero is a device, not a battle."));
    EXPECT_EQ(battleBoard(), board);
}

// The review of a battle played here: a row for its one choice, worked out in the background;
// a click on it replays the battle at that step.
TEST_F(BattleFilesTest, TheReviewListsEachChoiceAndGoesToIt) {
    EXPECT_FALSE(Action("menReview")->isEnabled());
    playScriptedBattle(prompts, random, window);
    ASSERT_TRUE(Action("menReview")->isEnabled());
    Action("menReview")->trigger();
    ASSERT_NE(window.reviewTab(), nullptr);
    EXPECT_TRUE(window.reviewTab()->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([this] { return window.reviewTab()->done(); }, 60000));
    auto* list = window.reviewTab()->findChild<QListView*>(QStringLiteral("lstReview"));
    const QAbstractItemModel* rows = list->model();
    ASSERT_TRUE(QTest::qWaitFor(
        [rows] {
            return rows->rowCount() == 1 &&
                   !rows->index(0, 0).data().toString().endsWith(QStringLiteral("..."));
        },
        5000));
    const QString row = rows->index(0, 0).data().toString();
    EXPECT_TRUE(row.startsWith(QStringLiteral("Round 1: Frontal Assault "))) << row.toStdString();
    // Its only card is the best one.
    EXPECT_TRUE(row.endsWith(QStringLiteral("%, the best"))) << row.toStdString();
    EXPECT_FALSE(rows->index(0, 0).data(Qt::FontRole).value<QFont>().bold());
    EXPECT_TRUE(Label("lblReview")
                    ->text()
                    .startsWith(QStringLiteral(
                        "Each row gives the attacker's chance of winning the battle")));
    EXPECT_FALSE(rows->index(0, 0).data(Qt::ToolTipRole).toString().isEmpty());
    const std::size_t logged = window.session().log().count();
    // Space on the row does what a click does.
    list->setCurrentIndex(rows->index(0, 0));
    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_TRUE(window.session().replaying());
    // The row goes to the step it names: its card, played.
    EXPECT_EQ(window.session().replayStep(), 1u);
    EXPECT_EQ(Label("lblStep")->text(),
              QStringLiteral("Step 2 of 3: round 1, the attacker plays Frontal Assault"));
    // Neither the review nor the replay writes into the log: the replay shows it up to the
    // step, all but the pursuit.
    EXPECT_EQ(window.session().log().count(), logged);
    EXPECT_EQ(window.session().logShown(), logged - 1);
}

// While the defender's hand is hidden, a screen reader hears nothing of it either.
TEST_F(BattleFilesTest, TheHiddenHandIsHiddenOnEveryChannel) {
    playScriptedBattle(prompts, random, window, false);
    QLabel* hand = Label("lblDefenderHand");
    ASSERT_FALSE(hand->isVisible());
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(hand);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->text(QAccessible::Name), QStringLiteral("Defender's hand, hidden"));
    EXPECT_FALSE(read->text(QAccessible::Description).contains(QStringLiteral("Frontal")));
    EXPECT_FALSE(read->text(QAccessible::Name).contains(QStringLiteral("Frontal")));
    window.menDef_Click();
    EXPECT_TRUE(read->text(QAccessible::Name).contains(QStringLiteral("Frontal Assault")));
}

// A review belongs to its battle: a new deal empties it, and a row kept from before leads to no
// replay of another battle.
TEST_F(BattleFilesTest, ANewDealEmptiesTheReviewAndAStaleRowGoesNowhere) {
    playScriptedBattle(prompts, random, window);
    Action("menReview")->trigger();
    ASSERT_TRUE(QTest::qWaitFor([this] { return window.reviewTab()->done(); }, 60000));
    const QAbstractItemModel* rows =
        window.reviewTab()->findChild<QListView*>(QStringLiteral("lstReview"))->model();
    ASSERT_EQ(rows->rowCount(), 1);
    ASSERT_EQ(window.reviewTab()->battle(), window.session().battleSerial());

    playScriptedBattle(prompts, random, window, false);
    EXPECT_EQ(rows->rowCount(), 0);
    EXPECT_EQ(window.reviewTab()->battle(), std::nullopt);
    EXPECT_EQ(Label("lblReview")->text(),
              QStringLiteral("Review Battle, in the Play menu, reviews the battle on the board."));
    window.lstReview_Click(0);  // as a row of the battle before would ask
    EXPECT_FALSE(window.session().replaying());
}

// A row says the card played against the best in plain words: to a tenth of a point when exact,
// "about" to the point when simulated, and "played on" after a replay went on; its tooltip
// gives what the figures rest on.
TEST(ReviewText, SaysTheCardPlayedAndTheOneThatStoodClearlyHigher) {
    using odds::Card;
    const struct {
        bool known, exact, playedOn, clearlyHigher;
        Card best;
        double bestChance;
        const char* row;
        const char* toolTip;
    } cases[] = {
        {false, false, false, false, Card::kProbe, 0, "Round 2: Probe: working it out...", ""},
        {true, true, false, false, Card::kProbe, 0.641, "Round 2: Probe 64.1%, the best",
         "Probe 64.10%. Exact: every roll of the dice and every hand the defender may have held "
         "counted, with the best later cards from what the attacker would have seen by then."},
        {true, true, false, false, Card::kBombard, 0.645,
         "Round 2: Probe 64.1%; Bombard 64.5%, less than a point higher", nullptr},
        {true, true, false, true, Card::kBombard, 0.71, "Round 2: Probe 64.1%; Bombard was 71.0%",
         "Probe 64.10%; Bombard 71.00%. Exact: every roll of the dice and every hand the defender "
         "may have held counted, with the best later cards from what the attacker would have "
         "seen by then."},
        {true, false, false, false, Card::kBombard, 0.645,
         "Round 2: Probe about 64%; Bombard about 65%, no better within the simulation's margin",
         "Probe 64.1% (95% interval 63.1\u201365.1%); Bombard 64.5% (95% interval "
         "63.5\u201365.5%). Simulated: the best later play could not be worked out within 2 s, "
         "so the later cards follow the fixed rule (the card the defender can hold fewest copies "
         "of), which may put the chances a point or more below the best play's."},
        {true, true, true, false, Card::kProbe, 0.641, "Round 2: Probe 64.1%, the best (played on)",
         "Probe 64.10%. Exact: every roll of the dice and every hand the defender may have held "
         "counted, with the best later cards from what the attacker would have seen by then. "
         "Played on here from an earlier step, with new dice."},
        {false, false, true, false, Card::kProbe, 0,
         "Round 2: Probe (played on): working it out...", ""},
    };
    for (const auto& c : cases) {
        odds::ReviewRow row;
        row.round = 2;
        row.played = Card::kProbe;
        row.known = c.known;
        row.exact = c.exact;
        row.playedOn = c.playedOn;
        row.clearlyHigher = c.clearlyHigher;
        row.playedChance = 0.641;
        row.best = c.best;
        row.bestChance = c.bestChance;
        row.playedLow = c.exact ? 0.641 : 0.631;
        row.playedHigh = c.exact ? 0.641 : 0.651;
        row.bestLow = c.exact ? c.bestChance : c.bestChance - 0.01;
        row.bestHigh = c.exact ? c.bestChance : c.bestChance + 0.01;
        EXPECT_EQ(review_text::row(row).toStdString(), c.row);
        if (c.toolTip != nullptr) {
            EXPECT_EQ(review_text::toolTip(row, 2).toStdString(), c.toolTip) << c.row;
        }
    }
    // A card played that the Odds there mark level with another is not called the best alone.
    odds::ReviewRow level;
    level.round = 2;
    level.played = level.best = Card::kProbe;
    level.known = level.exact = level.level = true;
    level.playedChance = level.playedLow = level.playedHigh = 0.641;
    EXPECT_EQ(review_text::row(level).toStdString(), "Round 2: Probe 64.1%, level with the best");
    // A row whose figures follow the look-ahead rule, as the Odds there, says so.
    odds::ReviewRow ahead;
    ahead.round = 2;
    ahead.played = ahead.best = Card::kProbe;
    ahead.known = ahead.exact = true;
    ahead.rule = odds::ReviewRow::Rule::kLookAhead;
    ahead.playedChance = ahead.playedLow = ahead.playedHigh = 0.641;
    EXPECT_EQ(review_text::row(ahead).toStdString(), "Round 2: Probe 64.1%, the best (look-ahead)");
    EXPECT_EQ(review_text::toolTip(ahead, 2).toStdString(),
              "Probe 64.10%. Exact for the look-ahead rule, as the Odds there: the best later play "
              "could not be worked out within 2 s, so at the next choice the card that would do "
              "best were every card after it the one the defender is least likely to answer, and "
              "that card each time after; the best play may do a little better.");
}

// The words under the list say what a row's figures are and why rounds are missing; "about"
// and "played on" only where a row has them.
TEST(ReviewText, TheWordsUnderTheListSayWhatTheFiguresAre) {
    odds::Review::Progress progress;
    progress.rows.resize(2);
    progress.done = 1;
    EXPECT_EQ(review_text::status(progress), QStringLiteral("1 of 2 choices worked out..."));
    progress.done = 2;
    const std::string opening =
        "Each row gives the attacker's chance of winning the battle with the card it played, and "
        "with the best card there, from what it knew then.";
    const std::string rounds =
        " Rounds the defender led are not listed: there the attacker's answer is not its choice. "
        "In bold, where another card was clearly better.";
    const std::string closing = " A click on a row goes to it; hover over it for the details.";
    for (odds::ReviewRow& row : progress.rows) {
        row.exact = true;
    }
    EXPECT_EQ(review_text::status(progress).toStdString(),
              opening + " Every figure is exact." + rounds + closing);
    progress.rows[1].exact = false;
    progress.rows[1].playedOn = true;
    EXPECT_EQ(review_text::status(progress).toStdString(),
              opening +
                  " A figure marked \"about\" is simulated: within a point either way, 19 times in "
                  "20, of what a fixed rule for the later cards gives; the others are exact." +
                  rounds + " \"Played on\": played here after the battle was replayed." + closing);
}

}  // namespace
}  // namespace windows::testing
