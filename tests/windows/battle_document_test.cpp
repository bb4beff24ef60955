// SPDX-License-Identifier: GPL-3.0-or-later
// The battle's file as a desktop program keeps it: its name in the title with a mark once it
// changed, Save to it without asking, Save As, the recent battles kept across starts, a file
// dropped on the window, and the title bar's close button keeping a battle in progress for the
// next start.
#include <QApplication>
#include <QDropEvent>
#include <QFileDialog>
#include <QMenu>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include "battle/journal.h"
#include "window_fixture.h"
#include "windows/main/battle_log_tab.h"
#include "windows/main/journal_keeper.h"
#include "windows/main/recent_battles.h"
#include "windows/main/review_tab.h"
#include "windows/main/session_journal.h"

namespace windows::testing {
namespace {

class BattleDocumentTest : public WindowTest {
  protected:
    // Every modal window that opens is noted by its name and closed.
    QStringList dialogsDuring(const std::function<void()>& action) {
        QStringList seen;
        QTimer watch;
        watch.setInterval(0);
        QObject::connect(&watch, &QTimer::timeout, [&seen] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                seen << dialog->objectName();
                if (auto* files = qobject_cast<QFileDialog*>(dialog)) {
                    seen << QFileInfo(files->selectedFiles().value(0)).fileName();
                }
                dialog->reject();
            }
        });
        watch.start();
        action();
        return seen;
    }
    QTemporaryDir folder;
};

TEST_F(BattleDocumentTest, TheTitleNamesTheBattlesFileAndMarksAChange) {
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Halvory"));
    playScriptedBattle(prompts, random, window, false);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Halvory"));
    const QString path = folder.filePath(QStringLiteral("evening.halvory"));
    ASSERT_EQ(window.document().saveTo(path), std::nullopt);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("evening.halvory[*] - Halvory"));
    EXPECT_FALSE(window.isWindowModified());
    dice({battle::testing::kScriptedPursuitDie});
    window.session().pursue();
    EXPECT_TRUE(window.isWindowModified());
    // Save: to its file, without a dialog; then unchanged again.
    EXPECT_EQ(dialogsDuring([this] { Action("menSave")->trigger(); }), QStringList());
    EXPECT_FALSE(window.isWindowModified());
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.readAll().contains("pursue; roll=5"));
    // Save As asks, at the file's own name.
    EXPECT_EQ(dialogsDuring([this] { Action("menSaveAs")->trigger(); }),
              (QStringList{QStringLiteral("dlgSaveBattle"), QStringLiteral("evening.halvory")}));
    // Another deal is another battle: no file of its own yet.
    playScriptedBattle(prompts, random, window, false);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Halvory"));
    EXPECT_TRUE(window.document().path().isEmpty());
    EXPECT_EQ(dialogsDuring([this] { Action("menSave")->trigger(); }),
              (QStringList{QStringLiteral("dlgSaveBattle"), QStringLiteral("battle.halvory")}));
}

TEST_F(BattleDocumentTest, TheRecentBattlesAreKeptAcrossStartsNewestFirst) {
    playScriptedBattle(prompts, random, window);
    const QString first = folder.filePath(QStringLiteral("first.halvory"));
    const QString second = folder.filePath(QStringLiteral("second.halvory"));
    ASSERT_EQ(window.document().saveTo(first), std::nullopt);
    ASSERT_EQ(window.document().saveTo(second), std::nullopt);
    ASSERT_EQ(window.document().open(first), std::nullopt);
    EXPECT_EQ(recent_battles::list().mid(0, 2), (QStringList{first, second}));
    // The next start's menu lists them, and opens one.
    runtime::ScriptedPrompts otherPrompts;
    fmHalvory next(otherPrompts, std::make_unique<runtime::ScriptedRandom>(), [] {});
    auto* recent = next.findChild<QMenu*>(QStringLiteral("menRecent"));
    ASSERT_NE(recent, nullptr);
    emit recent->aboutToShow();
    ASSERT_GE(recent->actions().size(), 2);
    EXPECT_EQ(recent->actions().at(0)->text(), QStringLiteral("&1 first.halvory"));
    EXPECT_EQ(recent->actions().at(1)->text(), QStringLiteral("&2 second.halvory"));
    recent->actions().at(1)->trigger();
    EXPECT_TRUE(next.session().replaying());
    EXPECT_EQ(next.windowTitle(), QStringLiteral("second.halvory[*] - Halvory"));
}

