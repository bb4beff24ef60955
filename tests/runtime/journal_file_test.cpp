// SPDX-License-Identifier: GPL-3.0-or-later
// The journal's file: appended to in order, emptied, a disk that fills and empties again, and
// only its own regular file ever opened.
#include "runtime/journal_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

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

}  // namespace
}  // namespace runtime
