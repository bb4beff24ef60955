// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/main/left_over_dialog.h"

#include <QPushButton>

QString LeftOverDialog::resumeCaption(const battle::JournalSummary& summary) {
    return QStringLiteral("&Resume the session (%1 %2%3)")
        .arg(summary.battles)
        .arg(summary.battles == 1 ? QStringLiteral("battle") : QStringLiteral("battles"),
             summary.lastInProgress ? QStringLiteral(", the last in progress") : QString());
}

LeftOverDialog::LeftOverDialog(QWidget* parent, const battle::ReadJournal& read)
    : QMessageBox(parent) {
    setObjectName(QStringLiteral("dlgLeftOver"));
    setWindowTitle(QStringLiteral("Halvory"));
    setIcon(QMessageBox::Question);
    setText(QStringLiteral("Halvory ended without closing."));
    if (read.error) {
        setInformativeText(QStringLiteral("Its journal cannot be read: %1. It can be saved as it "
                                          "is, or discarded.")
                               .arg(QString::fromStdString(read.error->text())));
    } else {
        // Played apart first, to say where the session stood.
        resume_ = addButton(resumeCaption(battle::summarize(read)), QMessageBox::AcceptRole);
        if (read.torn) {
            setInformativeText(
                QStringLiteral("Its last action was cut short as Halvory ended, and is left out."));
        }
    }
    saveAs_ = addButton(QStringLiteral("&Save it as..."), QMessageBox::ActionRole);
    QPushButton* discard = addButton(QStringLiteral("&Discard"), QMessageBox::DestructiveRole);
    setDefaultButton(resume_ != nullptr ? resume_ : saveAs_);
    setEscapeButton(discard);
}

LeftOverDialog::Answer LeftOverDialog::ask() {
    exec();
    if (clickedButton() == resume_ && resume_ != nullptr) {
        return Answer::Resume;
    }
    if (clickedButton() == saveAs_) {
        return Answer::SaveAs;
    }
    return Answer::Discard;
}
