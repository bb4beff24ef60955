// SPDX-License-Identifier: GPL-3.0-or-later
// The main window with scripted prompts and dice, shown on the offscreen platform.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDockWidget>
#include <QLabel>
#include <QListView>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "../battle/scripted_battle.h"
#include "battle/casualties.h"
#include "tests/doubles/scripted_prompts.h"
#include "tests/doubles/scripted_random.h"
#include "windows/main/fm_halvory.h"

namespace windows::testing {

// Chooses item `index` of a drop-down list with the keyboard, as a user does: a key opens the
// closed list on its first item, the arrows move the highlight, Enter plays it.
inline void chooseWithKeys(QComboBox* list, int index) {
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    QAbstractItemView* view = list->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
    for (int i = 0; i < index; ++i) {
        QTest::keyClick(view, Qt::Key_Down);
    }
    QTest::keyClick(view, Qt::Key_Return);
}

// The scripted battle of the engine's tests, played through the window: dealt, one card chosen
// with the keyboard, then pursued unless `pursue` is false.
inline void playScriptedBattle(runtime::ScriptedPrompts& prompts, runtime::ScriptedRandom& random,
                               fmHalvory& window, bool pursue = true) {
    const auto& replies = battle::testing::kScriptedReplies;
    prompts.reply({replies[0], replies[1], replies[2], replies[3]});
    random.addPlainShuffle();
    window.findChild<QAction*>(QStringLiteral("menDraw"))->trigger();
    for (int face : battle::testing::kScriptedExchangeDice) {
        random.addDie(face);
    }
    chooseWithKeys(window.findChild<QComboBox*>(QStringLiteral("cmbAttacker")), 0);
    if (pursue) {
        random.addDie(battle::testing::kScriptedPursuitDie);
        QTest::mouseClick(
            window.casualtyWindow().findChild<QPushButton*>(QStringLiteral("cmdPursue")),
            Qt::LeftButton);
    }
}

// What the board of a main window and its casualties window shows: every caption, every list,
// whether each list can be used, and the round.
inline std::vector<std::string> Board(fmHalvory& w) {
    std::vector<std::string> state;
    // The battle's own labels and lists: not the side panel's, which only listens or plans.
    const auto inPanel = [](QWidget* widget) {
        for (QWidget* up = widget; up != nullptr; up = up->parentWidget()) {
            if (qobject_cast<QDockWidget*>(up) != nullptr) {
                return true;
            }
        }
        return false;
    };
    for (QLabel* label : w.findChildren<QLabel*>()) {
        if (!inPanel(label) && (label->window() == &w || label->window() == &w.casualtyWindow())) {
            state.push_back(label->objectName().toStdString() + "=" + label->text().toStdString());
        }
    }
    for (QComboBox* list : w.findChildren<QComboBox*>()) {
        if (inPanel(list)) {
            continue;
        }
        for (int i = 0; i < list->count(); ++i) {
            state.push_back(list->objectName().toStdString() + ":" +
                            list->itemText(i).toStdString());
        }
        state.push_back(list->objectName().toStdString() + (list->isEnabled() ? " on" : " off"));
    }
    state.push_back("round " + std::to_string(w.state().Cards.RoundNo));
    return state;
}

// Shows the casualties window as a decided battle shows it: loaded the first time, brought
// forward after.
inline void showCasualties(fmHalvory& w) {
    battle::State state = w.state();
    battle::casualties::Show(state);
    w.session().resume(state);
}

// The deciding card the casualties window reads, as a battle would have left it.
inline void decideWith(fmHalvory& w, const std::string& decidingCard) {
    battle::State state = w.state();
    state.Cards.DecidingCard = decidingCard;
    w.session().resume(state);
}

// Answers each modal window as it opens, by its name, on each turn of the event loop: never on
// a clock. What opened is noted in order.
class ModalAnswers : public QObject {
  public:
    explicit ModalAnswers(std::function<void(QWidget*)> answer) : answer_(std::move(answer)) {
        timer_.setInterval(0);
        connect(&timer_, &QTimer::timeout, this, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal == nullptr || modal == last_) {
                return;
            }
            last_ = modal;
            seen << modal->objectName();
            answer_(modal);
        });
        timer_.start();
    }
    QStringList seen;

  private:
    std::function<void(QWidget*)> answer_;
    QPointer<QWidget> last_;
    QTimer timer_;
};

class WindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    template <typename T>
    T* find(const char* name) const {
        T* found = window.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QLabel* Label(const char* name) const { return find<QLabel>(name); }
    QComboBox* List(const char* name) const { return find<QComboBox>(name); }
    QWidget* area() const { return window.centralWidget(); }
    QAction* Action(const char* name) const { return find<QAction>(name); }

    // Scripts a shuffle that leaves the deck as it was built.
    void scriptPlainShuffle() { random.addPlainShuffle(); }
    void dice(std::initializer_list<int> faces) {
        for (int face : faces) {
            random.addDie(face);
        }
    }
    std::vector<std::string> items(QComboBox* list) const {
        std::vector<std::string> items;
        items.reserve(static_cast<std::size_t>(list->count()));
        for (int i = 0; i < list->count(); ++i) {
            items.push_back(list->itemText(i).toStdString());
        }
        return items;
    }
    // Chooses item `index` of a list the way a user does with the mouse: open it, click it.
    void clickItem(QComboBox* list, int index) {
        list->showPopup();
        QAbstractItemView* view = list->view();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
        const QRect item = view->visualRect(view->model()->index(index, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, item.center());
    }

    runtime::ScriptedPrompts prompts;
    std::unique_ptr<runtime::ScriptedRandom> owned = std::make_unique<runtime::ScriptedRandom>();
    runtime::ScriptedRandom& random = *owned;
    int ends = 0;
    fmHalvory window{prompts, std::move(owned), [this] { ++ends; }};
};

}  // namespace windows::testing
