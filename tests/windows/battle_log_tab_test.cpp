// SPDX-License-Identifier: GPL-3.0-or-later
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <QAbstractFileIconProvider>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QItemSelectionModel>
#include <QListView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <memory>
#include "windows/main/side_panel.h"

#include "window_fixture.h"
#include "windows/main/battle_log_model.h"
#include "windows/main/battle_log_tab.h"

namespace windows::testing {
namespace {

using battle::testing::kScriptedLog;

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

class BattleLogWindowTest : public WindowTest {
  protected:
    QAbstractItemView* view() const {
        return window.logTab()->findChild<QAbstractItemView*>(QStringLiteral("lstLog"));
    }
    // The log's lines as the rows show them: each line once, from its first row.
    std::vector<std::string> shown() const {
        std::vector<std::string> shown;
        const QAbstractItemModel* model = view()->model();
        for (int i = 0; i < model->rowCount(); ++i) {
            const QModelIndex row = model->index(i, 0);
            if (!row.data(BattleLogModel::kContinuesRole).toBool()) {
                shown.push_back(row.data(BattleLogModel::kLineRole).toString().toStdString());
            }
        }
        return shown;
    }
    // The first row of log line `line`.
    QModelIndex rowOfLine(int line) const {
        const QAbstractItemModel* model = view()->model();
        for (int i = 0, seen = -1; i < model->rowCount(); ++i) {
            if (!model->index(i, 0).data(BattleLogModel::kContinuesRole).toBool() &&
                ++seen == line) {
                return model->index(i, 0);
            }
        }
        return {};
    }
    std::string clipboard() const { return QGuiApplication::clipboard()->text().toStdString(); }
    // The scripted battle in the log at a large font: its long lines no longer fit the panel.
    void playWrapped() {
        Action("menLog")->trigger();
        QFont large = view()->font();
        large.setPointSize(26);
        view()->setFont(large);
        QApplication::processEvents();
        playScriptedBattle(prompts, random, window);
        QApplication::processEvents();
    }
    void copy() {
        QTest::mouseClick(window.logTab()->findChild<QPushButton*>(QStringLiteral("cmdCopy")),
                          Qt::LeftButton);
    }
};

TEST_F(BattleLogWindowTest, ShowsAScriptedBattleLineForLine) {
    Action("menLog")->trigger();
    ASSERT_NE(window.logTab(), nullptr);
    EXPECT_TRUE(window.logTab()->isVisible());
    // A tab of the panel docked in the main window, not a window of its own.
    EXPECT_EQ(window.logTab()->window(), &window);
    EXPECT_EQ(
        window.sidePanel()->tabs()->tabText(window.sidePanel()->tabs()->indexOf(window.logTab())),
        "Battle &Log");

    playScriptedBattle(prompts, random, window);
    EXPECT_EQ(shown(), kScriptedLog);
    // Every row as high as the next, and high enough for a line of the list's font.
    const int high = view()->visualRect(view()->model()->index(0, 0)).height();
    EXPECT_GE(high, QFontMetrics(view()->font()).height());
    for (int r = 1; r < view()->model()->rowCount(); ++r) {
        EXPECT_EQ(view()->visualRect(view()->model()->index(r, 0)).height(), high) << r;
    }
    // The newest line is in view.
    const QRect last =
        view()->visualRect(view()->model()->index(view()->model()->rowCount() - 1, 0));
    EXPECT_TRUE(view()->viewport()->rect().intersects(last));
}

// A line longer than the panel is wide wraps into rows that fit it, the continuations set in;
// nothing needs a sideways scroll bar, and a copy still gives whole lines.
TEST_F(BattleLogWindowTest, WrapsLongLinesWithAHangingIndentAtThePanelsWidth) {
    playWrapped();
    EXPECT_EQ(shown(), kScriptedLog);
    const QAbstractItemModel* model = view()->model();
    const QFontMetrics metrics(view()->font());
    int continuations = 0;
    for (int i = 0; i < model->rowCount(); ++i) {
        const QModelIndex row = model->index(i, 0);
        const bool continues = row.data(BattleLogModel::kContinuesRole).toBool();
        continuations += continues ? 1 : 0;
        const int indent = continues ? 2 * metrics.horizontalAdvance(QLatin1Char('M')) : 0;
        EXPECT_LE(indent + metrics.horizontalAdvance(row.data().toString()),
                  view()->viewport()->width())
            << row.data().toString().toStdString();
    }
    EXPECT_GT(continuations, 5);
    EXPECT_FALSE(view()->horizontalScrollBar()->isVisible());
    // The defender's hand, chosen by its last row, is copied whole.
    const int hand = rowOfLine(static_cast<int>(kScriptedLog.size()) - 1).row() - 1;
    ASSERT_TRUE(model->index(hand, 0).data(BattleLogModel::kContinuesRole).toBool());
    view()->selectionModel()->select(model->index(hand, 0), QItemSelectionModel::Select);
    copy();
    EXPECT_EQ(clipboard(), kScriptedLog[kScriptedLog.size() - 2] + "\n");
}

// To a screen reader the list is the log: one item a line with its whole text, however many
// rows a line takes on the screen, and the item under a point is the line whose row is there.
TEST_F(BattleLogWindowTest, AScreenReaderHearsEachLineWholeAsOneItem) {
    playWrapped();
    ASSERT_GT(view()->model()->rowCount(), static_cast<int>(kScriptedLog.size()));

    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(view());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->role(), QAccessible::List);
    EXPECT_EQ(list->text(QAccessible::Name), "Battle log");
    ASSERT_EQ(list->childCount(), static_cast<int>(kScriptedLog.size()));
    std::vector<std::string> heard;
    for (int i = 0; i < list->childCount(); ++i) {
        QAccessibleInterface* item = list->child(i);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->role(), QAccessible::ListItem);
        EXPECT_EQ(list->indexOfChild(item), i);
        EXPECT_EQ(item->parent(), list);
        heard.push_back(item->text(QAccessible::Name).toStdString());
    }
    EXPECT_EQ(heard, kScriptedLog);

