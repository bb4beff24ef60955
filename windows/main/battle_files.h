// SPDX-License-Identifier: GPL-3.0-or-later
// Battles kept on the disk: where a save dialog starts, saving a battle whole or not at all, and
// reading one back with what is wrong with it and where.
#pragma once

#include <QString>
#include <optional>

#include "battle/battle_file.h"

namespace battle_files {

// The name filter of both dialogs.
QString filter();
// Where a save dialog starts: the documents folder, a name with the suffix.
QString defaultPath();
// Writes `file` to `path` through the save that keeps the old file whole on any failure;
// nothing on success, else why, in a sentence.
std::optional<QString> saveTo(const QString& path, const battle::BattleFile& file);

// A file read and checked for its form: the battle, or why not, in a sentence.
struct Read {
    std::optional<battle::BattleFile> file;
    QString error;
};
Read readFrom(const QString& path);

}  // namespace battle_files
