#include <QApplication>
#include <QClipboard>
#include <QListWidget>

#include "../battle/scripted_battle.h"
#include "window_fixture.h"
#include "windows/main/battle_log_window.h"

namespace windows::testing {
namespace {

using battle::testing::kScriptedLog;

// The scripted battle, played through the window: dealt, one card chosen, pursued.
void PlayScriptedBattle(runtime::ScriptedPrompts& prompts, runtime::ScriptedRandom& random,
                        fmHalvory& window) {
    // The draw takes its four answers and its shuffle while the trigger runs, so both are queued
    // first.
    const auto& replies = battle::testing::kScriptedReplies;
    prompts.Reply({replies[0], replies[1], replies[2], replies[3]});
    random.AddPlainShuffle();
    window.findChild<QAction*>(QStringLiteral("menDraw"))->trigger();
    for (int face : battle::testing::kScriptedExchangeDice) {
        random.AddDie(face);
    }
    // Choosing the first card sets off the exchange, whose dice must be waiting by now; the
    // pursuit's die follows them in the queue.
    ChooseWithKeys(window.findChild<QComboBox*>(QStringLiteral("cmbAttacker")), 0);
    random.AddDie(battle::testing::kScriptedPursuitDie);
    QTest::mouseClick(window.Casualties().findChild<QPushButton*>(QStringLiteral("cmdPursue")),
                      Qt::LeftButton);
}

class BattleLogWindowTest : public WindowTest {
  protected:
    QListWidget* Lines() const {
        return window.Log()->findChild<QListWidget*>(QStringLiteral("lstLog"));
    }
    std::vector<std::string> Shown() const {
        std::vector<std::string> shown;
        for (int i = 0; i < Lines()->count(); ++i) {
            shown.push_back(Lines()->item(i)->text().toStdString());
        }
        return shown;
    }
};

TEST_F(BattleLogWindowTest, ShowsAScriptedBattleLineForLineAndCopiesIt) {
    Action("menLog")->trigger();
    ASSERT_NE(window.Log(), nullptr);
    EXPECT_TRUE(window.Log()->isVisible());
    EXPECT_FALSE(window.Log()->isModal());
    EXPECT_EQ(window.Log()->windowTitle(), "Battle Log");

    PlayScriptedBattle(prompts, random, window);
    EXPECT_EQ(Shown(), kScriptedLog);
    // No row is current, so the copy below is expected to give the whole log.
    EXPECT_EQ(Lines()->currentRow(), -1);

    QTest::mouseClick(window.Log()->findChild<QPushButton*>(QStringLiteral("cmdCopy")),
                      Qt::LeftButton);
    std::string expected;
    for (const std::string& line : kScriptedLog) {
        expected += line + "\n";
    }
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), expected);

    Action("menClear")->trigger();
    EXPECT_EQ(Lines()->count(), 0);
}

TEST_F(BattleLogWindowTest, OpenedLaterItShowsWhatWasToldSinceTheDraw) {
    PlayScriptedBattle(prompts, random, window);
    Action("menLog")->trigger();
    EXPECT_EQ(Shown(), kScriptedLog);
    window.Log()->close();
    prompts.Reply({""});
    Action("menDraw")->trigger();  // cancelled at once: a Draw still empties the log
    Action("menLog")->trigger();
    EXPECT_EQ(Lines()->count(), 0);
}

// The log only listens: the same battle leaves the same window with the log open or not.
TEST_F(BattleLogWindowTest, TheMainWindowIsTheSameWithOrWithoutTheLogOpen) {
    // Flattens what a window shows into strings that can be compared: a disabled list holding A
    // and B gives "name:A", "name:B" and "name off". Children come in the order of the object
    // tree, so two windows built alike line up.
    const auto snapshot = [](fmHalvory& w) {
        std::vector<std::string> state;
        for (QLabel* label : w.findChildren<QLabel*>()) {
            state.push_back(label->objectName().toStdString() + "=" + label->text().toStdString());
        }
        for (QComboBox* list : w.findChildren<QComboBox*>()) {
            for (int i = 0; i < list->count(); ++i) {
                state.push_back(list->objectName().toStdString() + ":" +
                                list->itemText(i).toStdString());
            }
            state.push_back(list->objectName().toStdString() +
                            (list->isEnabled() ? " on" : " off"));
        }
        for (QLabel* label : w.Casualties().findChildren<QLabel*>()) {
            state.push_back(label->objectName().toStdString() + "=" + label->text().toStdString());
        }
        return state;
    };
    PlayScriptedBattle(prompts, random, window);
    const auto withoutLog = snapshot(window);

    // Prompts and dice of its own keep the second battle from using up the first one's queues.
    // Declared before the window, they are destroyed after it.
    runtime::ScriptedPrompts otherPrompts;
    runtime::ScriptedRandom otherRandom;
    fmHalvory other(otherPrompts, otherRandom, [] {});
    other.show();
    other.menLog_Click();
    PlayScriptedBattle(otherPrompts, otherRandom, other);
    EXPECT_EQ(snapshot(other), withoutLog);
    EXPECT_EQ(other.LogBook().Lines(), kScriptedLog);
}

}  // namespace
}  // namespace windows::testing