    // The defender's hand, which wraps: its last row on the screen is the whole line's item,
    // which covers that row.
    const int last = static_cast<int>(kScriptedLog.size()) - 2;
    const int row = rowOfLine(last + 1).row() - 1;
    ASSERT_TRUE(view()->model()->index(row, 0).data(BattleLogModel::kContinuesRole).toBool());
    view()->scrollTo(view()->model()->index(row, 0));
    QApplication::processEvents();
    const QRect shown = view()->visualRect(view()->model()->index(row, 0));
    const QPoint at = view()->viewport()->mapToGlobal(shown.center());
    QAccessibleInterface* under = list->childAt(at.x(), at.y());
    ASSERT_NE(under, nullptr);
    EXPECT_EQ(list->indexOfChild(under), last);
    EXPECT_TRUE(under->rect().contains(at));
    view()->selectionModel()->select(view()->model()->index(row, 0), QItemSelectionModel::Select);
    EXPECT_TRUE(list->child(last)->state().selected);
    EXPECT_FALSE(list->child(last - 1)->state().selected);
}

TEST_F(BattleLogWindowTest, CopiesTheSelectedLinesElseTheBattleOnTheBoard) {
    playScriptedBattle(prompts, random, window);
    Action("menClear")->trigger();
    playScriptedBattle(prompts, random, window);
    Action("menLog")->trigger();
    const std::vector<std::string> all = shown();
    ASSERT_EQ(all.size(), 2 * kScriptedLog.size() + 1);

    // Nothing selected: the battle now on the board, from its header.
    copy();
    std::vector<std::string> second = kScriptedLog;
    second.front() = "Battle 2";
    EXPECT_EQ(clipboard(), joined(second));

    // Chosen out of order: copied in the log's order.
    QItemSelectionModel* selection = view()->selectionModel();
    const QAbstractItemModel* model = view()->model();
    selection->select(rowOfLine(7), QItemSelectionModel::Select);
    selection->select(rowOfLine(2), QItemSelectionModel::Select);
    (void)model;
    copy();
    EXPECT_EQ(clipboard(), joined({all[2], all[7]}));
}

TEST_F(BattleLogWindowTest, KeepsTheSessionThroughClearAndACancelledDraw) {
    playScriptedBattle(prompts, random, window);
    Action("menLog")->trigger();
    window.sidePanel()->close();
    prompts.reply({""});
    Action("menDraw")->trigger();  // cancelled at its first question
    Action("menLog")->trigger();
    std::vector<std::string> expected = kScriptedLog;
    expected.emplace_back("The board was cleared.");
    EXPECT_EQ(shown(), expected);
}

