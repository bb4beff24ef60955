// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/thread_priority.h"

#if defined(__linux__)
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace runtime {

namespace {

// Far enough below the window that it takes a core at once, near enough that the work still has
// its share of a machine busy with other programs.
constexpr int kNiceness = 10;

}  // namespace

void runBelowTheWindow() {
#if defined(__linux__)
    // On Linux a thread has a niceness of its own, which the threads it starts inherit.
    (void)::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), kNiceness);
#endif
}

}  // namespace runtime
