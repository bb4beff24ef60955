// SPDX-License-Identifier: GPL-3.0-or-later
// A scripted session of the real program, for memory checkers: the real windows and the real Qt
// prompts, answered by a script instead of a hand. It opens every window beside the main one,
// plays whole battles to their casualties, pursues, saves the log, closes the casualties window
// and ends the program. Every step is bounded, so the session ends whatever the battles do.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <deque>

#include "runtime/qt_prompts.h"
#include "runtime/random.h"
#include "windows/main/battle_log_tab.h"
#include "windows/main/fm_halvory.h"

namespace {

// Answers the modal dialogs as they open, in order: a text for a prompt, Yes for a question.
class Answers : public QObject {
  public:
    explicit Answers(std::deque<QString> replies) : replies_(std::move(replies)) {
        connect(&poll_, &QTimer::timeout, this, &Answers::answer);
        poll_.start(5);
    }

  private:
    void answer() {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* prompt = qobject_cast<QInputDialog*>(modal)) {
            // Out of replies, the prompt is cancelled: Draw then ends, and so does the session.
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

QAction* menuItem(fmHalvory& window, const char* name) {
    return window.findChild<QAction*>(QString::fromLatin1(name));
}

// One battle: a deal, then the attacker's first card, chosen as the list's Click chooses it,
// until the battle is decided and the attacker's list is spent or disabled. A hand holds at
// most 16 cards, so 20 choices are more than any battle takes.
void playBattle(fmHalvory& window) {
    menuItem(window, "menDraw")->trigger();
    auto* attacker = window.findChild<QComboBox*>(QStringLiteral("cmbAttacker"));
    for (int choice = 0; choice < 20 && attacker->isEnabled() && attacker->count() > 0; ++choice) {
        attacker->setCurrentIndex(0);
        emit attacker->activated(0);
        QApplication::processEvents();
    }
    fmCasualty& casualty = window.casualtyWindow();
    for (int i = 0; i < 3; ++i) {
        QTest::mouseClick(casualty.findChild<QPushButton*>(QStringLiteral("cmdPursue")),
                          Qt::LeftButton);
    }
    std::printf("session: \"%s\"; \"%s\"\n",
                qPrintable(window.findChild<QLabel*>(QStringLiteral("lblCard"))->text()),
                qPrintable(casualty.findChild<QLabel*>(QStringLiteral("lblLose"))->text()));
}

void play(fmHalvory& window) {
    for (const char* item : {"menHelp", "menLog", "menOdds", "menDef"}) {
        menuItem(window, item)->trigger();
        QApplication::processEvents();
    }
    for (int battle = 0; battle < 3; ++battle) {
        playBattle(window);
        // Let the odds work a little on what the battle left.
        QTest::qWait(50);
    }
    QTemporaryDir folder;
    if (window.logTab() != nullptr) {
        const auto failure = window.logTab()->saveTo(folder.filePath(QStringLiteral("log.txt")));
        std::printf("session: the log %s\n", failure ? "could not be saved" : "was saved");
    }
    menuItem(window, "menHide")->trigger();
    QTest::mouseClick(window.casualtyWindow().findChild<QPushButton*>(QStringLiteral("cmdClose")),
                      Qt::LeftButton);
    menuItem(window, "menClear")->trigger();
    menuItem(window, "menEnd")->trigger();
}

}  // namespace

int main(int argc, char* argv[]) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    runtime::QtPrompts prompts;
    fmHalvory window(prompts, std::make_unique<runtime::ClockRandom>());
    prompts.setParent(&window);
    window.show();
    // Three deals of different sizes and ratings; a fourth Draw would find no reply and end.
    Answers answers({QStringLiteral("8"), QStringLiteral("2"), QStringLiteral("8"),
                     QStringLiteral("2"), QStringLiteral("16"), QStringLiteral("3"),
                     QStringLiteral("16"), QStringLiteral("3"), QStringLiteral("3"),
                     QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("0")});
    QTimer::singleShot(0, [&window] { play(window); });
    // However the battles go, the session ends: ten minutes are many times what it takes, even
    // under a memory checker.
    QTimer::singleShot(600000, [] {
        std::fputs("session: did not end within ten minutes\n", stderr);
        QCoreApplication::exit(3);
    });
    return QApplication::exec();
}
