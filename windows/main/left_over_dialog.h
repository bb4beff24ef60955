// SPDX-License-Identifier: GPL-3.0-or-later
// The question a session left over by a program that ended without closing brings at start:
// resume it, save it as a file, or discard it. It only asks; what the answer does is the
// journal keeper's.
#pragma once

#include <QMessageBox>

#include "battle/journal.h"

class QPushButton;

class LeftOverDialog : public QMessageBox {
    Q_OBJECT
  public:
    enum class Answer { Resume, SaveAs, Discard };

    // Owned by `parent`, so that it stays above it; says what the journal holds.
    LeftOverDialog(QWidget* parent, const battle::ReadJournal& read);
    // Asks, and waits for the answer.
    Answer ask();

    // The button of the session's resumption, for a journal that can be read: "Resume the
    // session (2 battles, the last in progress)".
    static QString resumeCaption(const battle::JournalSummary& summary);

  private:
    QPushButton* resume_ = nullptr;
    QPushButton* saveAs_ = nullptr;
};
