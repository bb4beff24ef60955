// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/safe_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace runtime {

// Opens a file, judges it through its descriptor and only then reads it whole into memory.
// readSafely goes in a fixed order: open, type, owner, size, then the read loop. The first step
// that fails puts its reason in refusal and returns with text unset. kindOf supplies the words
// when the type is what rules the file out.
std::string kindOf(unsigned mode) {
    switch (mode & S_IFMT) {
        case S_IFDIR:
            return "a folder";
        case S_IFIFO:
            return "a FIFO";
        case S_IFCHR:
        case S_IFBLK:
            return "a device";
        case S_IFSOCK:
            return "a socket";
        case S_IFLNK:
            return "a symbolic link";
        default:
            return "not a regular file";
    }
}

SafeRead readSafely(const std::string& path, const ReadRule& rule) {
    SafeRead read;
    int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
    if (rule.ownOnly) {
        // This stops a link only as the last part of the path; links among the folders before it
        // are still followed.
        flags |= O_NOFOLLOW;
    }
    const int fd = ::open(path.c_str(), flags);
    if (fd < 0) {
        if (errno == ENOENT) {
            read.missing = true;
            read.refusal = "missing";
        } else if (errno == ELOOP && rule.ownOnly) {
            read.refusal = "a symbolic link";
        } else {
            read.refusal = std::string("unreadable (") + std::strerror(errno) + ")";
        }
        return read;
    }
    struct stat info {};
    // Asking the descriptor rather than the path means the file judged here is the one read below,
    // even if the name is moved to another file meanwhile.
    if (::fstat(fd, &info) != 0) {
        read.refusal = std::string("unreadable (") + std::strerror(errno) + ")";
        ::close(fd);
        return read;
    }
    if (!S_ISREG(info.st_mode)) {
        read.refusal = kindOf(info.st_mode);
        ::close(fd);
        return read;
    }
    if (rule.ownOnly && info.st_uid != ::geteuid()) {
        read.refusal = "a file of another user";
        ::close(fd);
        return read;
    }
    // The cap itself is allowed: with a cap of 10, a file of 10 bytes passes and one of 11 is
    // refused.
    if (static_cast<std::size_t>(info.st_size) > rule.cap) {
        read.tooLarge = true;
        read.refusal = "larger than " + std::to_string(rule.cap) + " bytes";
        ::close(fd);
        return read;
    }
    // Blocking again for the reading itself: a regular file never waits long.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::string text;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            read.refusal = std::string("unreadable (") + std::strerror(errno) + ")";
            ::close(fd);
            return read;
        }
        if (got == 0) {
            break;
        }
        text.append(buffer, static_cast<std::size_t>(got));
        // A file that grows while it is read is read no further than the cap.
        if (text.size() > rule.cap) {
            read.tooLarge = true;
            read.refusal = "larger than " + std::to_string(rule.cap) + " bytes";
            ::close(fd);
            return read;
        }
    }
    ::close(fd);
    // Set only after the end was reached, so an empty file gives an empty string and a refused one
    // no value.
    read.text = std::move(text);
    return read;
}

}  // namespace runtime
