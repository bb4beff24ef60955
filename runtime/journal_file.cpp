// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/journal_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "runtime/safe_read.h"

namespace runtime {

namespace {

std::string why(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

// Takes the file back to `size` bytes, its whole records; where even that fails, the next
// reading drops a torn last line as it drops one a power cut left.
void takeBack(int fd, std::size_t size) {
    if (::ftruncate(fd, static_cast<off_t>(size)) != 0) {
        return;
    }
}

}  // namespace

JournalFile::~JournalFile() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

std::optional<std::string> JournalFile::open(const std::string& path) {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    // Its own regular file only: never through a link, never waiting on a FIFO.
    const int fd = ::open(
        path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd < 0) {
        if (errno == ELOOP) {
            return std::string("the journal is a symbolic link, which is left alone");
        }
        if (errno == ENXIO) {
            return std::string("the journal is a FIFO, which is left alone");
        }
        if (errno == EISDIR) {
            return std::string("the journal is a folder, which is left alone");
        }
        return why("cannot open the journal");
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) {
        const std::string kind =
            !S_ISREG(info.st_mode) ? kindOf(info.st_mode) : std::string("a file of another user");
        ::close(fd);
        return "the journal is " + kind + ", which is left alone";
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    fd_ = fd;
    size_ = static_cast<std::size_t>(info.st_size);
    unflushed_ = false;
    return std::nullopt;
}

std::optional<std::string> JournalFile::append(std::string_view text, Flush when) {
    if (fd_ < 0) {
        return std::string("the journal is not open");
    }
    // What could not be written before goes first, so that the journal holds every record once
    // there is room again.
    pending_.append(text);
    std::string_view left = pending_;
    while (!left.empty()) {
        const ssize_t written = ::write(fd_, left.data(), left.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            const std::string fault = why("cannot write the journal");
            // A record written in part is taken back: the next try writes it whole.
            takeBack(fd_, size_);
            return fault;
        }
        left.remove_prefix(static_cast<std::size_t>(written));
    }
    if (when == Flush::kNow) {
        ++flushes_;
        if (::fdatasync(fd_) != 0) {
            const std::string fault = why("cannot flush the journal to the disk");
            takeBack(fd_, size_);
            return fault;
        }
    }
    size_ += pending_.size();
    unflushed_ = when == Flush::kLater;
    pending_.clear();
    pending_.shrink_to_fit();
    return std::nullopt;
}

std::optional<std::string> JournalFile::flush() {
    if (fd_ < 0 || !unflushed_) {
        return std::nullopt;
    }
    ++flushes_;
    if (::fdatasync(fd_) != 0) {
        return why("cannot flush the journal to the disk");
    }
    unflushed_ = false;
    return std::nullopt;
}

std::optional<std::string> JournalFile::replace(const std::string& path, std::string_view text) {
    const std::string fresh = path + ".new";
    // A new file of its own: a link or anything else at the new name is never followed.
    (void)::unlink(fresh.c_str());
    const int fd =
        ::open(fresh.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        return why("cannot make the journal anew");
    }
    std::string_view left = text;
    std::optional<std::string> failure;
    while (!left.empty() && !failure) {
        const ssize_t written = ::write(fd, left.data(), left.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            failure = why("cannot write the journal");
        } else {
            left.remove_prefix(static_cast<std::size_t>(written));
        }
    }
    if (!failure && ::fdatasync(fd) != 0) {
        failure = why("cannot flush the journal to the disk");
    }
    ::close(fd);
    if (!failure && ::rename(fresh.c_str(), path.c_str()) != 0) {
        failure = why("cannot put the journal in place");
    }
    if (failure) {
        (void)::unlink(fresh.c_str());
        return failure;
    }
    // The rename itself is on the disk once the folder is.
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        (void)::fsync(dir);
        ::close(dir);
    }
    return open(path);
}

std::optional<std::string> JournalFile::clear() {
    if (fd_ < 0) {
        return std::nullopt;
    }
    if (::ftruncate(fd_, 0) != 0) {
        return why("cannot empty the journal");
    }
    size_ = 0;
    pending_.clear();
    ++flushes_;
    if (::fdatasync(fd_) != 0) {
        return why("cannot flush the journal to the disk");
    }
    unflushed_ = false;
    return std::nullopt;
}

}  // namespace runtime
