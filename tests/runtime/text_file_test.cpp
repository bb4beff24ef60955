// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/text_file.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

namespace runtime {
namespace {

namespace fs = std::filesystem;

std::string read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void write(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// What a folder holds, by name.
std::vector<std::string> entries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

class SaveTextTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char name[] = "/tmp/halvory-save-test-XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        folder_ = name;
    }
    void TearDown() override {
        if (mounted_) {
            ::umount2(full_.c_str(), MNT_DETACH);
        }
        std::error_code ignored;
        fs::permissions(folder_, fs::perms::owner_all, ignored);
        fs::remove_all(folder_, ignored);
    }

    // A file system with no block left, holding a 23-byte old.txt: a tmpfs where this test may
    // mount one, otherwise a file size limit that makes every longer write fail the same way.
    // Returns the folder, and what a write there is refused with.
    std::pair<fs::path, std::string> fullFolder() {
        full_ = folder_ / "full";
        fs::create_directory(full_);
        write(full_ / "old.txt", kOld);
        if (::mount("tmpfs", full_.c_str(), "tmpfs", 0, "size=64k") == 0) {
            mounted_ = true;
            write(full_ / "old.txt", kOld);
            std::ofstream filler(full_ / "filler", std::ios::binary);
            const std::string block(4096, 'x');
            for (int i = 0; i < 64 && filler; ++i) {
                filler << block << std::flush;
            }
            return {full_, "No space left on device"};
        }
        std::signal(SIGXFSZ, SIG_IGN);
        limited_ = true;
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        limit = saved_;
        limit.rlim_cur = kOld.size();
        ::setrlimit(RLIMIT_FSIZE, &limit);
        return {full_, "File too large"};
    }
    void unlimit() {
        if (limited_) {
            ::setrlimit(RLIMIT_FSIZE, &saved_);
            limited_ = false;
        }
    }

