// SPDX-License-Identifier: GPL-3.0-or-later
// Where the journal lives, that two programs never share one, what a program that ended without
// closing leaves to the next, and a journal that cannot be written said once.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "windows/main/session_journal.h"

namespace {

TEST(SessionJournal, LivesUnderTheStateHomeWhenItIsAbsoluteElseUnderLocalState) {
    const QByteArray kept = qgetenv("XDG_STATE_HOME");
    const struct {
        const char* state;
        QString folder;
    } cases[] = {
        {"/var/tmp/state", QStringLiteral("/var/tmp/state/halvory")},
        {"relative/state", QDir::home().filePath(QStringLiteral(".local/state/halvory"))},
        {"", QDir::home().filePath(QStringLiteral(".local/state/halvory"))},
    };
    for (const auto& c : cases) {
        qputenv("XDG_STATE_HOME", c.state);
        EXPECT_EQ(SessionJournal::folder(), c.folder) << c.state;
    }
    qputenv("XDG_STATE_HOME", kept);
}

TEST(SessionJournal, TwoAtOnceNeverShareAndOneLeftOpenIsOfferedToTheNext) {
    QTemporaryDir folder;
    const QString halvory = folder.filePath(QStringLiteral("halvory"));
    {
        SessionJournal first(halvory);
        SessionJournal second(halvory);
        EXPECT_EQ(first.path(), QDir(halvory).filePath(QStringLiteral("journal-1.txt")));
        EXPECT_EQ(second.path(), QDir(halvory).filePath(QStringLiteral("journal-2.txt")));
        EXPECT_EQ(first.start("header\n"), std::nullopt);
        EXPECT_EQ(first.append("clear\n"), std::nullopt);
        EXPECT_FALSE(first.leftOver());
        // Both end without a finish, as a killed program does.
    }
    SessionJournal next(halvory);
    EXPECT_EQ(next.path(), QDir(halvory).filePath(QStringLiteral("journal-1.txt")));
    ASSERT_TRUE(next.leftOver());
    EXPECT_EQ(*next.leftOver(), "header\nclear\n");
    // Started afresh, and finished: nothing is left for the one after.
    EXPECT_EQ(next.start("header\n"), std::nullopt);
    EXPECT_FALSE(next.leftOver());
    next.finish();
    EXPECT_FALSE(QFile::exists(next.path()));
    SessionJournal after(halvory);
    EXPECT_FALSE(after.leftOver());
}

TEST(SessionJournal, OneThatCannotBeWrittenIsSaidOnceAndPlayGoesOn) {
    QTemporaryDir folder;
    // A file where the folder should be: no journal can be kept there.
    QFile blocker(folder.filePath(QStringLiteral("halvory")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    SessionJournal journal(folder.filePath(QStringLiteral("halvory")));
    EXPECT_TRUE(journal.path().isEmpty());
    const auto said = journal.start("header\n");
    ASSERT_TRUE(said);
    EXPECT_TRUE(said->startsWith(QStringLiteral("The journal cannot be written (")));
    EXPECT_TRUE(said->endsWith(QStringLiteral("): play goes on, and Save Battle still works.")));
    EXPECT_EQ(journal.append("clear\n"), std::nullopt);
    EXPECT_FALSE(journal.writing());
}

}  // namespace
