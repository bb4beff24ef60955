// SPDX-License-Identifier: GPL-3.0-or-later
// A scripted session of the real program, for memory checkers: the real windows and the real Qt
// prompts, answered by a script instead of a hand. It deals, plays the attacker's first card
// until the battle ends, pursues, closes the casualties window and ends the program.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <deque>
#include <functional>

#include "runtime/qt_controls.h"
#include "runtime/random.h"
#include "windows/main/fm_halvory.h"

namespace {

// Answers the modal dialogs as they open, in order: a text for a prompt, Yes for a question.
class Answers : public QObject {
  public:
    explicit Answers(std::deque<QString> replies) : replies_(std::move(replies)) {
        connect(&poll_, &QTimer::timeout, this, &Answers::Answer);
        poll_.start(5);
    }

  private:
    void Answer() {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* prompt = qobject_cast<QInputDialog*>(modal)) {
            prompt->setTextValue(replies_.empty() ? QString() : replies_.front());
            if (!replies_.empty()) {
                replies_.pop_front();
            }
            prompt->accept();
        } else if (auto* question = qobject_cast<QMessageBox*>(modal)) {
            question->button(QMessageBox::Yes)->click();
        }
    }

    std::deque<QString> replies_;
    QTimer poll_;
};

void Play(fmHalvory& window) {
    auto* draw = window.findChild<QAction*>(QStringLiteral("menDraw"));
    draw->trigger();
    auto* attacker = window.findChild<QComboBox*>(QStringLiteral("cmbAttacker"));
    // As a user plays with the keyboard: a key opens the list on its first card, Enter plays it.
    while (attacker->isEnabled() && attacker->count() > 0) {
        attacker->setFocus();
        QTest::keyClick(attacker, Qt::Key_Down);
        if (!QTest::qWaitForWindowExposed(attacker->view()->window())) {
            break;
        }
        QTest::keyClick(attacker->view(), Qt::Key_Return);
    }
    fmCasualty& casualty = window.Casualties();
    casualty.Show();
    for (int i = 0; i < 3; ++i) {
        QTest::mouseClick(casualty.findChild<QPushButton*>(QStringLiteral("cmdPursue")),
                          Qt::LeftButton);
    }
    std::printf("session: \"%s\"; \"%s\"\n",
                qPrintable(window.findChild<QLabel*>(QStringLiteral("lblCard"))->text()),
                qPrintable(casualty.findChild<QLabel*>(QStringLiteral("lblLose"))->text()));
    QTest::mouseClick(casualty.findChild<QPushButton*>(QStringLiteral("cmdClose")), Qt::LeftButton);
    window.findChild<QAction*>(QStringLiteral("menHelp"))->trigger();
    window.findChild<QAction*>(QStringLiteral("menClear"))->trigger();
    window.findChild<QAction*>(QStringLiteral("menEnd"))->trigger();
}

}  // namespace

int main(int argc, char* argv[]) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    runtime::ClockRandom random;
    runtime::QtPrompts prompts;
    fmHalvory window(prompts, random);
    prompts.SetParent(&window);
    window.show();
    Answers answers(
        {QStringLiteral("8"), QStringLiteral("2"), QStringLiteral("8"), QStringLiteral("2")});
    QTimer::singleShot(0, [&window] { Play(window); });
    return QApplication::exec();
}