    const std::string kOld = "the old file, 23 bytes\n";
    fs::path folder_;
    fs::path full_;
    bool mounted_ = false;
    bool limited_ = false;
    rlimit saved_{};
};

TEST_F(SaveTextTest, WritesANewFileAndReplacesAnOldOneKeepingItsPermissions) {
    const fs::path file = folder_ / "battle.txt";
    EXPECT_EQ(saveText(file, "Battle 1\n"), std::nullopt);
    EXPECT_EQ(read(file), "Battle 1\n");

    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(saveText(file, "Battle 2\n"), std::nullopt);
    EXPECT_EQ(read(file), "Battle 2\n");
    EXPECT_EQ(fs::status(file).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // No temporary file is left beside it.
    EXPECT_EQ(entries(folder_), std::vector<std::string>{"battle.txt"});
}

TEST_F(SaveTextTest, ALinkStaysALinkAndTheFileItNamesIsReplaced) {
    fs::create_directory(folder_ / "real");
    write(folder_ / "real" / "log.txt", kOld);
    fs::create_symlink("real/log.txt", folder_ / "link.txt");
    EXPECT_EQ(saveText(folder_ / "link.txt", "new\n"), std::nullopt);
    EXPECT_TRUE(fs::is_symlink(folder_ / "link.txt"));
    EXPECT_EQ(read(folder_ / "real" / "log.txt"), "new\n");
    EXPECT_EQ(entries(folder_ / "real"), std::vector<std::string>{"log.txt"});
}

TEST_F(SaveTextTest, AFullFileSystemRefusesTheSaveAndLeavesTheOldFileWhole) {
    const auto [full, reason] = fullFolder();
    // Under and over the 16 KiB that a buffered writer would hold back until it closed.
    for (const std::size_t size : {std::size_t{600}, std::size_t{20000}}) {
        const std::string text(size, 'b');
        SCOPED_TRACE(size);
        EXPECT_EQ(saveText(full / "old.txt", text), reason);
        EXPECT_EQ(read(full / "old.txt"), kOld);
        EXPECT_EQ(saveText(full / "new.txt", text), reason);
        EXPECT_FALSE(fs::exists(full / "new.txt"));
    }
    std::vector<std::string> left = entries(full);
    left.erase(std::remove(left.begin(), left.end(), "filler"), left.end());
    EXPECT_EQ(left, std::vector<std::string>{"old.txt"});
    unlimit();
    // A later save where there is room goes through.
    EXPECT_EQ(saveText(folder_ / "elsewhere.txt", std::string(20000, 'c')), std::nullopt);
    EXPECT_EQ(read(folder_ / "elsewhere.txt"), std::string(20000, 'c'));
}

TEST_F(SaveTextTest, ADeviceIsWrittenIntoAndStaysADevice) {
    // A copy of /dev/full and of /dev/null where this test may make device nodes; else the real
    // /dev/null, which no save may replace.
    fs::path full = folder_ / "full";
    fs::path null = folder_ / "null";
    if (::mknod(full.c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0 ||
        ::mknod(null.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
        full.clear();
        null = "/dev/null";
    }
    EXPECT_EQ(saveText(null, "Battle 1\n"), std::nullopt);
    EXPECT_TRUE(fs::is_character_file(null));
    if (!full.empty()) {
        EXPECT_EQ(saveText(full, "Battle 1\n"), "No space left on device");
        EXPECT_TRUE(fs::is_character_file(full));
        EXPECT_EQ(entries(folder_), (std::vector<std::string>{"full", "null"}));
    }
    // The real /dev/full says what it says itself, whoever saves.
    EXPECT_EQ(saveText("/dev/full", "x"), "No space left on device");
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

TEST_F(SaveTextTest, AFolderOrAMissingFolderIsRefusedWithItsCause) {
    write(folder_ / "notes", kOld);
    const struct {
        fs::path path;
        std::string reason;
    } cases[] = {
        {folder_, "it is a folder"},
        {folder_ / "missing" / "battle.txt", "cannot create a file in " +
                                                 (folder_ / "missing").string() +
                                                 ": No such file or directory"},
        {folder_ / "notes" / "battle.txt", "Not a directory"},
        {"", "No such file or directory"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(saveText(c.path, "x"), c.reason) << c.path;
    }
    EXPECT_EQ(entries(folder_), std::vector<std::string>{"notes"});
    EXPECT_EQ(read(folder_ / "notes"), kOld);
}

// A read-only folder, as an ordinary user sees it: root passes every permission, so as root the
// save runs in a child that has become nobody.
TEST_F(SaveTextTest, AReadOnlyFolderSaysThatNoFileCanBeMadeThere) {
    const fs::path locked = folder_ / "locked";
    fs::create_directory(locked);
    write(locked / "old.txt", kOld);
    // The file itself may be written by anyone: only the folder stands in the way.
    fs::permissions(locked / "old.txt", fs::perms::owner_read | fs::perms::owner_write |
                                            fs::perms::group_read | fs::perms::group_write |
                                            fs::perms::others_read | fs::perms::others_write);
    fs::permissions(folder_, fs::perms::owner_all | fs::perms::others_exec);
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                fs::perms::others_exec);
    const std::string expected =
        "cannot create a file in " + locked.string() + ": Permission denied";
    if (::geteuid() != 0) {
        EXPECT_EQ(saveText(locked / "old.txt", "new"), expected);
    } else {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const bool ok = ::setgid(65534) == 0 && ::setuid(65534) == 0 &&
                            saveText(locked / "old.txt", "new") == expected &&
                            saveText(locked / "new.txt", "new") == expected;
            std::_Exit(ok ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(read(locked / "old.txt"), kOld);
    EXPECT_EQ(entries(locked), std::vector<std::string>{"old.txt"});
}

// Saves as user `uid` (and group `gid`), in a child that has become that user; what it said.
std::optional<std::string> saveAs(uid_t uid, gid_t gid, const fs::path& path) {
    int pipe[2];
    if (::pipe(pipe) != 0) {
        return "no pipe";
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe[0]);
        std::string said = "?";
        if (::setgroups(0, nullptr) == 0 && ::setgid(gid) == 0 && ::setuid(uid) == 0) {
            const auto failure = saveText(path, "new");
            said = failure ? "!" + *failure : "";
        }
        (void)!::write(pipe[1], said.data(), said.size());
        std::_Exit(0);
    }
    ::close(pipe[1]);
    std::string said;
    char buffer[512];
    for (ssize_t got; (got = ::read(pipe[0], buffer, sizeof buffer)) > 0;) {
        said.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(pipe[0]);
    ::waitpid(child, nullptr, 0);
    if (said.empty()) {
        return std::nullopt;
    }
    return said == "?" ? "could not become the user" : said.substr(1);
}

// A file its user may not write is not replaced, whatever the folder allows, and one whose owner
// and group a new copy cannot keep is not either: as an editor asks, not as a rename would let
// it. Each case is saved by nobody (65534); another user is 4242.
TEST_F(SaveTextTest, AFileItsUserMayNotWriteOrOwnIsRefusedAndStaysAsItWas) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "making another user's files needs root";
    }
    constexpr uid_t kSaver = 65534, kOther = 4242;
    const struct {
        const char* what;
        fs::perms folder;
        uid_t folderOwner;
        uid_t fileOwner;
        fs::perms file;
        std::string said;  // after the path
    } cases[] = {
        {"the user's own read-only file",
         fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec, kSaver, kSaver,
         fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read,
         " is read-only: Permission denied"},
        {"another user's file in a shared folder", fs::perms::all, 0, kOther,
         fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
             fs::perms::others_read,
         " is read-only: Permission denied"},
        {"another user's file everyone may write, in a shared folder", fs::perms::all, 0, kOther,
         fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
             fs::perms::group_write | fs::perms::others_read | fs::perms::others_write,
         " belongs to another user or group, which a new copy cannot keep: Operation not "
         "permitted"},
        {"another user's file everyone may write, in a sticky folder",
         fs::perms::all | fs::perms::sticky_bit, 0, kOther,
         fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
             fs::perms::group_write | fs::perms::others_read | fs::perms::others_write,
         " belongs to another user or group, which a new copy cannot keep: Operation not "
         "permitted"},
    };
    fs::permissions(folder_, fs::perms::owner_all | fs::perms::others_exec);
    int n = 0;
    for (const auto& c : cases) {
        const fs::path shared = folder_ / ("case" + std::to_string(++n));
        fs::create_directory(shared);
        ASSERT_EQ(::chown(shared.c_str(), c.folderOwner, c.folderOwner), 0);
        fs::permissions(shared, c.folder);
        const fs::path file = shared / "old.txt";
        write(file, kOld);
        ASSERT_EQ(::chown(file.c_str(), c.fileOwner, c.fileOwner), 0);
        fs::permissions(file, c.file);

        EXPECT_EQ(saveAs(kSaver, kSaver, file), file.string() + c.said) << c.what;
        struct stat after {};
        ASSERT_EQ(::stat(file.c_str(), &after), 0);
        EXPECT_EQ(read(file), kOld) << c.what;
        EXPECT_EQ(after.st_uid, c.fileOwner) << c.what;
        EXPECT_EQ(after.st_gid, c.fileOwner) << c.what;
        EXPECT_EQ(static_cast<fs::perms>(after.st_mode & 07777), c.file) << c.what;
        EXPECT_EQ(entries(shared), std::vector<std::string>{"old.txt"}) << c.what;
    }
}

// Whoever may give a new copy the old one's owner and group does: the file stays its owner's.
TEST_F(SaveTextTest, AReplacedFileKeepsItsOwnerAndGroup) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "making another user's files needs root";
    }
    const fs::path file = folder_ / "theirs.txt";
    write(file, kOld);
    ASSERT_EQ(::chown(file.c_str(), 4242, 4343), 0);
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(saveText(file, "new"), std::nullopt);
    struct stat after {};
    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    EXPECT_EQ(read(file), "new");
    EXPECT_EQ(after.st_uid, 4242u);
    EXPECT_EQ(after.st_gid, 4343u);
    EXPECT_EQ(after.st_mode & 07777, 0600u);
}

TEST(LongestName, TellsWhatTheFileSystemTakes) {
    EXPECT_EQ(longestName("/tmp"), 255);
    EXPECT_EQ(longestName("/no/such/folder"), -1);
}

}  // namespace
}  // namespace runtime
