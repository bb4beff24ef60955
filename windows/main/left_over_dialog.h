// SPDX-License-Identifier: GPL-3.0-or-later
// The question a session left over by a program that ended without closing brings at start:
// resume it, save it as a file, or discard it; closed any other way, it is kept for the next
// start. It only asks; what the answer does is the journal keeper's.
#pragma once

#include <QDateTime>
#include <QMessageBox>

#include "battle/journal.h"

class QPushButton;

class LeftOverDialog : public QMessageBox {
    Q_OBJECT
  public:
    enum class Answer { Resume, SaveAs, Discard, Keep };

    // Owned by `parent`, so that it stays above it; says what the journal of `when` holds.
    // `canResume`: no other session has been resumed yet.
    LeftOverDialog(QWidget* parent, const battle::ReadJournal& read, const QDateTime& when,
                   bool canResume = true);
    // Asks, and waits for the answer. Escape, the title bar's close button and a quit keep it.
    Answer ask();

    // "Resume the session": which, and what it holds, stand in the text above the buttons.
    static QString resumeCaption();
    // "the session of 22:14", or of another day "the session of 24 Dec, 22:14".
    static QString sessionName(const QDateTime& when);
    // "3 battles, the last in progress at round 4", or "2 moves before any deal".
    static QString holds(const battle::JournalSummary& summary);

  private:
    // The widest a row of buttons may be: a question takes no more of a screen.
    static constexpr int kWidest = 600;
    QPushButton* resume_ = nullptr;
    QPushButton* saveAs_ = nullptr;
    QPushButton* discard_ = nullptr;
};
