// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/random.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/doubles/scripted_random.h"

namespace {

using runtime::ClockRandom;
using runtime::ScriptedRandom;

TEST(ClockRandom, AMillionDrawsStayBelowOne) {
    ClockRandom random;
    float lowest = 1.0f;
    float highest = 0.0f;
    for (int i = 0; i < 1'000'000; ++i) {
        const float u = random.RandomUniform();
        ASSERT_GE(u, 0.0f);
        ASSERT_LT(u, 1.0f);
        lowest = std::min(lowest, u);
        highest = std::max(highest, u);
    }
    // The draws spread over the whole interval rather than a corner of it.
    EXPECT_LT(lowest, 0.001f);
    EXPECT_GT(highest, 0.999f);
}

TEST(ClockRandom, ReseedsInOneClockTickNeverRepeatTheNextNumber) {
    ClockRandom random;
    random.Randomize();
    float previous = random.RandomUniform();
    for (int i = 0; i < 1000; ++i) {
        random.Randomize();
        const float next = random.RandomUniform();
        ASSERT_NE(next, previous) << "after reseed " << i;
        previous = next;
    }
}

TEST(RollD6, FacesFollowTheSixthsOfTheInterval) {
    const struct {
        float uniform;
        int face;
    } cases[] = {
        {0.0f, 1},    {0.1666f, 1}, {1.0f / 6.0f, 2},    {0.5f, 4},
        {0.8333f, 5}, {0.8334f, 6}, {0x1.fffffep-1f, 6},
    };
    for (const auto& c : cases) {
        ScriptedRandom random{c.uniform};
        EXPECT_EQ(runtime::RollD6(random), c.face) << "uniform " << c.uniform;
    }
}

TEST(RollD6, EachRollDrawsOneNumber) {
    ScriptedRandom random{0.0f, 0.99f, 0.5f};
    EXPECT_EQ(runtime::RollD6(random), 1);
    EXPECT_EQ(runtime::RollD6(random), 6);
    EXPECT_EQ(random.remaining(), 1u);
}

TEST(Fix, TruncatesTowardZero) {
    const struct {
        float x;
        int fixed;
    } cases[] = {{0.0f, 0}, {0.99f, 0}, {63.99f, 63}, {-0.5f, 0}, {-1.5f, -1}};
    for (const auto& c : cases) {
        EXPECT_EQ(runtime::Fix(c.x), c.fixed) << c.x;
    }
}

TEST(ScriptedRandom, ReplaysItsNumbersInOrderThenFailsLoudly) {
    ScriptedRandom random{0.25f, 0.75f};
    random.addDie(3);
    EXPECT_EQ(random.RandomUniform(), 0.25f);
    EXPECT_EQ(random.RandomUniform(), 0.75f);
    EXPECT_EQ(runtime::RollD6(random), 3);
    EXPECT_THROW(random.RandomUniform(), std::out_of_range);
}

TEST(ScriptedRandom, DieNumbersRollTheirFace) {
    for (int face = 1; face <= 6; ++face) {
        ScriptedRandom random;
        random.addDie(face);
        EXPECT_EQ(runtime::RollD6(random), face);
    }
    EXPECT_THROW(ScriptedRandom::dieNumber(7), std::invalid_argument);
}

// Every seed a soak test prints replays only while a seed gives the same numbers: these are
// pinned, so that a changed constant of the stream is found here and not in a replay that no
// longer fails.
TEST(SeededRandom, ASeedGivesItsOwnFixedNumbers) {
    runtime::SeededRandom random(2026);
    const float first[] = {0x1.b738aap-1f, 0x1.e2f248p-2f, 0x1.55ae3cp-1f, 0x1.8a024cp-2f};
    for (float expected : first) {
        EXPECT_EQ(random.RandomUniform(), expected);
    }
    // Randomize leaves a seeded stream as it is.
    runtime::SeededRandom again(2026);
    again.Randomize();
    EXPECT_EQ(again.RandomUniform(), first[0]);
}

}  // namespace
