// SPDX-License-Identifier: GPL-3.0-or-later
// The journal's file: appended to in order, emptied, a disk that fills and empties again, and
// only its own regular file ever opened.
#include "runtime/journal_file.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace runtime {
namespace {

std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A disk that fills: the write fails in the system's words, the record written in part is taken
// back, and once there is room again the next append writes what could not be written first.
// The file size limit stands in for a full disk: the kernel refuses the write as a full one.
TEST(JournalFile, ADiskThatFillsAndEmptiesAgainLosesNoRecord) {
    char folder[] = "/tmp/halvory-journal-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string path = std::string(folder) + "/journal.txt";
    JournalFile journal;
    ASSERT_EQ(journal.open(path), std::nullopt);
    ASSERT_EQ(journal.append("header\n"), std::nullopt);
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    const auto ignored = std::signal(SIGXFSZ, SIG_IGN);
    rlimit full = before;
    full.rlim_cur = 10;  // room for "header\n" and three bytes more
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
    const auto why = journal.append("play; card=Probe\n");
    const auto again = journal.append("view\n");
    const std::string kept = contents(path);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &before), 0);
    std::signal(SIGXFSZ, ignored);
    ASSERT_TRUE(why);
    EXPECT_EQ(*why, "cannot write the journal: File too large");
    EXPECT_TRUE(again);
    EXPECT_EQ(kept, "header\n");  // no record in part
    EXPECT_EQ(journal.pending(), std::string("play; card=Probe\nview\n").size());
    // Room again: nothing shown is lost.
    EXPECT_EQ(journal.append("hide\n"), std::nullopt);
    EXPECT_EQ(contents(path), "header\nplay; card=Probe\nview\nhide\n");
    EXPECT_EQ(journal.pending(), 0u);
    std::filesystem::remove_all(folder);
}

// The journal touches only its own regular file: a link, a FIFO, a folder or a device at its
// place is refused in one sentence, without waiting, and left exactly as it was.
TEST(JournalFile, OnlyItsOwnRegularFileIsOpened) {
    char folder[] = "/tmp/halvory-journal-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string dir(folder);
    { std::ofstream(dir + "/precious.txt") << "2,600 bytes of something else"; }
    std::filesystem::create_symlink(dir + "/precious.txt", dir + "/link.txt");
    ASSERT_EQ(mkfifo((dir + "/fifo.txt").c_str(), 0600), 0);
    std::filesystem::create_directory(dir + "/folder.txt");
    const struct {
        std::string path;
        std::string refusal;
    } cases[] = {
        {dir + "/link.txt", "the journal is a symbolic link, which is left alone"},
        {dir + "/fifo.txt", "the journal is a FIFO, which is left alone"},
        {dir + "/folder.txt", "the journal is a folder, which is left alone"},
        {"/dev/null", "the journal is a device, which is left alone"},
    };
    for (const auto& c : cases) {
        JournalFile journal;
        EXPECT_EQ(journal.open(c.path), c.refusal) << c.path;
        EXPECT_FALSE(journal.isOpen()) << c.path;
        EXPECT_TRUE(journal.append("clear\n")) << c.path;
    }
    EXPECT_EQ(contents(dir + "/precious.txt"), "2,600 bytes of something else");
    std::filesystem::remove_all(folder);
}

// What was appended is on the disk in that order, and a clear empties it.
TEST(JournalFile, AppendsInOrderAndClears) {
    char folder[] = "/tmp/halvory-journal-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string path = std::string(folder) + "/journal.txt";
    {
        JournalFile journal;
        ASSERT_EQ(journal.open(path), std::nullopt);
        EXPECT_EQ(journal.append("one\n"), std::nullopt);
        EXPECT_EQ(journal.append("two\n"), std::nullopt);
    }
    std::ifstream in(path);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "one\ntwo\n");
    JournalFile again;
    ASSERT_EQ(again.open(path), std::nullopt);
    EXPECT_EQ(again.clear(), std::nullopt);
    EXPECT_EQ(std::filesystem::file_size(path), 0u);
    std::filesystem::remove_all(folder);
}

