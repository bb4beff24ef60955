// SPDX-License-Identifier: GPL-3.0-or-later
// The journal on the disks people have: one that fills and empties again, with Resume pressed
// while it is full, and a read-only folder whose lock names a process id another program now
// has. Where the tests run as root the full disk is a small tmpfs of their own; elsewhere the
// file size limit stands in for it, which the kernel refuses as it refuses a full disk.
#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <csignal>
#include <memory>

#include "battle/journal.h"
#include "battle/session.h"
#include "journal_fixture.h"
#include "tests/doubles/scripted_prompts.h"
#include "tests/doubles/scripted_random.h"
#include "window_fixture.h"
#include "windows/main/fm_halvory.h"
#include "windows/main/journal_keeper.h"
#include "windows/main/session_journal.h"

namespace {

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A folder on a disk that can be filled and emptied, and made read-only.
class SmallDisk {
  public:
    SmallDisk() : folder_(dir_.filePath(QStringLiteral("disk"))) {
        QDir().mkpath(folder_);
        mounted_ = ::geteuid() == 0 && ::mount("tmpfs", QFile::encodeName(folder_).constData(),
                                               "tmpfs", 0, "size=512k,mode=0700") == 0;
    }
    ~SmallDisk() {
        empty();
        QFile::setPermissions(folder_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        if (mounted_) {
            ::umount2(QFile::encodeName(folder_).constData(), MNT_DETACH);
        }
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    QString path() const { return folder_; }
    QString file(const char* name) const {
        return QDir(folder_).filePath(QString::fromLatin1(name));
    }

    void fill() {
        if (mounted_) {
            QFile filler(file("filler"));
            ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
            const QByteArray block(4096, 'x');
            while (filler.write(block) == block.size() && filler.flush()) {
            }
            return;
        }
        ignored_ = std::signal(SIGXFSZ, SIG_IGN);
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before_), 0);
        rlimit none = before_;
        none.rlim_cur = 0;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &none), 0);
        limited_ = true;
    }
    void empty() {
        if (mounted_) {
            QFile::remove(file("filler"));
        } else if (limited_) {
            setrlimit(RLIMIT_FSIZE, &before_);
            std::signal(SIGXFSZ, ignored_);
            limited_ = false;
        }
    }
    // Read-only from now on: remounted so where it is a disk of its own (root writes through
    // any mode), else the folder's write bits taken away.
    bool makeReadOnly() {
        if (mounted_) {
            return ::mount("tmpfs", QFile::encodeName(folder_).constData(), "tmpfs",
                           MS_REMOUNT | MS_RDONLY, "size=512k,mode=0700") == 0;
        }
        return QFile::setPermissions(folder_, QFile::ReadOwner | QFile::ExeOwner) &&
               ::geteuid() != 0;
    }

  private:
    QTemporaryDir dir_;
    QString folder_;
    bool mounted_ = false;
    bool limited_ = false;
    rlimit before_{};
    void (*ignored_)(int) = SIG_DFL;
};

