// SPDX-License-Identifier: GPL-3.0-or-later
// The one save dialog and the one open dialog of the program, for the Battle Log, the battle and
// a session left over, with one folder they start in. Both are Qt's own dialog everywhere, name
// each entry's type from its name alone, so that a special file such as /proc/kmsg never hangs
// them, and the save dialog says when a name is longer than the folder takes.
#pragma once

#include <QFileDialog>
#include <QString>
#include <optional>

namespace file_dialogs {

// The folder a save or an open starts in: the documents folder, or the home folder where a
// fresh account has none yet, never wherever the program happened to be started.
QString defaultFolder();
// `name` in that folder.
QString defaultPath(const QString& name);

// What is wrong with a name longer than its folder's file system takes, in a sentence.
std::optional<QString> nameTooLong(const QString& path);

struct Kind {
    QString title;       // "Save Battle"
    QString objectName;  // "dlgSaveBattle"
    QString filter;      // "Battles (*.halvory);;All files (*)"
    QString suffix;      // added to a name given without one; none when empty
};
// A save dialog owned by `parent`, at `path`; the caller owns it.
QFileDialog* newSaveDialog(QWidget* parent, const Kind& kind, const QString& path);
// An open dialog for an existing file, owned by `parent`, in `folder`.
QFileDialog* newOpenDialog(QWidget* parent, const Kind& kind, const QString& folder);
// Runs a dialog; the file chosen, or none when it was cancelled.
std::optional<QString> chosen(QFileDialog& dialog);

}  // namespace file_dialogs
