// SPDX-License-Identifier: GPL-3.0-or-later
// Saving a text to a file so that a reported success means every byte is on the disk, and a
// failure leaves whatever was there before exactly as it was.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace runtime {

// Writes `text` to `path`. A regular file (or a link to one, which stays a link) is replaced
// whole: the text goes to a new file beside it, with the old one's owner, group and
// permissions, is flushed to the disk, and only then takes the old one's place. A file the user
// may not write, or whose owner or group the new one cannot keep, is refused and stays as it
// was. A device, a pipe or a socket is written into and stays what it is. A folder
// is refused. On failure, says why in the user's words, naming the real cause: "No space left
// on device", or "cannot create a file in /dev: Permission denied".
std::optional<std::string> saveText(const std::string& path, std::string_view text);

// The longest file name, in bytes, that the folder's file system takes; -1 when it cannot tell.
long longestName(const std::string& folder);

}  // namespace runtime
