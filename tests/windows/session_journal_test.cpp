// SPDX-License-Identifier: GPL-3.0-or-later
// Where the journal lives, that two programs never share one, what a program that ended without
// closing leaves to the next, the question that offers it back, and a journal that cannot be
// written said once.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>

#include "battle/session.h"
#include "tests/doubles/scripted_prompts.h"
#include "tests/doubles/scripted_random.h"
#include "windows/main/left_over_dialog.h"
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

namespace {

std::vector<QString> buttonTexts(const QMessageBox& box) {
    std::vector<QString> texts;
    for (QAbstractButton* button : box.buttons()) {
        texts.push_back(button->text());
    }
    std::sort(texts.begin(), texts.end());
    return texts;
}

}  // namespace

// The question says what the left-over holds, and offers only what can be done with it.
TEST(LeftOverDialog, OffersTheSessionWithItsBattlesOrOnlyItsSaveWhenItCannotBeRead) {
    runtime::ScriptedPrompts prompts;
    auto owned = std::make_unique<runtime::ScriptedRandom>();
    runtime::ScriptedRandom& random = *owned;
    battle::Session session(prompts, std::move(owned));
    session.load();
    std::string journal = battle::journalHeader("test");
    session.journalTo([&journal](const std::string& lines) { journal += lines; });
    prompts.reply({"2", "1", "3", "2"});
    random.addPlainShuffle();
    ASSERT_TRUE(session.Draw());

    const struct {
        std::string text;
        std::vector<QString> buttons;
        QString defaultButton;
        QString informative;
    } cases[] = {
        {journal,
         {QStringLiteral("&Discard"),
          QStringLiteral("&Resume the session (1 battle, the last in "
                         "progress)"),
          QStringLiteral("&Save it as...")},
         QStringLiteral("&Resume the session (1 battle, the last in progress)"),
         QString()},
        {journal + "play; card=Fro",
         {QStringLiteral("&Discard"),
          QStringLiteral("&Resume the session (1 battle, the last in "
                         "progress)"),
          QStringLiteral("&Save it as...")},
         QStringLiteral("&Resume the session (1 battle, the last in progress)"),
         QStringLiteral("Its last action was cut short as Halvory ended, and is left out.")},
        {"halvory-journal; version=1.0; program=old; crc=00000000\nclear; crc=00000000\n",
         {QStringLiteral("&Discard"), QStringLiteral("&Save it as...")},
         QStringLiteral("&Save it as..."),
         QStringLiteral("Its journal cannot be read: line 1: the checksum does not match: the "
                        "line was changed or damaged. It can be saved as it is, or discarded.")},
    };
    for (const auto& c : cases) {
        const LeftOverDialog question(nullptr, battle::readJournal(c.text));
        EXPECT_EQ(question.text(), QStringLiteral("Halvory ended without closing."));
        EXPECT_EQ(buttonTexts(question), c.buttons);
        ASSERT_NE(question.defaultButton(), nullptr);
        EXPECT_EQ(question.defaultButton()->text(), c.defaultButton);
        EXPECT_EQ(question.escapeButton()->text(), QStringLiteral("&Discard"));
        EXPECT_EQ(question.informativeText(), c.informative);
    }
}
