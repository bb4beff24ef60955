#include <QApplication>
#include <QClipboard>
#include <QListWidget>

#include "window_fixture.h"
#include "windows/main/battle_log_window.h"

namespace windows::testing {
namespace {

// A battle of two Frontal Assaults against three, played to its end and pursued.
void PlayScriptedBattle(WindowTest& test, runtime::ScriptedPrompts& prompts,
                        runtime::ScriptedRandom& random, fmHalvory& window) {
    prompts.Reply({"2", "1", "3", "2"});
    for (int i = 1; i <= 64; ++i) {
        random.Add({Pick(i)});
    }
    window.findChild<QAction*>(QStringLiteral("menDraw"))->trigger();
    for (int face : {2, 1, 1, 3}) {
        random.AddDie(face);
    }
    auto* attacker = window.findChild<QComboBox*>(QStringLiteral("cmbAttacker"));
    attacker->setFocus();
    QTest::keyClick(attacker, Qt::Key_Down);
    random.AddDie(5);
    QTest::mouseClick(window.Casualties().findChild<QPushButton*>(QStringLiteral("cmdPursue")),
                      Qt::LeftButton);
    (void)test;
}

const std::vector<std::string> kScriptedLog = {
    "Attacker Hand  2 Defender Hand 3",
    "Attacker Tactical  1 Defender Tactical  2",
    "Round  1 Attacker plays Frontal Assault",
    "Round   1 Card Frontal Assault matched play again",
    "Initiative roll 2 against Defender Tactical 2: the defender plays on",
    "Round  2defender plays Frontal Assault",
    "Round   2 Attacker matches Frontal Assault Attacker to play",
    "Initiative roll 1 against Defender Tactical 2: the defender plays on",
    "Round  3defender plays Frontal Assault",
    "Round   3  Unable to match Frontal Assault Attacker loses",
    "Initiative roll 1 against Defender Tactical 2: the attacker has lost",
    "Roll 3 against Attacker Tactical 1: no further pass",
    "No more cards to play, Attacker loses",
    "Pursue: roll 5, Loser Losses 2 Combat Units, Winner Losses 1 Combat Units",
};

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

    PlayScriptedBattle(*this, prompts, random, window);
    EXPECT_EQ(Shown(), kScriptedLog);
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
    PlayScriptedBattle(*this, prompts, random, window);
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
    PlayScriptedBattle(*this, prompts, random, window);
    const auto withoutLog = snapshot(window);

    runtime::ScriptedPrompts otherPrompts;
    runtime::ScriptedRandom otherRandom;
    fmHalvory other(otherPrompts, otherRandom, [] {});
    other.show();
    other.menLog_Click();
    PlayScriptedBattle(*this, otherPrompts, otherRandom, other);
    EXPECT_EQ(snapshot(other), withoutLog);
    EXPECT_EQ(other.LogBook().Lines(), kScriptedLog);
}

}  // namespace
}  // namespace windows::testing
