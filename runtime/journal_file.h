// SPDX-License-Identifier: GPL-3.0-or-later
// A file that records are appended to, each on the disk before the call returns: what a journal
// holds survives a kill, a crash or a power cut, all but a record being written.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace runtime {

class JournalFile {
  public:
    JournalFile() = default;
    ~JournalFile();
    JournalFile(const JournalFile&) = delete;
    JournalFile& operator=(const JournalFile&) = delete;

    // Opens `path` to append to, creating it readable by its user alone; why not, if it failed.
    std::optional<std::string> open(const std::string& path);
    // Appends `text` whole and flushes it to the disk (fdatasync); why not, if it failed.
    std::optional<std::string> append(std::string_view text);
    // Empties the file, on the disk too.
    std::optional<std::string> clear();
    // Flushes to the disk again what was appended: each append already has been.
    std::optional<std::string> flush();
    bool isOpen() const { return fd_ >= 0; }

  private:
    int fd_ = -1;
};

}  // namespace runtime