// Resume pressed while the disk is full: the session comes back and its left-over stays on the
// disk; once there is room, the next deal writes the whole session into a journal of this
// program's, and only then is the left-over let go. Each is said once.
TEST(JournalOnAFullDisk, AResumeWhileTheDiskIsFullKeepsTheSessionUntilThereIsRoom) {
    SmallDisk disk;
    const std::string left = windows::testing::aSessionJournal(true);
    {
        QFile file(disk.file("journal-1.txt"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromStdString(left));
    }
    disk.fill();

    runtime::ScriptedPrompts prompts;
    auto owned = std::make_unique<runtime::ScriptedRandom>();
    runtime::ScriptedRandom& random = *owned;
    fmHalvory window(prompts, std::move(owned), [] {});
    window.show();
    SessionJournal journal(disk.path());
    QStringList said;
    {
        const windows::testing::ModalAnswers press([](QWidget* modal) {
            for (QAbstractButton* button : modal->findChildren<QAbstractButton*>()) {
                if (button->text().startsWith(QStringLiteral("&Resume"))) {
                    button->click();
                }
            }
        });
        journal_keeper::keep(&window, window.session(), journal,
                             [&said](const QString& line) { said << line; });
        EXPECT_EQ(press.seen, QStringList{QStringLiteral("dlgLeftOver")});
    }
    EXPECT_TRUE(window.session().hasBattle());
    {
        runtime::ScriptedPrompts none;
        battle::Session apart(none, std::make_unique<runtime::ScriptedRandom>());
        apart.load();
        ASSERT_FALSE(apart.resume(battle::readJournal(left).entries));
        EXPECT_EQ(window.session().log().text(), apart.log().text());
    }
    EXPECT_EQ(said, QStringList{QStringLiteral("No journal can be kept in %1 now: play is not "
                                               "kept for a restart until it can, and Save Battle "
                                               "still works.")
                                    .arg(disk.path())});
    EXPECT_EQ(bytesOf(disk.file("journal-1.txt")), QByteArray::fromStdString(left));
    window.session().viewDefender();  // kept in memory meanwhile, and said no more
    EXPECT_EQ(said.size(), 1);

    disk.empty();
    prompts.reply({"2", "1", "3", "2"});
    random.addPlainShuffle();
    ASSERT_TRUE(window.session().Draw());
    ASSERT_EQ(said.size(), 2);
    EXPECT_EQ(said[1], QStringLiteral("The journal is kept again, in %1: play is kept for a "
                                      "restart.")
                           .arg(disk.file("journal-2.txt")));
    EXPECT_FALSE(QFile::exists(disk.file("journal-1.txt")));
    // The whole session stands there: resumed apart, it is the board and the log on screen.
    const battle::ReadJournal read =
        battle::readJournal(bytesOf(disk.file("journal-2.txt")).toStdString());
    ASSERT_FALSE(read.error) << read.error->text();
    runtime::ScriptedPrompts none;
    battle::Session apart(none, std::make_unique<runtime::ScriptedRandom>());
    apart.load();
    ASSERT_FALSE(apart.resume(read.entries));
    EXPECT_EQ(apart.log().text(), window.session().log().text());
    EXPECT_EQ(apart.state().cmbAttacker.cards(), window.session().state().cmbAttacker.cards());
    window.session().journalTo({});
}

// In a folder where no lock can be taken, the lock files are all that tell whether a journal's
// program still runs. A lock whose process id another program has since been given hides
// nothing; one of a program of this name that runs holds its journal.
TEST(JournalOnAFullDisk, AReadOnlyFolderOffersALeftOverWhoseProcessIdIsAnotherProgramsNow) {
    SmallDisk disk;
    QProcess other;
    other.start(QStringLiteral("sleep"), {QStringLiteral("60")});
    ASSERT_TRUE(other.waitForStarted());
    const auto lock = [&disk](const char* name, qint64 pid, const QString& application) {
        QFile file(disk.file(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::number(pid) + '\n' + application.toUtf8() + '\n' +
                   QSysInfo::machineHostName().toUtf8() + '\n');
    };
    for (const char* name : {"journal-1.txt", "journal-2.txt"}) {
        QFile file(disk.file(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("halvory-journal; version=2.0; program=test; crc=00000000\n");
    }
    // The first names the sleep's id as a Halvory's; the second this very program, running.
    lock("journal-1.lock", other.processId(), QStringLiteral("halvory"));
    lock("journal-2.lock", QCoreApplication::applicationPid(), QCoreApplication::applicationName());
    if (!disk.makeReadOnly()) {
        other.kill();
        other.waitForFinished();
        GTEST_SKIP() << "no read-only folder can be made here";
    }
    SessionJournal journal(disk.path());
    journal.open();
    ASSERT_EQ(journal.leftOvers().size(), 1u);
    EXPECT_EQ(journal.leftOvers()[0].path, disk.file("journal-1.txt"));
    EXPECT_EQ(journal.leftOvers()[0].lock, nullptr);
    EXPECT_TRUE(journal.path().isEmpty());
    other.kill();
    other.waitForFinished();
}

}  // namespace
