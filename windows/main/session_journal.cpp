// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/main/session_journal.h"

#include <QDir>
#include <QFile>

namespace {

// More programs than anyone runs at once.
constexpr int kMostJournals = 16;

}  // namespace

QString SessionJournal::folder() {
    // Qt 6.4 has no state location of its own.
    const QString state = qEnvironmentVariable("XDG_STATE_HOME");
    const QString base = !state.isEmpty() && QDir::isAbsolutePath(state)
                             ? state
                             : QDir::home().filePath(QStringLiteral(".local/state"));
    return QDir(base).filePath(QStringLiteral("halvory"));
}

SessionJournal::SessionJournal(const QString& folder) {
    if (!QDir().mkpath(folder)) {
        return;
    }
    for (int n = 1; n <= kMostJournals; ++n) {
        const QString name = QStringLiteral("journal-%1").arg(n);
        auto lock =
            std::make_unique<QLockFile>(QDir(folder).filePath(name + QStringLiteral(".lock")));
        // A lock whose program is gone is stale at once, whatever its age.
        lock->setStaleLockTime(0);
        if (!lock->tryLock(0)) {
            continue;
        }
        lock_ = std::move(lock);
        path_ = QDir(folder).filePath(name + QStringLiteral(".txt"));
        QFile kept(path_);
        if (kept.open(QIODevice::ReadOnly) && kept.size() > 0) {
            const QByteArray bytes = kept.readAll();
            leftOver_ = std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
        }
        return;
    }
}

SessionJournal::~SessionJournal() = default;

std::optional<QString> SessionJournal::failure(const std::string& why) {
    if (failed_) {
        return std::nullopt;
    }
    failed_ = true;
    return QStringLiteral(
               "The journal cannot be written (%1): play goes on, and Save Battle "
               "still works.")
        .arg(QString::fromStdString(why));
}

std::optional<QString> SessionJournal::start(const std::string& header) {
    if (path_.isEmpty()) {
        return failure("no journal of " + SessionJournal::folder().toStdString() +
                       " could be held");
    }
    if (const auto why = file_.open(QFile::encodeName(path_).toStdString())) {
        return failure(*why);
    }
    if (const auto why = file_.clear()) {
        return failure(*why);
    }
    leftOver_.reset();
    return append(header);
}

std::optional<QString> SessionJournal::append(const std::string& lines) {
    if (failed_ || !file_.isOpen()) {
        return std::nullopt;
    }
    if (const auto why = file_.append(lines)) {
        return failure(*why);
    }
    return std::nullopt;
}

void SessionJournal::finish() {
    if (file_.isOpen()) {
        (void)file_.clear();
    }
    if (!path_.isEmpty()) {
        QFile::remove(path_);
    }
    if (lock_) {
        lock_->unlock();
    }
}
