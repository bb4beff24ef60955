// SPDX-License-Identifier: GPL-3.0-or-later
// A random source that replays a given list of numbers, for tests and replays. Running out is a
// fault of the script, reported loudly rather than papered over.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

#include "runtime/random.h"

namespace runtime {

class ScriptedRandom : public RandomSource {
  public:
    ScriptedRandom() = default;
    ScriptedRandom(std::initializer_list<float> numbers) : numbers_(numbers) {}

    // Appends numbers to the script.
    void add(std::initializer_list<float> numbers);
    void add(const std::vector<float>& numbers);
    // Appends the number that makes RollD6 show `face` (1 to 6).
    void addDie(int face);

    // Throws std::out_of_range when the script is used up.
    float RandomUniform() override;
    // Counted, not acted on: a script is already fixed.
    void Randomize() override { ++randomizeCalls_; }

    std::size_t remaining() const { return numbers_.size() - next_; }
    std::size_t drawn() const { return next_; }
    int randomizeCalls() const { return randomizeCalls_; }

    // Appends the 64 numbers of a shuffle that leaves the deck as it lies.
    void addPlainShuffle();

    // The number that makes RollD6 show `face`.
    static float dieNumber(int face);
    // The number that makes the shuffle exchange slot `slot` with slot `other` (`slot` to 64):
    // r = slot + Fix(u x (65 - slot)), with u in the middle of `other`'s share of [0, 1), well
    // clear of rounding at either edge.
    static float slotNumber(int slot, int other);

  private:
    std::vector<float> numbers_;
    std::size_t next_ = 0;
    int randomizeCalls_ = 0;
};

}  // namespace runtime
