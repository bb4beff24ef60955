// SPDX-License-Identifier: GPL-3.0-or-later
// The journal's file: appended to in order, emptied, and a full disk said in the system's words.
#include "runtime/journal_file.h"

#include <gtest/gtest.h>
#include <cstdlib>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace runtime {
namespace {

// A full disk under the journal says why, in the system's words.
TEST(JournalFile, AFullDiskSaysSo) {
    JournalFile full;
    ASSERT_EQ(full.open("/dev/full"), std::nullopt);
    const auto why = full.append("clear; crc=00000000\n");
    ASSERT_TRUE(why);
    EXPECT_EQ(*why, "cannot write the journal: No space left on device");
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
