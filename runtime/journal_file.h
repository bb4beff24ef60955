// SPDX-License-Identifier: GPL-3.0-or-later
// A file that records are appended to, each written whole before the call returns, so that it
// survives a kill or a crash of the program; and each that must survive a power cut too on the
// disk by then, all but a record being written.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace runtime {

class JournalFile {
  public:
    // How soon an appended record is to be on the disk.
    enum class Flush {
        kNow,    // before the append returns
        kLater,  // with the next record flushed, or by the system's own write-back; a power cut
                 // before then may take it back, with every record after it
    };

    JournalFile() = default;
    ~JournalFile();
    JournalFile(const JournalFile&) = delete;
    JournalFile& operator=(const JournalFile&) = delete;

    // Opens `path` to append to, creating it readable by its user alone; why not, if it failed.
    // Only a regular file of the user's own is opened: a link, a FIFO, a folder or a device at
    // `path` is refused and left as it is.
    std::optional<std::string> open(const std::string& path);
    // Appends `text` whole and flushes it to the disk (fdatasync) when `when` says so; why not,
    // if it failed. What could not be written is kept and goes first at the next append, and a
    // record written in part is taken back, so that once there is room again the journal holds
    // every record.
    std::optional<std::string> append(std::string_view text, Flush when = Flush::kNow);
    // Bytes still waiting for room on the disk.
    std::size_t pending() const { return pending_.size(); }
    // Empties the file, on the disk too.
    std::optional<std::string> clear();
    // Puts `text` in place of the file at `path` whole, then appends to it: the text goes to a
    // new file beside it, is flushed, and only then takes the old one's place, the folder
    // flushed after, so that a cut at any moment leaves the old file or the new one whole.
    std::optional<std::string> replace(const std::string& path, std::string_view text);
    // Flushes to the disk what was appended and is not there yet.
    std::optional<std::string> flush();
    bool isOpen() const { return fd_ >= 0; }
    // How many times the file has waited for the disk.
    std::size_t flushes() const { return flushes_; }

  private:
    int fd_ = -1;
    std::size_t size_ = 0;    // the bytes written, all of them whole records
    bool unflushed_ = false;  // some of them are perhaps not on the disk yet
    std::size_t flushes_ = 0;
    std::string pending_;
};

}  // namespace runtime
