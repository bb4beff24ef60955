// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/main/recent_battles.h"

#include <QFileInfo>
#include <QSettings>

namespace recent_battles {

namespace {

QSettings settings() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("halvory"),
                     QStringLiteral("halvory"));
}

const QString kKey = QStringLiteral("recent/battles");

}  // namespace

QStringList list() {
    return settings().value(kKey).toStringList().mid(0, kMost);
}

void add(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList battles = list();
    battles.removeAll(absolute);
    battles.prepend(absolute);
    QSettings kept = settings();
    kept.setValue(kKey, battles.mid(0, kMost));
}

}  // namespace recent_battles
