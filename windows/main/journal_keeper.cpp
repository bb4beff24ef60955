// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/main/journal_keeper.h"

#include <QFile>
#include <QMessageBox>
#include <memory>
#include <optional>
#include <string>

#include "runtime/text_file.h"
#include "windows/main/file_dialogs.h"
#include "windows/main/left_over_dialog.h"

namespace journal_keeper {

namespace {

// Saves the left-over journal as it is, where the user says.
void saveAs(QWidget* owner, const std::string& kept) {
    const std::unique_ptr<QFileDialog> dialog(file_dialogs::newSaveDialog(
        owner,
        {QStringLiteral("Save the Session As"), QStringLiteral("dlgSaveSession"),
         QStringLiteral("Text files (*.txt);;All files (*)"), QString()},
        file_dialogs::defaultPath(QStringLiteral("session.txt"))));
    const auto path = file_dialogs::chosen(*dialog);
    if (!path) {
        return;
    }
    if (const auto failure = runtime::saveText(QFile::encodeName(*path).toStdString(), kept)) {
        QMessageBox::warning(owner, QStringLiteral("Halvory"),
                             QStringLiteral("The session could not be saved to %1: %2.")
                                 .arg(*path, QString::fromStdString(*failure)));
    }
}

// What becomes of a left-over: the journal text a session resumed goes on in, if it was.
std::optional<std::string> offer(QWidget* owner, battle::Session& session,
                                 const std::string& kept) {
    const battle::ReadJournal read = battle::readJournal(kept);
    LeftOverDialog question(owner, read);
    switch (question.ask()) {
        case LeftOverDialog::Answer::Resume:
            if (const auto fault = session.resume(read.entries)) {
                QMessageBox::warning(owner, QStringLiteral("Halvory"),
                                     QStringLiteral("The session could not be resumed: %1.")
                                         .arg(QString::fromStdString(fault->text())));
            }
            // The session goes on in the journal it came from, less a torn last line.
            return battle::journalText(HALVORY_VERSION, read.entries);
        case LeftOverDialog::Answer::SaveAs:
            saveAs(owner, kept);
            return std::nullopt;
        case LeftOverDialog::Answer::Discard:
            return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

void keep(QWidget* owner, battle::Session& session, SessionJournal& journal,
          const std::function<void(const QString&)>& say) {
    std::optional<std::string> resumed;
    if (journal.leftOver()) {
        resumed = offer(owner, session, *journal.leftOver());
    }
    const auto said = [say](const std::optional<QString>& failure) {
        if (failure) {
            say(*failure);
        }
    };
    said(journal.start(resumed.value_or(battle::journalHeader(HALVORY_VERSION))));
    session.journalTo([&journal, said](const std::string& lines) { said(journal.append(lines)); });
}

}  // namespace journal_keeper
