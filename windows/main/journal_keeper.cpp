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

// Saves a left-over journal as it is, where the user says.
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

// Offers left-over `i` until the user resumes it, discards it or keeps it for later; Save it
// as... asks again after. The journal text a session resumed goes on in, if it was.
std::optional<std::string> offer(QWidget* owner, battle::Session& session, SessionJournal& journal,
                                 std::size_t i, bool canResume) {
    const SessionJournal::LeftOver& left = journal.leftOvers()[i];
    const std::string kept = left.text;
    const QDateTime when = left.modified;
    const battle::ReadJournal read = battle::readJournal(kept);
    for (;;) {
        LeftOverDialog question(owner, read, when, canResume);
        switch (question.ask()) {
            case LeftOverDialog::Answer::Resume: {
                std::vector<battle::JournalEntry> applied;
                const auto fault = session.resume(read.entries, &applied);
                if (!fault) {
                    // It goes on in its own journal, less a torn last line, in this version's
                    // spelling.
                    journal.adopt(i);
                    return battle::journalText(HALVORY_VERSION, applied);
                }
                // What could not be resumed is kept beside, whole; the session goes on from
                // what was, in a journal of its own.
                const auto aside = journal.keepAside(i);
                QMessageBox::warning(
                    owner, QStringLiteral("Halvory"),
                    QStringLiteral("The session could not be resumed at %1. It goes on from the "
                                   "move before; the journal is kept as it was in %2.")
                        .arg(QString::fromStdString(fault->text()), aside.value_or(left.path)));
                return battle::journalText(HALVORY_VERSION, applied);
            }
            case LeftOverDialog::Answer::SaveAs:
                saveAs(owner, kept);
                continue;  // saved or not, it is let go only by Discard
            case LeftOverDialog::Answer::Discard:
                journal.discard(i);
                return std::nullopt;
            case LeftOverDialog::Answer::Keep:
                return std::nullopt;
        }
    }
}

}  // namespace

void keep(QWidget* owner, battle::Session& session, SessionJournal& journal,
          const std::function<void(const QString&)>& say) {
    journal.open();
    for (const QString& note : journal.notes()) {
        say(note);
    }
    std::optional<std::string> resumed;
    for (std::size_t i = 0; i < journal.leftOvers().size(); ++i) {
        // A journal of a program that ended before its first move holds nothing shown.
        const battle::ReadJournal read = battle::readJournal(journal.leftOvers()[i].text);
        if (!read.error && !read.torn && read.entries.empty()) {
            journal.discard(i);
            continue;
        }
        // One session goes on: once one is resumed, the others are only saved, discarded or
        // kept.
        if (auto text = offer(owner, session, journal, i, !resumed)) {
            resumed = std::move(text);
        }
    }
    const auto said = [say](const std::optional<QString>& message) {
        if (message) {
            say(*message);
        }
    };
    said(journal.start(resumed.value_or(battle::journalHeader(HALVORY_VERSION))));
    session.journalTo([&journal, said](const std::string& lines, bool view) {
        said(journal.append(lines, view));
    });
}

}  // namespace journal_keeper
