// SPDX-License-Identifier: GPL-3.0-or-later
// The battles opened or saved last, newest first, ten at the most: the program's one setting,
// kept in the user's configuration (~/.config/halvory/halvory.conf, or under $XDG_CONFIG_HOME).
#pragma once

#include <QStringList>

namespace recent_battles {

inline constexpr int kMost = 10;

QStringList list();
// `path` goes to the top of the list.
void add(const QString& path);

}  // namespace recent_battles
