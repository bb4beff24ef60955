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

// splitmix64 from a given seed, 24 random bits a draw: the same seed, the same numbers. Its
// Randomize does nothing, so a seeded stream stays reproducible; the odds' workers and the soak
// tests draw from it.
class SeededRandom : public RandomSource {
  public:
    explicit SeededRandom(std::uint64_t seed) : state_(seed) {}
    float RandomUniform() override;
    void Randomize() override {}

  protected:
    std::uint64_t state_;
};

// The generator a user plays with: the seeded stream, seeded from the clock and reseeded from it
// by Randomize.
class ClockRandom : public SeededRandom {
  public:
    ClockRandom();
    void Randomize() override;

  private:
    std::uint64_t reseeds_ = 0;
};

// A die: Int(RandomUniform x 6 + 1) in single precision, 1 to 6. Draws one number.
int RollD6(RandomSource& random);
// The face a die shows for a number drawn, and a number that makes it show `face`: the middle
// of that face's share of [0, 1).
int faceOf(float number);
float dieNumber(int face);

// Fix(x): truncation toward zero, as the shuffle needs it.
int Fix(float x);

}  // namespace runtime
