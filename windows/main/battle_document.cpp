// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/main/battle_document.h"

#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>
#include <memory>

#include "windows/main/battle_files.h"
#include "windows/main/file_dialogs.h"
#include "windows/main/recent_battles.h"

// Ties the battle in the session to a file on disk and to the window's title, and puts its
// questions before steps that would lose work. The session holds the kept path and the changed
// state, so nothing here caches them, and refresh() copies them to the window. Saves end in
// saveTo(), reached through saveOver() when moves might be dropped. Opens by menu, dialog or drop
// pass maybeSave() first and then open(). Both saveTo() and open() tell the session its path only
// after they succeed, then update the recent list and the title.
BattleDocument::BattleDocument(QMainWindow* window, battle::Session& session,
                               runtime::Prompts& prompts)
    : QObject(window), window_(window), session_(session), prompts_(prompts) {}

QString BattleDocument::path() const {
    const auto& kept = session_.kept();
    // The session keeps the path as bytes in the file system's encoding. decodeName here undoes
    // the encodeName in saveTo() and open(), so both directions must change together.
    return kept ? QFile::decodeName(QByteArray::fromStdString(kept->path)) : QString();
}

void BattleDocument::refresh() {
    const QString file = path();
    // Qt puts the modified mark where [*] stands, and only while the window is flagged as
    // modified. The title without a file has no such place, so it shows no mark.
    const QString title = file.isEmpty()
                              ? QStringLiteral("Halvory")
                              : QStringLiteral("%1[*] - Halvory").arg(QFileInfo(file).fileName());
    // Told to the desktop only when it changes: each title set goes out to the compositor.
    if (file != window_->windowFilePath()) {
        window_->setWindowFilePath(file);
    }
    if (title != window_->windowTitle()) {
        window_->setWindowTitle(title);
    }
    if (isModified() != window_->isWindowModified()) {
        window_->setWindowModified(isModified());
    }
}

void BattleDocument::warn(const QString& title, const QString& text) {
    QMessageBox::warning(window_, title, text);
}

std::optional<QString> BattleDocument::saveTo(const QString& path) {
    const auto file = session_.battleFile();
    if (!file) {
        return QStringLiteral("There is no battle to save: deal one first.");
    }
    // A failed write returns here, before the session, the recent list or the title changes, so
    // the battle stays tied to its former file and still counts as it did.
    if (auto failure = battle_files::saveTo(path, *file)) {
        return failure;
    }
    // Made absolute so that the path still names the same file if the working directory changes,
    // and so that saveOver() can compare it with path().
    const QString absolute = QFileInfo(path).absoluteFilePath();
    session_.keptIn(QFile::encodeName(absolute).toStdString());
    recent_battles::add(absolute);
    refresh();
    return std::nullopt;
}

bool BattleDocument::saveOver(const QString& path) {
    // Asks only when the target is the battle's own file. Saving under another name leaves that
    // file, and the moves in it, as they were.
    if (const auto dropped = session_.droppedSinceKept();
        dropped && QFileInfo(path).absoluteFilePath() == this->path()) {
        QMessageBox question(QMessageBox::Warning, QStringLiteral("Save Battle"),
                             QStringLiteral("Save over %1?").arg(QFileInfo(path).fileName()),
                             QMessageBox::NoButton, window_);
        question.setObjectName(QStringLiteral("dlgSaveOver"));
        // afterStep counts from 0 and the text from 1: with afterStep 4, one move gives "The move
        // after step 5 is dropped." and three give "The 3 moves after step 5 are dropped."
        question.setInformativeText(
            QStringLiteral("The %1 after step %2 %3 dropped.")
                .arg(dropped->moves == 1 ? QStringLiteral("move")
                                         : QStringLiteral("%1 moves").arg(dropped->moves))
                .arg(dropped->afterStep + 1)
                .arg(dropped->moves == 1 ? QStringLiteral("is") : QStringLiteral("are")));
        QPushButton* over =
            question.addButton(QStringLiteral("&Save over it"), QMessageBox::DestructiveRole);
        QPushButton* elsewhere =
            question.addButton(QStringLiteral("Save &As..."), QMessageBox::AcceptRole);
        question.setEscapeButton(question.addButton(QMessageBox::Cancel));
        question.setDefaultButton(elsewhere);
        question.exec();
        if (question.clickedButton() == elsewhere) {
            // saveAs() comes back through saveOver(), so choosing the same file again brings this
            // question up again.
            return saveAs();
        }
        if (question.clickedButton() != over) {
            return false;
        }
    }
    if (const auto failure = saveTo(path)) {
        warn(QStringLiteral("Save Battle"), *failure);
        return false;
    }
    return true;
}

bool BattleDocument::save() {
    if (!session_.hasBattle()) {
        return false;
    }
    return path().isEmpty() ? saveAs() : saveOver(path());
}

bool BattleDocument::saveAs() {
    if (!session_.hasBattle()) {
        return false;
    }
    const std::unique_ptr<QFileDialog> dialog(
        file_dialogs::newSaveDialog(window_,
                                    {QStringLiteral("Save Battle"), QStringLiteral("dlgSaveBattle"),
                                     battle_files::filter(), QStringLiteral("halvory")},
                                    path().isEmpty() ? battle_files::defaultPath() : path()));
    const auto chosen = file_dialogs::chosen(*dialog);
    // A cancelled dialog gives no path, which counts as not saved.
    return chosen && saveOver(*chosen);
}

