// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/main/recent_battles.h"

#include <QFileInfo>
#include <QSettings>

namespace recent_battles {

namespace {

// Each call opens the settings anew; what a caller sets is written out at the latest when its
// object goes.
QSettings settings() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("halvory"),
                     QStringLiteral("halvory"));
}

const QString kKey = QStringLiteral("recent/battles");
const QString kZoom = QStringLiteral("view/zoom");

}  // namespace

QStringList list() {
    return settings().value(kKey).toStringList().mid(0, kMost);
}

void add(const QString& path) {
    // Made absolute, so one file reached from two folders is one entry.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList battles = list();
    // Removed before it is put in front, so a battle opened again moves up instead of standing
    // twice.
    battles.removeAll(absolute);
    battles.prepend(absolute);
    QSettings kept = settings();
    kept.setValue(kKey, battles.mid(0, kMost));
}

std::optional<double> keptZoom() {
    bool read = false;
    const double kept = settings().value(kZoom).toDouble(&read);
    // Text that is no number, or a factor below 1, counts as none kept: 0.5 makes zoom() return 1.
    return read && kept >= 1.0 ? std::optional<double>(kept) : std::nullopt;
}

double zoom() {
    return keptZoom().value_or(1.0);
}

void keepZoom(double factor) {
    QSettings kept = settings();
    kept.setValue(kZoom, factor);
}

}  // namespace recent_battles
