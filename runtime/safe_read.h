// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a file the program did not make, without ever blocking or harming it: opened without
// waiting (a FIFO never holds the window), looked at before a byte is read, and refused in one
// sentence unless it is a regular file of a sane size. The journal's own files are also refused
// when they are a link or belong to another user.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace runtime {

struct SafeRead {
    std::optional<std::string> text;  // the whole file, when it was read
    std::string refusal;              // why not, in words that follow "it is": "a folder"
    bool tooLarge = false;            // a regular file over the cap: not read, left as it is
    bool missing = false;             // no file there
};

struct ReadRule {
    std::size_t cap = 0;   // the most bytes read
    bool ownOnly = false;  // a link, or a file of another user, is refused
};

// Reads `path` whole by `rule`.
SafeRead readSafely(const std::string& path, const ReadRule& rule);

// What `mode` (a stat st_mode) names, for a sentence: "a folder", "a FIFO", "a device", ...
std::string kindOf(unsigned mode);

}  // namespace runtime
