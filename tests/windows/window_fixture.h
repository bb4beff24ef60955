// SPDX-License-Identifier: GPL-3.0-or-later
// The main window with scripted prompts and dice, shown on the offscreen platform.
#pragma once

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QListView>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include "runtime/memory_controls.h"
#include "runtime/scripted_random.h"
#include "windows/main/fm_halvory.h"

namespace windows::testing {

// Chooses item `index` of a drop-down list with the keyboard, as a user does: a key opens the
// closed list on its first item, the arrows move the highlight, Enter plays it.
inline void ChooseWithKeys(QComboBox* list, int index) {
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    QAbstractItemView* view = list->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
    for (int i = 0; i < index; ++i) {
        QTest::keyClick(view, Qt::Key_Down);
    }
    QTest::keyClick(view, Qt::Key_Return);
}

class WindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    template <typename T>
    T* Find(const char* name) const {
        T* found = window.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QLabel* Label(const char* name) const { return Find<QLabel>(name); }
    QComboBox* List(const char* name) const { return Find<QComboBox>(name); }
    QWidget* Area() const { return window.centralWidget(); }
    QAction* Action(const char* name) const { return Find<QAction>(name); }

    // Scripts a shuffle that leaves the deck as it was built.
    void ScriptPlainShuffle() { random.AddPlainShuffle(); }
    void Dice(std::initializer_list<int> faces) {
        for (int face : faces) {
            random.AddDie(face);
        }
    }
    std::vector<std::string> Items(QComboBox* list) const {
        std::vector<std::string> items;
        for (int i = 0; i < list->count(); ++i) {
            items.push_back(list->itemText(i).toStdString());
        }
        return items;
    }
    // Chooses item `index` of a list the way a user does with the mouse: open it, click it.
    void ClickItem(QComboBox* list, int index) {
        list->showPopup();
        QAbstractItemView* view = list->view();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
        const QRect item = view->visualRect(view->model()->index(index, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, item.center());
    }

    runtime::ScriptedPrompts prompts;
    runtime::ScriptedRandom random;
    int ends = 0;
    fmHalvory window{prompts, random, [this] { ++ends; }};
};

}  // namespace windows::testing
