// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/cores.h"

#if defined(__linux__)
#include <sched.h>
#endif

#include <algorithm>
#include <thread>

namespace runtime {

// Counts the cores in the calling thread's affinity mask on Linux; elsewhere, or if that call
// fails, it takes the hardware's count, with zero raised to one.
unsigned usableCores() {
#if defined(__linux__)
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (::sched_getaffinity(0, sizeof(allowed), &allowed) == 0) {
        return std::max(1, CPU_COUNT(&allowed));
    }
#endif
    return std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace runtime