TEST_F(BattleLogWindowTest, SavesTheWholeSessionAsPlainText) {
    playScriptedBattle(prompts, random, window);
    Action("menLog")->trigger();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("battle.txt"));
    EXPECT_EQ(window.logTab()->saveTo(path), std::nullopt);
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll().toStdString(), joined(kScriptedLog));
}

TEST_F(BattleLogWindowTest, AFileThatCannotBeWrittenIsSaidAndLeavesNothing) {
    playScriptedBattle(prompts, random, window);
    Action("menLog")->trigger();
    QTemporaryDir folder;
    // A plain file where a folder should be: refused even to root.
    QFile blocker(folder.filePath(QStringLiteral("notes")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString path = folder.filePath(QStringLiteral("notes/battle.txt"));
    const auto failure = window.logTab()->saveTo(path);
    ASSERT_TRUE(failure.has_value());
    EXPECT_TRUE(failure->startsWith(QStringLiteral("The battle log could not be saved to ") +
                                    QDir::toNativeSeparators(path) + QStringLiteral(": ")))
        << failure->toStdString();
    EXPECT_GT(failure->size(),
              QStringLiteral("The battle log could not be saved to : .").size() + path.size());
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              QStringList{QStringLiteral("notes")});
    // A folder as the target: refused, and the folder left alone.
    EXPECT_TRUE(window.logTab()->saveTo(folder.path()).has_value());
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              QStringList{QStringLiteral("notes")});
    EXPECT_EQ(shown(), kScriptedLog);
}

TEST(BattleLogTab, ProposesTodaysFileInTheDocumentsFolderOrAtHome) {
    const QString expected = QStringLiteral("halvory-%1.txt")
                                 .arg(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    QTemporaryDir home;
    const QByteArray savedHome = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    // No documents folder yet, as on a fresh account: the home folder, not the working one.
    const QString atHome = BattleLogTab::defaultPath();
    ASSERT_TRUE(QDir(home.path()).mkdir(QStringLiteral("Documents")));
    const QString inDocuments = BattleLogTab::defaultPath();
    qputenv("HOME", savedHome);
    EXPECT_EQ(atHome, QDir(home.path()).filePath(expected));
    EXPECT_EQ(inDocuments, QDir(home.path()).filePath(QStringLiteral("Documents/") + expected));
}

// The save refused for want of room, over a file that was there: the message names the file and
// the cause, and the old bytes are as they were.
TEST_F(BattleLogWindowTest, AFullDiskIsSaidAndTheOldFileKept) {
    playScriptedBattle(prompts, random, window);
    Action("menLog")->trigger();
    QTemporaryDir folder;
    const QString full = folder.filePath(QStringLiteral("full"));
    if (::mknod(QFile::encodeName(full).constData(), S_IFCHR | 0666, makedev(1, 7)) != 0) {
        GTEST_SKIP() << "no device nodes here; the run time's own tests cover a full disk";
    }
    EXPECT_EQ(window.logTab()->saveTo(full),
              QStringLiteral("The battle log could not be saved to %1: No space left on device.")
                  .arg(full));
    EXPECT_TRUE(QFileInfo(full).exists() && !QFileInfo(full).isFile());
}

TEST_F(BattleLogWindowTest, TheSaveDialogBelongsToTheLogAndNamesTypesByNameAlone) {
    Action("menLog")->trigger();
    const std::unique_ptr<QFileDialog> dialog(window.logTab()->newSaveDialog());
    EXPECT_EQ(dialog->parentWidget(), window.logTab());
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
    // Resized by the window manager's border alone: no second strip of ridges under its buttons.
    EXPECT_FALSE(dialog->isSizeGripEnabled());
    ASSERT_NE(dialog->iconProvider(), nullptr);
    // A text file that holds a picture's bytes is still a text file by its name, so no entry's
    // contents are read to name it.
    QTemporaryDir folder;
    QFile picture(folder.filePath(QStringLiteral("notes.txt")));
    ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
    picture.write("\x89PNG\r\n\x1a\n");
    picture.close();
    EXPECT_EQ(dialog->iconProvider()->type(QFileInfo(picture.fileName())), "TXT File");
    EXPECT_EQ(dialog->iconProvider()->type(QFileInfo(folder.path())), "Folder");
}

// Every entry has a picture, from the style: shown over a folder, the dialog says nothing.
TEST_F(BattleLogWindowTest, TheSaveDialogShowsItsEntriesWithoutAWord) {
    Action("menLog")->trigger();
    QTemporaryDir folder;
    for (const char* name : {"a.txt", "b.txt", "c"}) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("inner")));
    static QStringList said;
    said.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& message) { said << message; });
    {
        const std::unique_ptr<QFileDialog> dialog(window.logTab()->newSaveDialog());
        EXPECT_FALSE(dialog->iconProvider()->icon(QFileInfo(folder.path())).isNull());
        EXPECT_FALSE(dialog->iconProvider()
                         ->icon(QFileInfo(folder.filePath(QStringLiteral("a.txt"))))
                         .isNull());
        dialog->setDirectory(folder.path());
        dialog->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        auto* view = dialog->findChild<QAbstractItemView*>(QStringLiteral("listView"));
        ASSERT_NE(view, nullptr);
        // The entries the text filter shows: the folder and the two text files.
        EXPECT_TRUE(QTest::qWaitFor([view] {
            return view->model()->rowCount(view->rootIndex()) == 3;
        })) << view->model()->rowCount(view->rootIndex());
        view->repaint();
        dialog->hide();
    }
    qInstallMessageHandler(previous);
    EXPECT_EQ(said.filter(QStringLiteral("QPixmap")).join(QLatin1Char('\n')).toStdString(), "");
}

