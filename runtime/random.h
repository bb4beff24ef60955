// SPDX-License-Identifier: GPL-3.0-or-later
// The run time's source of chance: every die and every shuffle draws from a RandomSource, so a
// battle can be replayed from a scripted sequence of numbers.
#pragma once

#include <cstdint>

namespace runtime {

class RandomSource {
  public:
    virtual ~RandomSource() = default;
    // Uniform in [0, 1), single precision; never 1.0.
    virtual float RandomUniform() = 0;
    // Reseeds from the system clock.
    virtual void Randomize() = 0;
};

// The generator a user plays with: 24 random bits a draw, reseeded from the clock.
class ClockRandom : public RandomSource {
  public:
    ClockRandom();
    float RandomUniform() override;
    void Randomize() override;

  private:
    std::uint64_t state_;
    std::uint64_t reseeds_ = 0;
};

// A die: Int(RandomUniform x 6 + 1) in single precision, 1 to 6. Draws one number.
int RollD6(RandomSource& random);

// Fix(x): truncation toward zero, as the shuffle needs it.
int Fix(float x);

}  // namespace runtime
