// SPDX-License-Identifier: GPL-3.0-or-later
// The toolkit's start, watched: a display that is named but cannot be reached, or a platform
// that does not exist, is told in one line with status 1, where the toolkit would abort and dump
// core. What the toolkit and its libraries print while it starts is held back and passed on only
// when the start succeeds.
#pragma once

#include <QByteArray>
#include <QStringList>
#include <string>

// What the environment says of the displays, for naming the one that was tried.
struct DisplayNames {
    QByteArray x;               // DISPLAY, or -display's value
    QByteArray wayland;         // WAYLAND_DISPLAY
    bool runtimeFolder = true;  // XDG_RUNTIME_DIR is set
};

// The one line that tells why no window can open, from the toolkit's messages of the start.
std::string platformFailure(const QStringList& said, const DisplayNames& displays);

// Lives while the application object is made. The destructor passes on what was held back.
class StartWatch {
  public:
    explicit StartWatch(DisplayNames displays);
    ~StartWatch();
    StartWatch(const StartWatch&) = delete;
    StartWatch& operator=(const StartWatch&) = delete;
};
