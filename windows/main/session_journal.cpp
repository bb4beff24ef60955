// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/main/session_journal.h"

#include <csignal>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include "battle/journal.h"

#include "runtime/safe_read.h"

namespace {

// More programs than anyone runs at once.
constexpr int kMostJournals = 16;

// Whether the program a lock names still runs: in a folder where no lock can be taken, the lock
// files already there are all that tell. A process id is given again once its program has
// ended, so a process that runs under it now holds the journal only if it is a program of the
// name the lock gives.
bool heldByARunningProgram(const QLockFile& lock) {
    qint64 pid = 0;
    QString host, application;
    if (!lock.getLockInfo(&pid, &host, &application)) {
        return false;
    }
    if (pid <= 0 || ::kill(static_cast<pid_t>(pid), 0) != 0) {
        return false;
    }
    if (!host.isEmpty() && host != QSysInfo::machineHostName()) {
        return true;  // another machine's: its processes cannot be looked at from here
    }
    QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
    if (application.isEmpty() || !comm.open(QIODevice::ReadOnly)) {
        return true;  // nothing to tell by
    }
    // The kernel keeps the first 15 bytes of a program's name.
    const QByteArray running = comm.readAll().trimmed();
    return running == application.toLocal8Bit().left(15);
}

}  // namespace

std::optional<QString> SessionJournal::folder() {
    // Qt 6.4 has no state location of its own.
    const QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (!state.isEmpty() && QDir::isAbsolutePath(state)) {
        return QDir(state).filePath(QStringLiteral("halvory"));
    }
    // Without a home there is no state folder: never one at the root of the file system.
    const QString home = qEnvironmentVariable("HOME");
    if (home.isEmpty() || !QDir::isAbsolutePath(home)) {
        return std::nullopt;
    }
    return QDir(home).filePath(QStringLiteral(".local/state/halvory"));
}

SessionJournal::SessionJournal(std::optional<QString> folder) : folder_(std::move(folder)) {}

SessionJournal::~SessionJournal() = default;

void SessionJournal::open() {
    if (!folder_) {
        return;
    }
    const QDir dir(*folder_);
    const bool made = QDir().mkpath(*folder_);
    for (int n = 1; n <= kMostJournals; ++n) {
        const QString name = QStringLiteral("journal-%1").arg(n);
        const QString journal = dir.filePath(name + QStringLiteral(".txt"));
        auto lock = std::make_shared<QLockFile>(dir.filePath(name + QStringLiteral(".lock")));
        // A lock whose program is gone is stale at once, whatever its age.
        lock->setStaleLockTime(0);
        const bool locked = made && lock->tryLock(0);
        // Not taken: a running program's, or a lock that cannot be taken here at all (a
        // read-only folder), whose journal is still read and offered.
        if (!locked && heldByARunningProgram(*lock)) {
            continue;
        }
        const runtime::SafeRead read = runtime::readSafely(QFile::encodeName(journal).toStdString(),
                                                           {kLargest, /*ownOnly=*/true});
        if (!read.text && !read.missing) {
            notes_ << (read.tooLarge ? QStringLiteral("%1 is larger than %2 MB: it is read no "
                                                      "further, and left as it is.")
                                           .arg(journal)
                                           .arg(kLargest >> 20)
                                     : QStringLiteral("%1 is %2, not a journal: it is left "
                                                      "alone.")
                                           .arg(journal, QString::fromStdString(read.refusal)));
            continue;
        }
        if (read.text && !read.text->empty()) {
            leftOvers_.push_back(
                {journal, *read.text, QFileInfo(journal).lastModified(), locked ? lock : nullptr});
            continue;
        }
        if (locked && path_.isEmpty()) {
            // An empty slot of its own: this program's journal.
            lock_ = lock;
            path_ = journal;
        }
    }
}

void SessionJournal::discard(std::size_t i) {
    if (i >= leftOvers_.size()) {
        return;
    }
    LeftOver& left = leftOvers_[i];
    // Only a regular file of the user's own, as it was read.
    const QFileInfo info(left.path);
    if (info.isFile() && !info.isSymLink()) {
        QFile::remove(left.path);
    }
    if (left.lock) {
        left.lock->unlock();
    }
    left.text.clear();
}

