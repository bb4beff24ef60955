// SPDX-License-Identifier: GPL-3.0-or-later
// The real Qt prompts, answered as a user answers them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "runtime/qt_prompts.h"

namespace {

// Waits for the modal dialog a prompt opens, then lets `answer` act on it.
void whenModal(const std::function<void(QWidget*)>& answer) {
    // The prompt blocks in its own event loop until the dialog closes, so this must be called
    // before the prompt. The timer outlives this function, having no parent, and fires inside that
    // loop.
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, answer] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            // Stopped before the answer, so that a further turn of the event loop cannot answer
            // twice. deleteLater rather than delete, because the timer owns the lambda that is
            // still running, and its copy of the answer with it.
            timer->stop();
            timer->deleteLater();
            answer(modal);
        }
    });
    timer->start(10);
}

// Finds the button by its role, so the tests do not depend on captions. Null when no button in the
// box has that role.
QPushButton* buttonWithRole(QWidget* dialog, QDialogButtonBox::ButtonRole role) {
    auto* box = dialog->findChild<QDialogButtonBox*>();
    for (QAbstractButton* button : box->buttons()) {
        if (box->buttonRole(button) == role) {
            return qobject_cast<QPushButton*>(button);
        }
    }
    return nullptr;
}

TEST(QtPrompts, TheTextPromptReturnsWhatWasTyped) {
    runtime::QtPrompts prompts;
    QString title, label, shownDefault;
    bool fixed = false;
    // Capturing the locals by reference holds because the answer runs while InputBox below is
    // still waiting, within this scope.
    whenModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QInputDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        // Of a fixed size, so that the window manager draws no resize strip under its buttons.
        fixed = dialog->minimumSize() == dialog->maximumSize();
        title = dialog->windowTitle();
        label = dialog->labelText();
        auto* edit = dialog->findChild<QLineEdit*>();
        shownDefault = edit->text();
        // The default must be selected for the typing to replace it; otherwise "12" would be added
        // to the "1" already there.
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("12"));
        QTest::mouseClick(buttonWithRole(dialog, QDialogButtonBox::AcceptRole), Qt::LeftButton);
    });
    EXPECT_EQ(prompts.InputBox("How Many Attacker cards", "Attacker", "1"), "12");
    EXPECT_EQ(title, "Attacker");
    EXPECT_EQ(label, "How Many Attacker cards");
    EXPECT_EQ(shownDefault, "1");
    EXPECT_TRUE(fixed);
}

TEST(QtPrompts, CancelGivesTheEmptyReply) {
    runtime::QtPrompts prompts;
    whenModal([](QWidget* dialog) {
        QTest::mouseClick(buttonWithRole(dialog, QDialogButtonBox::RejectRole), Qt::LeftButton);
    });
    // The default offered is "1", so an empty reply shows that Cancel does not fall back on it.
    EXPECT_EQ(prompts.InputBox("Defender Tactical Rating", "Defender", "1"), "");
}

TEST(QtPrompts, TheQuestionAsksYesOrNoWithTheQuestionIcon) {
    runtime::QtPrompts prompts;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title, text;
    QMessageBox::StandardButtons buttons;
    whenModal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        icon = box->icon();
        title = box->windowTitle();
        text = box->text();
        buttons = box->standardButtons();
        QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton);
    });
    // 36 is 32, the question icon, plus 4, the Yes and No buttons, in Visual Basic's MsgBox flags.
    EXPECT_EQ(prompts.MsgBox("Quit Halvory?", 36, "Halvory"), runtime::vbNo);
    EXPECT_EQ(icon, QMessageBox::Question);
    EXPECT_EQ(title, "Halvory");
    EXPECT_EQ(text, "Quit Halvory?");
    EXPECT_EQ(buttons, QMessageBox::Yes | QMessageBox::No);
}

}  // namespace

namespace {

// Draw's questions stand over the main window whichever window holds the keys: with it as their
// transient parent, a compositor opens them over the battle.
TEST(QtPrompts, DrawsQuestionsBelongToTheMainWindowWhicheverIsActive) {
    QWidget main;
    QWidget other;
    main.show();
    other.show();
    other.activateWindow();
    // Without this wait the prompt could open before the other window is active, and the test
    // would prove nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    runtime::QtPrompts prompts;
    prompts.setParent(&main);
    QWidget* owner = nullptr;
    whenModal([&owner](QWidget* modal) {
        // Read before the reject, while the dialog is sure to exist.
        owner = modal->parentWidget();
        qobject_cast<QDialog*>(modal)->reject();
    });
    EXPECT_EQ(prompts.InputBox("How Many Attacker cards", "Attacker", "1"), "");
    EXPECT_EQ(owner, &main);
}

}  // namespace
