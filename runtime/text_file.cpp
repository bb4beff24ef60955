// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace runtime {

namespace {

std::string reason(int error) {
    return std::strerror(error);
}

// The folder a path names its file in: "." for a bare name.
std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Every byte, or the reason why not. A short write is retried from where it stopped, so only a
// real error ends it.
std::optional<std::string> writeAll(int fd, std::string_view text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t written = ::write(fd, text.data() + done, text.size() - done);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return reason(errno);
        }
        if (written == 0) {
            return reason(EIO);
        }
        done += static_cast<std::size_t>(written);
    }
    return std::nullopt;
}

// A device, a pipe or a socket takes the text as it is, in place: replacing it with a regular
// file would destroy what it is.
std::optional<std::string> writeSpecial(const std::string& path, std::string_view text) {
    // Not blocking on a pipe that nobody reads: that is an error to report, not a wait.
    const int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return reason(errno);
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) {
        (void)::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    }
    auto failure = writeAll(fd, text);
    // A device that keeps what it is given says at the flush whether it could; one that cannot
    // be flushed (a terminal, a pipe) has nothing more to say.
    if (!failure && ::fsync(fd) != 0 && errno != EINVAL && errno != EROFS && errno != ENOTSUP) {
        failure = reason(errno);
    }
    if (::close(fd) != 0 && !failure && errno != EINTR) {
        failure = reason(errno);
    }
    return failure;
}

// Replaces the regular file at `target` (or makes a new one) all or nothing.
std::optional<std::string> replace(const std::string& target, std::string_view text,
                                   const struct stat* old) {
    // Renaming over a file asks only the folder's leave: the file's own is asked here, as an
    // editor asks it, so that a file its user may not write stays as it is.
    if (old != nullptr && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
        return target + " is read-only: " + reason(errno);
    }
    const std::string folder = folderOf(target);
    std::string temporary = folder + "/.halvory-save-XXXXXX";
    std::vector<char> name(temporary.begin(), temporary.end());
    name.push_back('\0');
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        return "cannot create a file in " + folder + ": " + reason(errno);
    }
    temporary.assign(name.data());
    // The new file has the old one's owner, group and permissions, as a file edited in place
    // keeps them; a file whose owner or group the saver cannot give it is not replaced.
    if (old != nullptr) {
        struct stat made {};
        if (::fstat(fd, &made) != 0 ||
            ((made.st_uid != old->st_uid || made.st_gid != old->st_gid) &&
             ::fchown(fd, old->st_uid, old->st_gid) != 0)) {
            const int error = errno;
            ::close(fd);
            ::unlink(temporary.c_str());
            return target + " belongs to another user or group, which a new copy cannot keep: " +
                   reason(error);
        }
        (void)::fchmod(fd, old->st_mode & 07777);
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        (void)::fchmod(fd, 0666 & ~mask);
    }
    auto failure = writeAll(fd, text);
    // The bytes are on the disk before the new file takes the old one's name: a full disk or a
    // quota shows here at the latest, while the old file is still whole.
    if (!failure && ::fsync(fd) != 0) {
        failure = reason(errno);
    }
    if (::close(fd) != 0 && !failure) {
        failure = reason(errno);
    }
    if (!failure && ::rename(temporary.c_str(), target.c_str()) != 0) {
        failure = reason(errno);
    }
    if (failure) {
        ::unlink(temporary.c_str());
        return failure;
    }
    // The rename itself is on the disk once the folder is.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        (void)::fsync(dir);
        ::close(dir);
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> saveText(const std::string& path, std::string_view text) {
    if (path.empty()) {
        return reason(ENOENT);
    }
    struct stat target {};
    if (::stat(path.c_str(), &target) != 0) {
        if (errno != ENOENT) {
            return reason(errno);
        }
        return replace(path, text, nullptr);
    }
    if (S_ISDIR(target.st_mode)) {
        return std::string("it is a folder");
    }
    if (!S_ISREG(target.st_mode)) {
        return writeSpecial(path, text);
    }
    // A link to a file: the file it points to is replaced, and the link stays a link.
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (resolved == nullptr) {
        return reason(errno);
    }
    const std::string file(resolved);
    std::free(resolved);
    return replace(file, text, &target);
}

long longestName(const std::string& folder) {
    errno = 0;
    const long longest = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    return longest > 0 ? longest : -1;
}

}  // namespace runtime
