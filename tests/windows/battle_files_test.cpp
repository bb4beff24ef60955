// SPDX-License-Identifier: GPL-3.0-or-later
// Save Battle and Open Battle over the real main window: a battle saved and opened again shows
// the same board and adds the same lines to the log; a damaged file is refused in a sentence
// that names its line, and the board and the log stay as they were.
#include <QFile>
#include <QTemporaryDir>
#include <QToolBar>
#include <algorithm>

#include "window_fixture.h"

namespace windows::testing {
namespace {

class BattleFilesTest : public WindowTest {
  protected:
    std::vector<std::string> logLines() {
        std::vector<std::string> lines;
        for (std::size_t i = 0; i < window.session().log().count(); ++i) {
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

TEST_F(BattleFilesTest, SaveIsOfferedOnceABattleIsDealt) {
    EXPECT_FALSE(Action("menSave")->isEnabled());
    EXPECT_EQ(window.saveBattle(folder.filePath(QStringLiteral("none.halvory"))),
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
    ASSERT_EQ(window.saveBattle(path), std::nullopt);

    Action("menClear")->trigger();
    const std::size_t before = window.session().log().count();
    ASSERT_EQ(window.openBattle(path), std::nullopt);
    // It opens at its first step, the deal, with the replay bar; End goes to the last.
    const auto bar = find<QToolBar>("barReplay");
    const auto step = [this] { return Label("lblStep")->text().toStdString(); };
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(step(), "Step 1 of 3");
    EXPECT_FALSE(window.casualtyWindow().isOpen());
    EXPECT_FALSE(Action("cmdBack")->isEnabled());
    QTest::keyClick(&window, Qt::Key_End);
    EXPECT_EQ(step(), "Step 3 of 3");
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
    EXPECT_EQ(step(), "Step 2 of 3");
    EXPECT_TRUE(window.casualtyWindow().isOpen());
    EXPECT_EQ(window.session().log().count(), before + played.size() - 1);
    QTest::keyClick(&window, Qt::Key_Home);
    EXPECT_EQ(step(), "Step 1 of 3");
    EXPECT_EQ(items(List("cmbAttacker")),
              (std::vector<std::string>{"Frontal Assault", "Frontal Assault"}));
    EXPECT_FALSE(window.casualtyWindow().isOpen());
    QTest::keyClick(&window, Qt::Key_Right);
    EXPECT_EQ(step(), "Step 2 of 3");
    // A click on the line of the pursuit goes to its step.
    Action("menLog")->trigger();
    window.lstLog_Click(before + played.size() - 1);
    EXPECT_EQ(step(), "Step 3 of 3");
    // Play on: the bar goes, and the battle is a live one again.
    QTest::keyClick(&window, Qt::Key_Home);
    Action("cmdPlayOn")->trigger();
    EXPECT_FALSE(bar->isVisible());
    EXPECT_FALSE(window.session().replaying());
    EXPECT_TRUE(List("cmbAttacker")->isEnabled());
}

TEST_F(BattleFilesTest, ADamagedFileIsRefusedWithItsLineAndChangesNothing) {
    playScriptedBattle(prompts, random, window);
    const QString path = folder.filePath(QStringLiteral("battle.halvory"));
    ASSERT_EQ(window.saveBattle(path), std::nullopt);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    bytes.replace("faces=2,", "faces=5,");
    file.seek(0);
    file.write(bytes);
    file.close();

    const std::vector<std::string> board = battleBoard();
    const std::size_t logged = window.session().log().count();
    EXPECT_EQ(window.openBattle(path),
              path + QStringLiteral(" is not a battle Halvory can open: line 5: the checksum does "
                                    "not match: the line was changed or damaged."));
    EXPECT_EQ(battleBoard(), board);
    EXPECT_EQ(window.session().log().count(), logged);
    EXPECT_EQ(window.openBattle(folder.filePath(QStringLiteral("missing.halvory"))),
              folder.filePath(QStringLiteral("missing.halvory")) +
                  QStringLiteral(" could not be opened: No such file or directory."));
    EXPECT_EQ(window.openBattle(folder.path()),
              folder.path() + QStringLiteral(" is a folder, not a battle."));
}

}  // namespace
}  // namespace windows::testing
