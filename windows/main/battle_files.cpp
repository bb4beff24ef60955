// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/main/battle_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "runtime/safe_read.h"
#include "runtime/text_file.h"
#include "windows/main/file_dialogs.h"

namespace battle_files {

namespace {

// Far beyond the longest battle: a larger file is refused before it is read into memory.
constexpr qint64 kLargest = qint64{4} * 1024 * 1024;

}  // namespace

QString filter() {
    return QStringLiteral("Halvory battles (*.halvory);;All files (*)");
}

QString defaultPath() {
    return file_dialogs::defaultPath(QStringLiteral("battle.halvory"));
}

std::optional<QString> saveTo(const QString& path, const battle::BattleFile& file) {
    if (const auto failure = runtime::saveText(QFile::encodeName(path).toStdString(),
                                               battle::writeBattleFile(file))) {
        return QStringLiteral("The battle could not be saved to %1: %2.")
            .arg(path, QString::fromStdString(*failure));
    }
    return std::nullopt;
}

Read readFrom(const QString& path) {
    // Looked at before a byte is read, and opened without waiting: a FIFO or a device named on
    // the command line or in the dialog never holds the window.
    const runtime::SafeRead file =
        runtime::readSafely(QFile::encodeName(path).toStdString(), {kLargest, false});
    if (file.missing) {
        return {std::nullopt,
                QStringLiteral("%1 could not be opened: No such file or directory.").arg(path)};
    }
    if (file.tooLarge) {
        return {std::nullopt,
                QStringLiteral("%1 is not a battle: it is larger than any battle file.").arg(path)};
    }
    if (!file.text) {
        if (file.refusal == "a folder") {
            return {std::nullopt, QStringLiteral("%1 is a folder, not a battle.").arg(path)};
        }
        return {std::nullopt, QStringLiteral("%1 is %2, not a battle.")
                                  .arg(path, QString::fromStdString(file.refusal))};
    }
    const std::string& bytes = *file.text;
    const battle::ReadBattle read = battle::readBattleFile(bytes);
    if (!read.file) {
        return {std::nullopt, QStringLiteral("%1 is not a battle Halvory can open: %2.")
                                  .arg(path, QString::fromStdString(read.error.text()))};
    }
    return {read.file, {}};
}

}  // namespace battle_files
