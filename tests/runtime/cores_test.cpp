// SPDX-License-Identifier: GPL-3.0-or-later
// The cores the work spreads over are those the program may run on, not all the machine has.
#include "runtime/cores.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <thread>

namespace runtime {
namespace {

// A thread held to fewer cores, as a container or `taskset` holds a program, counts those alone.
TEST(UsableCores, AreTheCoresTheThreadMayRunOn) {
    cpu_set_t all;
    CPU_ZERO(&all);
    ASSERT_EQ(sched_getaffinity(0, sizeof(all), &all), 0);
    if (CPU_COUNT(&all) < 2) {
        GTEST_SKIP() << "one core only: nothing to hold the thread to";
    }
    // In a thread of its own, held to the first core it may run on.
    unsigned held = 0;
    std::thread([&held, &all] {
        cpu_set_t one;
        CPU_ZERO(&one);
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
            if (CPU_ISSET(cpu, &all)) {
                CPU_SET(cpu, &one);
                break;
            }
        }
        if (sched_setaffinity(0, sizeof(one), &one) == 0) {
            held = usableCores();
        }
    }).join();
    EXPECT_EQ(held, 1u);
}

}  // namespace
}  // namespace runtime
