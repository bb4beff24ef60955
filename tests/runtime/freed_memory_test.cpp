// SPDX-License-Identifier: GPL-3.0-or-later
// The allocator's settings the program starts with are made: one pool for every thread, so that
// what the workers free goes back where it can be given to the system. (Every test runs in a
// process of its own, so none of its threads has allocated before this one starts.)
#include "runtime/freed_memory.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

// How many pools the allocator keeps, from its own report.
int pools() {
    char* text = nullptr;
    std::size_t size = 0;
    FILE* out = open_memstream(&text, &size);
    if (out == nullptr || malloc_info(0, out) != 0) {
        return -1;
    }
    std::fclose(out);
    const std::string report(text, size);
    std::free(text);
    int heaps = 0;
    for (std::size_t at = report.find("<heap nr="); at != std::string::npos;
         at = report.find("<heap nr=", at + 1)) {
        ++heaps;
    }
    return heaps;
}

// Under AddressSanitizer its own allocator stands in for the C library's, which these settings
// are for.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kOwnAllocator = true;
#else
constexpr bool kOwnAllocator = false;
#endif

TEST(FreedMemory, EveryThreadAllocatesFromOnePool) {
    if (kOwnAllocator) {
        GTEST_SKIP() << "the sanitizer's allocator";
    }
    runtime::returnFreedMemory();
    std::vector<std::thread> workers;
    workers.reserve(8);
    for (int t = 0; t < 8; ++t) {
        workers.emplace_back([] {
            std::vector<std::vector<int>> held;
            held.reserve(20000);
            for (int i = 0; i < 20000; ++i) {
                held.emplace_back(16, i);
            }
        });
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
    EXPECT_EQ(pools(), 1);
}

TEST(FreedMemory, GivesBackWhatIsFreedInsideTheHeap) {
    if (kOwnAllocator) {
        GTEST_SKIP() << "the sanitizer's allocator";
    }
    runtime::returnFreedMemory();
    // Many small blocks, then one kept above them all, so that the heap's end cannot shrink.
    std::vector<void*> blocks;
    blocks.reserve(200000);
    for (int i = 0; i < 200000; ++i) {
        blocks.push_back(std::malloc(96));
    }
    void* above = std::malloc(96);
    for (void* block : blocks) {
        std::free(block);
    }
    const auto resident = [] {
        std::FILE* statm = std::fopen("/proc/self/statm", "r");
        long pages = 0, held = 0;
        EXPECT_EQ(std::fscanf(statm, "%ld %ld", &pages, &held), 2);
        std::fclose(statm);
        return held;
    };
    const long before = resident();
    runtime::giveBackFreedPages();
    // 200,000 blocks of 96 bytes and more are some 20 MB: most of their pages go back.
    EXPECT_LT(resident(), before - 2000);
    std::free(above);
}

}  // namespace