TEST_F(BattleDocumentTest, ABattleFileDroppedOnTheWindowOpens) {
    playScriptedBattle(prompts, random, window);
    const QString path = folder.filePath(QStringLiteral("dropped.halvory"));
    ASSERT_EQ(window.document().saveTo(path), std::nullopt);
    window.menClear_Click();
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &drop);
    // The drag is answered at once; the battle opens once the drop is done.
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_FALSE(window.session().replaying());
    EXPECT_TRUE(QTest::qWaitFor([this] { return window.session().replaying(); }));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("dropped.halvory[*] - Halvory"));
}

// The main window's keys work from the Casualties window, which belongs to it.
TEST_F(BattleDocumentTest, TheMainWindowsKeysWorkFromTheCasualtiesWindow) {
    playScriptedBattle(prompts, random, window);
    QWidget& casualties = window.casualtyWindow();
    ASSERT_TRUE(casualties.isVisible());
    casualties.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&casualties));
    QTest::keyClick(&casualties, Qt::Key_L, Qt::ControlModifier);
    ASSERT_NE(window.logTab(), nullptr);
    EXPECT_TRUE(window.logTab()->isVisible());
    QTest::keyClick(&casualties, Qt::Key_R, Qt::ControlModifier);
    ASSERT_NE(window.reviewTab(), nullptr);
    EXPECT_TRUE(window.reviewTab()->isVisible());
}

// Closed by its title bar with a battle in progress, the window leaves the battle in the journal,
// and the next start offers it; End with Yes is the user's own quit.
TEST_F(BattleDocumentTest, TheCloseButtonKeepsABattleInProgressForTheNextStart) {
    auto journal = std::make_unique<SessionJournal>(folder.path());
    journal_keeper::keep(&window, window.session(), *journal, [](const QString&) {});
    playScriptedBattle(prompts, random, window, false);
    prompts.reply({"2", "1", "3", "2"});
    random.addPlainShuffle();
    ASSERT_TRUE(window.session().Draw());  // a new battle, in progress
    ASSERT_TRUE(window.session().inProgress());
    window.close();
    EXPECT_TRUE(window.keepsSessionForRestart());
    // As the program ends: the journal is finished only after the user's own quit.
    if (!window.keepsSessionForRestart()) {
        journal->finish();
    }
    window.session().journalTo({});
    journal.reset();
    SessionJournal next(folder.path());
    next.open();
    ASSERT_EQ(next.leftOvers().size(), 1u);
    EXPECT_NE(next.leftOvers()[0].text.find("deal; "), std::string::npos);

    // End, with Yes.
    runtime::ScriptedPrompts asked;
    asked.answer(runtime::vbYes);
    fmHalvory other(asked, std::make_unique<runtime::ScriptedRandom>(), [] {});
    other.show();
    other.menEnd_Click();
    EXPECT_FALSE(other.keepsSessionForRestart());
}

// The steps a replay shows go to the journal at once, so that a restart comes back to them, but
// they wait for no flush to the disk, as every move does: a step shows as soon as it is drawn.
TEST_F(BattleDocumentTest, AReplaysStepsGoToTheJournalAtOnceAndWaitForTheDiskWithTheNextMove) {
    SessionJournal journal(folder.filePath(QStringLiteral("state")));
    journal_keeper::keep(&window, window.session(), journal, [](const QString&) {});
    playScriptedBattle(prompts, random, window);
    const QString path = folder.filePath(QStringLiteral("evening.halvory"));
    ASSERT_EQ(window.document().saveTo(path), std::nullopt);
    ASSERT_EQ(window.document().open(path), std::nullopt);
    ASSERT_EQ(window.session().replayStep(), 0u);
    const std::size_t flushed = journal.flushes();
    const auto lastEntries = [&journal](std::size_t count) {
        QFile file(journal.path());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const battle::ReadJournal read = battle::readJournal(file.readAll().toStdString());
        std::vector<std::pair<battle::JournalEntry::Kind, std::size_t>> last;
        for (std::size_t i = read.entries.size() - std::min(count, read.entries.size());
             i < read.entries.size(); ++i) {
            last.emplace_back(read.entries[i].kind, read.entries[i].step);
        }
        return last;
    };
    using Kind = battle::JournalEntry::Kind;
    window.cmdForward_Click();
    window.cmdForward_Click();
    window.cmdBack_Click();
    EXPECT_EQ(journal.flushes(), flushed);
    EXPECT_EQ(lastEntries(3), (std::vector<std::pair<Kind, std::size_t>>{
                                  {Kind::kReplay, 1}, {Kind::kReplay, 2}, {Kind::kReplay, 1}}));
    window.cmdPlayOn_Click();
    EXPECT_EQ(journal.flushes(), flushed + 1);
    EXPECT_EQ(lastEntries(2),
              (std::vector<std::pair<Kind, std::size_t>>{{Kind::kReplay, 1}, {Kind::kPlayOn, 0}}));
}

}  // namespace
}  // namespace windows::testing
