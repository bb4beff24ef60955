// SPDX-License-Identifier: GPL-3.0-or-later
// Keys one of the program's windows passes on to another while it holds the keyboard itself:
// the window that takes them can tell them from the keys the window system gives it.
#pragma once

namespace passed_keys {

namespace detail {
inline bool& passing() {
    static bool on = false;  // the toolkit's thread alone sends keys
    return on;
}
}  // namespace detail

// While one lives, the keys sent are passed on.
class PassingOn {
  public:
    PassingOn() { detail::passing() = true; }
    ~PassingOn() { detail::passing() = false; }
    PassingOn(const PassingOn&) = delete;
    PassingOn& operator=(const PassingOn&) = delete;
};

// True for a key passed on from another of the program's windows.
inline bool isPassedOn() {
    return detail::passing();
}

}  // namespace passed_keys