// A record to be flushed now is on the disk before its append returns; one that may wait is
// written at once (a kill cannot take it back) and goes to the disk with the next record that
// must, or at a flush, and a flush with nothing waiting does not wait for the disk.
TEST(JournalFile, ARecordThatMayWaitIsWrittenAtOnceAndFlushedWithTheNextThatMayNot) {
    char folder[] = "/tmp/halvory-journal-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string path = std::string(folder) + "/journal.txt";
    JournalFile journal;
    ASSERT_EQ(journal.open(path), std::nullopt);
    using Flush = JournalFile::Flush;
    const struct {
        const char* record;  // none: a flush
        Flush when;
        std::size_t flushes;
    } steps[] = {
        {"deal\n", Flush::kNow, 1},       {"replay 1\n", Flush::kLater, 1},
        {"replay 2\n", Flush::kLater, 1}, {"play\n", Flush::kNow, 2},
        {nullptr, Flush::kNow, 2},        {"replay 0\n", Flush::kLater, 2},
        {nullptr, Flush::kNow, 3},        {nullptr, Flush::kNow, 3},
    };
    std::string written;
    for (const auto& step : steps) {
        if (step.record != nullptr) {
            EXPECT_EQ(journal.append(step.record, step.when), std::nullopt) << step.record;
            written += step.record;
        } else {
            EXPECT_EQ(journal.flush(), std::nullopt);
        }
        EXPECT_EQ(contents(path), written) << written;
        EXPECT_EQ(journal.flushes(), step.flushes) << written;
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace runtime

namespace runtime {
namespace {

// A journal written anew is the old one or the new one whole, wherever the writing is cut: at
// every byte of the new file (the file size limit stops the write there, as a full disk or a
// power cut would), and at a kill at any moment of a long rewrite.
TEST(JournalFile, ARewriteCutAtAnyMomentLeavesTheOldOrTheNewWhole) {
    char folder[] = "/tmp/halvory-journal-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string path = std::string(folder) + "/journal.txt";
    const std::string old = "header\nclear\nview\n";
    const std::string fresh = "header\nclear\nview\nhide\nplay; card=Probe\n";
    { std::ofstream(path, std::ios::binary) << old; }
    const auto ignored = std::signal(SIGXFSZ, SIG_IGN);
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    for (rlim_t cut = 0; cut < fresh.size(); ++cut) {
        JournalFile journal;
        rlimit limit = before;
        limit.rlim_cur = cut;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
        const auto why = journal.replace(path, fresh);
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &before), 0);
        EXPECT_TRUE(why) << cut;
        EXPECT_EQ(contents(path), old) << cut;
        EXPECT_FALSE(std::filesystem::exists(path + ".new")) << cut;
    }
    std::signal(SIGXFSZ, ignored);
    JournalFile journal;
    ASSERT_EQ(journal.replace(path, fresh), std::nullopt);
    EXPECT_EQ(contents(path), fresh);
    // It goes on appending to the new one.
    ASSERT_EQ(journal.append("pursue; roll=5\n"), std::nullopt);
    EXPECT_EQ(contents(path), fresh + "pursue; roll=5\n");
    EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    // Killed at some moment of a rewrite of 16 MB: the file is one of the two, whole.
    const std::string large(std::size_t{16} << 20, 'x');
    for (int trial = 0; trial < 6; ++trial) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << old;
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            (void)!::write(ready[1], "go", 2);
            JournalFile rewriting;
            (void)rewriting.replace(path, large);
            ::_exit(0);
        }
        ::close(ready[1]);
        char go[2];
        (void)!::read(ready[0], go, 2);
        ::close(ready[0]);
        // A little later each trial: the child runs on while this one gives way.
        for (int turn = 0; turn < trial * 400; ++turn) {
            ::sched_yield();
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        const std::string now = contents(path);
        EXPECT_TRUE(now == old || now == large) << trial << ": " << now.size() << " bytes";
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace runtime