std::optional<QString> BattleDocument::open(const QString& path) {
    const battle_files::Read read = battle_files::readFrom(path);
    if (!read.file) {
        return read.error;
    }
    // The file has passed the check of its form by now, but the session can still refuse the
    // battle. Either refusal returns before keptIn(), so the old path stays.
    if (const auto fault = session_.open(*read.file)) {
        return QStringLiteral("%1 is not a battle Halvory can open: %2.")
            .arg(path, QString::fromStdString(fault->text()));
    }
    const QString absolute = QFileInfo(path).absoluteFilePath();
    session_.keptIn(QFile::encodeName(absolute).toStdString());
    recent_battles::add(absolute);
    refresh();
    emit opened();
    return std::nullopt;
}

void BattleDocument::openOrSay(const QString& path) {
    if (!maybeSave()) {
        return;
    }
    if (const auto failure = open(path)) {
        warn(QStringLiteral("Open Battle"), *failure);
    }
}

void BattleDocument::openWithDialog() {
    // Asked before the dialog appears, so a Save chosen here stands even if the dialog is then
    // cancelled.
    if (!maybeSave()) {
        return;
    }
    const std::unique_ptr<QFileDialog> dialog(
        file_dialogs::newOpenDialog(window_,
                                    {QStringLiteral("Open Battle"), QStringLiteral("dlgOpenBattle"),
                                     battle_files::filter(), QString()},
                                    file_dialogs::defaultFolder()));
    if (const auto chosen = file_dialogs::chosen(*dialog)) {
        if (const auto failure = open(*chosen)) {
            warn(QStringLiteral("Open Battle"), *failure);
        }
    }
}

bool BattleDocument::maybeSave() {
    // A battle without a file passes without a question, changed or not.
    if (!isModified() || path().isEmpty()) {
        return true;
    }
    QMessageBox question(
        QMessageBox::Warning, QStringLiteral("Halvory"),
        QStringLiteral("%1 has changed since it was saved.").arg(QFileInfo(path()).fileName()),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, window_);
    question.setObjectName(QStringLiteral("dlgSaveChanges"));
    question.setInformativeText(QStringLiteral("Save the changes to the battle's file?"));
    question.setDefaultButton(QMessageBox::Save);
    question.setEscapeButton(QMessageBox::Cancel);
    switch (question.exec()) {
        case QMessageBox::Save:
            // A failed or cancelled save returns false, which stops the caller from replacing the
            // battle. As a path exists here, save() goes to saveOver(), which may ask its own
            // question about dropped moves.
            return save();
        case QMessageBox::Discard:
            return true;
        default:
            return false;
    }
}

void BattleDocument::fillRecent(QMenu* menu) {
    // Clearing deletes the actions the menu owns, and their connections with them, so refilling
    // doesn't pile up old entries.
    menu->clear();
    const QStringList battles = recent_battles::list();
    for (int i = 0; i < battles.size(); ++i) {
        const QString& file = battles.at(i);
        // The shortcut digit is the last digit of the position: the first entry gets 1, the tenth
        // gets 0.
        QAction* item = menu->addAction(
            QStringLiteral("&%1 %2").arg((i + 1) % 10).arg(QFileInfo(file).fileName()));
        item->setToolTip(file);
        item->setData(file);
        // The lambda holds its own copy of the path, because the list it comes from ends with this
        // function.
        connect(item, &QAction::triggered, this, [this, file] { openOrSay(file); });
    }
    if (battles.isEmpty()) {
        menu->addAction(QStringLiteral("No battle opened or saved yet"))->setEnabled(false);
    }
}

namespace {

// The one local file a drag brings, if it brings one.
std::optional<QString> oneFile(const QDropEvent& event) {
    const QList<QUrl> urls = event.mimeData()->urls();
    if (urls.size() == 1 && urls.first().isLocalFile()) {
        return urls.first().toLocalFile();
    }
    return std::nullopt;
}

}  // namespace

void BattleDocument::offered(QDropEvent& event) {
    if (oneFile(event)) {
        event.acceptProposedAction();
    }
}

void BattleDocument::dropped(QDropEvent& event) {
    if (const auto file = oneFile(event)) {
        event.acceptProposedAction();
        // Runs once control is back in the event loop, so no dialog blocks the drop handler. The
        // path is copied because the event is gone by then, and with this as context the call is
        // skipped if the document is destroyed first.
        QTimer::singleShot(0, this, [this, path = *file] { openOrSay(path); });
    }
}

void BattleDocument::undoPlayOn() {
    if (!session_.canUndoPlayOn()) {
        return;
    }
    // With nothing played since, no move is lost and the undo runs unasked. Otherwise, with two
    // moves and undoStep() 3, the text reads "2 moves played since step 4 are dropped."
    if (const std::size_t since = session_.playedSincePlayOn(); since > 0) {
        const std::string question =
            "Undo Play On? " +
            (since == 1 ? std::string("The move") : std::to_string(since) + " moves") +
            " played since step " + std::to_string(session_.undoStep() + 1) +
            (since == 1 ? " is" : " are") + " dropped.";
        if (prompts_.MsgBox(question, runtime::vbYesNo + runtime::vbQuestion, "Halvory") !=
            runtime::vbYes) {
            return;
        }
    }
    session_.undoPlayOn();
}
