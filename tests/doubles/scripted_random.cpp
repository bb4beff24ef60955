// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/doubles/scripted_random.h"

#include <stdexcept>
#include <string>

namespace runtime {

// Drawing moves next_ along and erases nothing, so numbers can still be appended after some have
// been drawn.
void ScriptedRandom::add(std::initializer_list<float> numbers) {
    numbers_.insert(numbers_.end(), numbers);
}

void ScriptedRandom::add(const std::vector<float>& numbers) {
    numbers_.insert(numbers_.end(), numbers.begin(), numbers.end());
}

void ScriptedRandom::addDie(int face) {
    numbers_.push_back(dieNumber(face));
}

float ScriptedRandom::RandomUniform() {
    if (next_ >= numbers_.size()) {
        throw std::out_of_range("scripted random sequence ran out after " +
                                std::to_string(numbers_.size()) + " numbers");
    }
    return numbers_[next_++];
}

void ScriptedRandom::addPlainShuffle() {
    for (int slot = 1; slot <= 64; ++slot) {
        // A slot exchanged with itself gives 0.5 / (65 - slot), from 0.5 / 64 up to 0.5 for slot
        // 64, which Fix cuts to an offset of 0.
        numbers_.push_back(slotNumber(slot, slot));
    }
}

float ScriptedRandom::slotNumber(int slot, int other) {
    // With slot at most 64, the divisor below is at least 1.
    if (slot < 1 || slot > 64 || other < slot || other > 64) {
        throw std::invalid_argument("the shuffle cannot exchange slot " + std::to_string(slot) +
                                    " with slot " + std::to_string(other));
    }
    // Slot 60 with 62 gives 2.5 / 5 = 0.5, and 60 + Fix(0.5 x 5) = 62.
    return (static_cast<float>(other - slot) + 0.5f) / static_cast<float>(65 - slot);
}

// Face 3 gives 2.5 / 6, about 0.417, between 2/6 and 3/6.
float ScriptedRandom::dieNumber(int face) {
    if (face < 1 || face > 6) {
        throw std::invalid_argument("a die has no face " + std::to_string(face));
    }
    // The middle of the face's sixth of [0, 1), well clear of rounding at either edge.
    return (static_cast<float>(face) - 0.5f) / 6.0f;
}

}  // namespace runtime
