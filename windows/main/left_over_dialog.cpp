// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/main/left_over_dialog.h"

#include <QDialogButtonBox>
#include <QPushButton>

QString LeftOverDialog::holds(const battle::JournalSummary& summary) {
    const auto count = [](int n, const char* one, const char* many) {
        return QStringLiteral("%1 %2").arg(n).arg(QString::fromLatin1(n == 1 ? one : many));
    };
    if (summary.battles == 0) {
        return QStringLiteral("%1 before any deal").arg(count(summary.moves, "move", "moves"));
    }
    QString last;
    if (summary.lastInProgress) {
        last = summary.round > 0
                   ? QStringLiteral(", the last in progress at round %1").arg(summary.round)
                   : QStringLiteral(", the last dealt and no card played yet");
    }
    return count(summary.battles, "battle", "battles") + last;
}

QString LeftOverDialog::resumeCaption() {
    return QStringLiteral("&Resume the session");
}

QString LeftOverDialog::sessionName(const QDateTime& when) {
    // The day is compared at the moment of the call: a session last written at 23:50 and offered
    // at 00:10 is shown with its date.
    const bool today = when.date() == QDate::currentDate();
    return QStringLiteral("the session of %1")
        .arg(when.toString(today ? QStringLiteral("HH:mm") : QStringLiteral("d MMM, HH:mm")));
}

LeftOverDialog::LeftOverDialog(QWidget* parent, const battle::ReadJournal& read,
                               const QDateTime& when, bool canResume)
    : QMessageBox(parent) {
    setObjectName(QStringLiteral("dlgLeftOver"));
    setWindowTitle(QStringLiteral("Halvory"));
    setIcon(QMessageBox::Question);
    setText(QStringLiteral("Halvory ended without closing."));
    QString what;
    if (read.error) {
        what = QStringLiteral(
                   "The journal of %1 cannot be read: %2. It can be saved as it is, or "
                   "discarded.")
                   .arg(sessionName(when), QString::fromStdString(read.error->text()));
    } else {
        // Played apart first, to say where the session stood.
        const battle::JournalSummary summary = battle::summarize(read);
        what = QStringLiteral("The journal of %1 holds %2.").arg(sessionName(when), holds(summary));
        if (canResume) {
            resume_ = addButton(resumeCaption(), QMessageBox::AcceptRole);
        }
        if (read.torn) {
            what +=
                QStringLiteral(" Its last action was cut short as Halvory ended, and is left out.");
        }
        if (summary.unplayable) {
            what += QStringLiteral(
                        " Only %1 of its %2 moves play: at %3. A resume goes on from the move "
                        "before, and keeps the journal as it is beside.")
                        .arg(summary.movesPlayed)
                        .arg(summary.moves)
                        .arg(QString::fromStdString(summary.unplayable->text()));
        }
        if (read.earlier) {
            what += QStringLiteral(" It was written by Halvory %1, and is read as it wrote it.")
                        .arg(read.program.empty() ? QStringLiteral("1.0.0")
                                                  : QString::fromStdString(read.program));
        }
    }
    setInformativeText(what);
    saveAs_ = addButton(QStringLiteral("&Save it as..."), QMessageBox::ActionRole);
    discard_ = addButton(QStringLiteral("&Discard the session"), QMessageBox::DestructiveRole);
    // Escape and the title bar's close button keep it: only Discard lets it go.
    setEscapeButton(
        addButton(QStringLiteral("&Keep it for the next start"), QMessageBox::RejectRole));
    setDefaultButton(resume_ != nullptr ? resume_ : saveAs_);
    // What the session holds stands in the text, and which session it is; the buttons say only
    // what they do. Where even so they would not fit side by side in the width a question
    // takes, at a large font, they stand one over the other, each whole.
    if (auto* box = findChild<QDialogButtonBox*>()) {
        int wide = 0;
        for (QAbstractButton* button : buttons()) {
            wide += button->sizeHint().width() + 12;
        }
        if (wide > kWidest) {
            box->setOrientation(Qt::Vertical);
        }
    }
}

LeftOverDialog::Answer LeftOverDialog::ask() {
    exec();
    // With no button clicked, clickedButton() can be null, as resume_ is when Resume was not
    // offered; without the second test the two would match and the answer would be Resume.
    if (clickedButton() == resume_ && resume_ != nullptr) {
        return Answer::Resume;
    }
    if (clickedButton() == saveAs_) {
        return Answer::SaveAs;
    }
    if (clickedButton() == discard_) {
        return Answer::Discard;
    }
    return Answer::Keep;  // Escape, the close button, a quit
}