bool SessionJournal::takeSlot() {
    if (!folder_ || !QDir().mkpath(*folder_)) {
        return false;
    }
    const QDir dir(*folder_);
    for (int n = 1; n <= kMostJournals; ++n) {
        const QString name = QStringLiteral("journal-%1").arg(n);
        auto lock = std::make_shared<QLockFile>(dir.filePath(name + QStringLiteral(".lock")));
        lock->setStaleLockTime(0);
        if (!lock->tryLock(0)) {
            continue;
        }
        // A journal of its own is an empty slot: one that holds something is a left-over.
        const QFileInfo journal(dir.filePath(name + QStringLiteral(".txt")));
        if (journal.exists() && (journal.isSymLink() || journal.size() > 0)) {
            continue;  // the lock is let go with it
        }
        lock_ = lock;
        path_ = journal.filePath();
        return true;
    }
    return false;
}

void SessionJournal::letResumedGo() {
    for (const QString& left : resumed_) {
        const QFileInfo info(left);
        // Only under its own lock: another program started meanwhile may have taken it up.
        QLockFile lock(info.dir().filePath(info.completeBaseName() + QStringLiteral(".lock")));
        lock.setStaleLockTime(0);
        if (left != path_ && info.isFile() && !info.isSymLink() && lock.tryLock(0)) {
            QFile::remove(left);
        }
    }
    resumed_.clear();
}

void SessionJournal::adopt(std::size_t i) {
    if (i >= leftOvers_.size()) {
        return;
    }
    if (!leftOvers_[i].lock) {
        // No lock of its own to go on under: it goes on in this program's slot, and stays where
        // it is until it stands whole there.
        resumed_ << leftOvers_[i].path;
        leftOvers_[i].text.clear();
        return;
    }
    LeftOver& left = leftOvers_[i];
    if (lock_) {
        lock_->unlock();
    }
    if (!path_.isEmpty()) {
        QFile::remove(path_);
    }
    lock_ = std::move(left.lock);
    path_ = left.path;
    left.text.clear();
}

std::optional<QString> SessionJournal::keepAside(std::size_t i) {
    if (i >= leftOvers_.size()) {
        return std::nullopt;
    }
    LeftOver& left = leftOvers_[i];
    const QFileInfo info(left.path);
    const QString aside = info.dir().filePath(
        info.completeBaseName() +
        QStringLiteral("-not-resumed-%1.txt")
            .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"))));
    if (!QFile::rename(left.path, aside)) {
        return std::nullopt;
    }
    if (left.lock) {
        left.lock->unlock();
    }
    return aside;
}

std::optional<QString> SessionJournal::failure(const std::string& why) {
    if (failing_) {
        return std::nullopt;
    }
    failing_ = true;
    return QStringLiteral(
               "The journal cannot be written (%1): play is no longer kept for a "
               "restart, and Save Battle still works.")
        .arg(QString::fromStdString(why));
}

std::optional<QString> SessionJournal::start(const std::string& text) {
    if (path_.isEmpty() && !takeSlot()) {
        unkept_ = text;
        if (given_) {
            return std::nullopt;
        }
        given_ = true;
        return folder_ ? QStringLiteral(
                             "No journal can be kept in %1 now: play is not kept for a "
                             "restart until it can, and Save Battle still works.")
                             .arg(*folder_)
                       : QStringLiteral(
                             "No journal is kept: there is no home folder for it "
                             "(HOME is not set). Save Battle still works.");
    }
    return writeWhole(text);
}

std::optional<QString> SessionJournal::writeWhole(const std::string& text) {
    if (const auto why = file_.replace(QFile::encodeName(path_).toStdString(), text)) {
        // Kept in memory, and the slot with it, to be written whole at the next deal; a
        // left-over resumed into this slot stays as it was until then.
        unkept_ = text;
        return failure(*why);
    }
    unkept_.reset();
    letResumedGo();
    if (!failing_ && !given_) {
        return std::nullopt;
    }
    failing_ = given_ = false;
    return QStringLiteral("The journal is kept again, in %1: play is kept for a restart.")
        .arg(path_);
}

std::optional<QString> SessionJournal::append(const std::string& lines, bool view) {
    if (!file_.isOpen()) {
        if (!unkept_ || !folder_) {
            return std::nullopt;
        }
        *unkept_ += lines;
        // A slot, and a disk that takes the journal, are looked for again at each deal.
        if (!battle::startsBattle(lines) || (path_.isEmpty() && !takeSlot())) {
            return std::nullopt;
        }
        return writeWhole(*unkept_);
    }
    if (const auto why = file_.append(lines, view ? runtime::JournalFile::Flush::kLater
                                                  : runtime::JournalFile::Flush::kNow)) {
        return failure(*why);
    }
    if (failing_) {
        failing_ = false;
        return QStringLiteral("The journal is written again: play is kept for a restart.");
    }
    return std::nullopt;
}

void SessionJournal::finish() {
    letResumedGo();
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
