// SPDX-License-Identifier: GPL-3.0-or-later
// The exact odds with the hand in view over random 16-against-16 deals: the worst time for every
// card of the first choice on one core, and the largest memo the search kept.
#pragma once

#include <cstddef>
#include <cstdint>

struct ExactOddsCost {
    double worstMs = 0;
    std::size_t largestMemo = 0;
    double checksum = 0;  // keeps the work from being optimized away
};

ExactOddsCost exactOddsOfRandomBattles(int battles, std::uint64_t seed);