TEST(BattleLogTab, ANameLongerThanTheFileSystemTakesIsSaid) {
    const QString name = QString(300, QLatin1Char('n')) + QStringLiteral(".txt");
    const auto said = BattleLogTab::nameTooLong(QDir::temp().filePath(name));
    ASSERT_TRUE(said.has_value());
    EXPECT_EQ(*said, QStringLiteral("The name %1... is 304 bytes long; this folder takes names of "
                                    "up to 255.")
                         .arg(QString(40, QLatin1Char('n'))));
    EXPECT_EQ(BattleLogTab::nameTooLong(QDir::temp().filePath(QStringLiteral("a.txt"))),
              std::nullopt);
}

// The log only listens: the same battle leaves the same window with the log open or not.
TEST_F(BattleLogWindowTest, TheMainWindowIsTheSameWithOrWithoutTheLogOpen) {
    playScriptedBattle(prompts, random, window);
    const auto withoutLog = Board(window);

    runtime::ScriptedPrompts otherPrompts;
    auto ownedRandom = std::make_unique<runtime::ScriptedRandom>();
    runtime::ScriptedRandom& otherRandom = *ownedRandom;
    fmHalvory other(otherPrompts, std::move(ownedRandom), [] {});
    other.show();
    other.menLog_Click();
    playScriptedBattle(otherPrompts, otherRandom, other);
    EXPECT_EQ(Board(other), withoutLog);
    EXPECT_EQ(other.session().log().text(), joined(kScriptedLog));
}

}  // namespace
}  // namespace windows::testing

namespace windows::testing {
namespace {

// A replay's step blanks the lines after it rather than removing their rows: no row comes or
// goes, so the list is never laid out again, and only the rows that changed are told.
TEST(BattleLogModelReplay, AStepBlanksTheLinesAfterItAndKeepsEveryRow) {
    battle::BattleLog log;
    battle::Deal deal{2, 3, 1, 2, {battle::Card::kProbe, battle::Card::kBombard}, {}};
    log.dealt(deal);  // four lines
    log.attackerPlays(1, battle::Card::kProbe);
    BattleLogModel model(log);
    ASSERT_EQ(model.rowCount(), 5);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy shown(&model, &BattleLogModel::shownChanged);

    model.show(2, log.count());
    EXPECT_EQ(model.rowCount(), 5);
    EXPECT_EQ(model.index(1).data().toString(),
              QStringLiteral("Dealt: attacker 2 cards, defender 3 cards"));
    EXPECT_EQ(model.index(2).data().toString(), QString());
    EXPECT_EQ(model.index(4).data(BattleLogModel::kLineRole).toString(), QString());
    EXPECT_FALSE(model.shown(2));
    EXPECT_TRUE(model.shown(1));
    EXPECT_EQ(model.lastShownRow(), 1);
    ASSERT_EQ(shown.count(), 1);
    EXPECT_EQ(shown.at(0).at(0).toInt(), 2);
    EXPECT_EQ(shown.at(0).at(1).toInt(), 4);

    model.show(5, log.count());
    EXPECT_EQ(model.index(4).data().toString(),
              QStringLiteral("Round 1: the attacker plays Probe"));
    EXPECT_EQ(removed.count(), 0);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(shown.count(), 2);
}

}  // namespace
}  // namespace windows::testing
