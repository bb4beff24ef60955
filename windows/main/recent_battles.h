// SPDX-License-Identifier: GPL-3.0-or-later
// The battles opened or saved last, newest first, ten at the most, and beside them the zoom the
// board was left at: the program's settings, kept in the user's configuration
// (~/.config/halvory/halvory.conf, or under $XDG_CONFIG_HOME).
#pragma once

#include <QStringList>
#include <optional>

namespace recent_battles {

inline constexpr int kMost = 10;

QStringList list();
// `path` goes to the top of the list.
void add(const QString& path);
// The zoom kept, 1 when none is; and none when the user never chose one.
double zoom();
std::optional<double> keptZoom();
void keepZoom(double factor);

}  // namespace recent_battles
