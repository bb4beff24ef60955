// SPDX-License-Identifier: GPL-3.0-or-later
#include "odds/recycled.h"

#include <gtest/gtest.h>

#include <thread>

namespace odds {
namespace {

// A list made after another of about its size was freed on the same thread takes its block; one
// of another size, or on another thread, does not.
TEST(Recycled, AListTakesTheBlockOfOneOfItsSizeFreedOnItsThread) {
    RecycledBlocks::here().release();
    const void* first = nullptr;
    {
        const RecycledList<int> list(100);
        first = list.data();
    }
    EXPECT_EQ(RecycledBlocks::here().held(), 512u);
    const void* elsewhere = nullptr;
    std::thread([&elsewhere] {
        const RecycledList<int> list(100);
        elsewhere = list.data();
    }).join();
    EXPECT_NE(elsewhere, first);
    const RecycledList<int> larger(300);
    EXPECT_NE(static_cast<const void*>(larger.data()), first);
    const RecycledList<int> again(90);
    EXPECT_EQ(static_cast<const void*>(again.data()), first);
    EXPECT_EQ(RecycledBlocks::here().held(), 0u);
}

// What a thread keeps stays within its bound, which a search on many threads lowers; blocks
// larger than the largest kept go back at once, and a release gives back everything.
TEST(Recycled, KeepsNoMoreThanItsBoundAndGivesAllBack) {
    RecycledBlocks& blocks = RecycledBlocks::here();
    blocks.release();
    const auto freeLists = [] {
        std::vector<RecycledList<char>> lists;
        lists.reserve(41);
        for (int i = 0; i < 40; ++i) {
            lists.emplace_back(RecycledBlocks::kLargest);
        }
        lists.emplace_back(2 * RecycledBlocks::kLargest);
    };
    freeLists();
    EXPECT_EQ(blocks.held(), RecycledBlocks::kMostHeld);
    blocks.keepAtMost(RecycledBlocks::kMostHeld / 4);
    EXPECT_EQ(blocks.held(), 0u);
    freeLists();
    EXPECT_EQ(blocks.held(), RecycledBlocks::kMostHeld / 4);
    blocks.keepAtMost(RecycledBlocks::kMostHeld);
    blocks.release();
    EXPECT_EQ(blocks.held(), 0u);
}

}  // namespace
}  // namespace odds
