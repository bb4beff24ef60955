// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/random.h"

#include <chrono>
#include <cmath>

namespace runtime {

namespace {

// splitmix64: a full-period 64-bit sequence whose output mixes every bit of the state, so a
// state nudged by a clock reading gives an unrelated stream.
std::uint64_t splitmix64(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

std::uint64_t clockTicks() {
    return static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

}  // namespace

ClockRandom::ClockRandom() : SeededRandom(clockTicks()) {}

float SeededRandom::RandomUniform() {
    // 24 bits fill a float's mantissa exactly, so the largest value is 1 - 2^-24, never 1.0.
    const std::uint32_t bits = static_cast<std::uint32_t>(splitmix64(state_) >> 40);
    return static_cast<float>(bits) * 0x1.0p-24f;
}

void ClockRandom::Randomize() {
    // The clock is mixed into the current state rather than replacing it, and a counter goes in
    // too: two reseeds within one clock tick still lead to different streams.
    ++reseeds_;
    std::uint64_t mix = state_ ^ clockTicks() ^ (reseeds_ * 0xD1B54A32D192ED03ULL);
    state_ = splitmix64(mix);
}

int RollD6(RandomSource& random) {
    return faceOf(random.RandomUniform());
}

int faceOf(float number) {
    return static_cast<int>(std::floor(number * 6.0f + 1.0f));
}

float dieNumber(int face) {
    return (static_cast<float>(face) - 0.5f) / 6.0f;
}

int Fix(float x) {
    return static_cast<int>(std::trunc(x));
}

}  // namespace runtime
