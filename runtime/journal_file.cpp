// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/journal_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace runtime {

namespace {

std::string why(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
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
    }
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd_ < 0) {
        return why("cannot open the journal");
    }
    return std::nullopt;
}

std::optional<std::string> JournalFile::append(std::string_view text) {
    if (fd_ < 0) {
        return std::string("the journal is not open");
    }
    while (!text.empty()) {
        const ssize_t written = ::write(fd_, text.data(), text.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return why("cannot write the journal");
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    if (::fdatasync(fd_) != 0) {
        return why("cannot flush the journal to the disk");
    }
    return std::nullopt;
}

std::optional<std::string> JournalFile::flush() {
    if (fd_ >= 0 && ::fdatasync(fd_) != 0) {
        return why("cannot flush the journal to the disk");
    }
    return std::nullopt;
}

std::optional<std::string> JournalFile::clear() {
    if (fd_ < 0) {
        return std::nullopt;
    }
    if (::ftruncate(fd_, 0) != 0) {
        return why("cannot empty the journal");
    }
    if (::fdatasync(fd_) != 0) {
        return why("cannot flush the journal to the disk");
    }
    return std::nullopt;
}

}  // namespace runtime
