// SPDX-License-Identifier: GPL-3.0-or-later
// A file that records are appended to, each on the disk before the call returns: what a journal
// holds survives a kill, a crash or a power cut, all but a record being written.
#pragma once

#include <cstddef>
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
    // Only a regular file of the user's own is opened: a link, a FIFO, a folder or a device at
    // `path` is refused and left as it is.
    std::optional<std::string> open(const std::string& path);
    // Appends `text` whole and flushes it to the disk (fdatasync); why not, if it failed. What
    // could not be written is kept and goes first at the next append, and a record written in
    // part is taken back, so that once there is room again the journal holds every record.
    std::optional<std::string> append(std::string_view text);
    // Bytes still waiting for room on the disk.
    std::size_t pending() const { return pending_.size(); }
    // Empties the file, on the disk too.
    std::optional<std::string> clear();
    // Puts `text` in place of the file at `path` whole, then appends to it: the text goes to a
    // new file beside it, is flushed, and only then takes the old one's place, the folder
    // flushed after, so that a cut at any moment leaves the old file or the new one whole.
    std::optional<std::string> replace(const std::string& path, std::string_view text);
    // Flushes to the disk again what was appended: each append already has been.
    std::optional<std::string> flush();
    bool isOpen() const { return fd_ >= 0; }

  private:
    int fd_ = -1;
    std::size_t size_ = 0;  // the bytes on the disk, all of them whole records
    std::string pending_;
};

}  // namespace runtime
