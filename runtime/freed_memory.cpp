// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/freed_memory.h"

// Any header of the C library says whether it is glibc's; before one, __GLIBC__ is never set, and
// none of the allocator's settings below would be made.
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace runtime {

void returnFreedMemory() {
#if defined(__GLIBC__)
    // Setting either threshold turns off the allocator's own raising of both.
    constexpr int kThreshold = 128 * 1024;
    mallopt(M_MMAP_THRESHOLD, kThreshold);
    mallopt(M_TRIM_THRESHOLD, kThreshold);
    // One pool for every thread: only the first pool's free end is ever given back whole. The
    // workers allocate little beside their tables, and the hidden-hand search keeps its many
    // short-lived lists on each thread (odds/recycled.h), so they seldom wait on the pool's lock.
    // Heeded only before a second thread has allocated.
    mallopt(M_ARENA_MAX, 1);
#endif
}

void giveBackFreedPages() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace runtime
