// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/number_text.h"

#include <gtest/gtest.h>

namespace {

// Checks the text of numbers whose first character is kept for the sign: a space for zero and
// above, a minus below. Negative zero counts as zero and gives " 0".
TEST(NumberText, LeadsWithASpaceOrAMinusSign) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {3, " 3"},
        {0, " 0"},
        {16, " 16"},
        {-2, "-2"},
        {2.5, " 2.5"},
        {32767, " 32767"},
        {-32768, "-32768"},
        {-0.0, " 0"},
        {10, " 10"},
        {100, " 100"},
        {999999999, " 999999999"},
        {123456789, " 123456789"},
        {0.25, " 0.25"},
        {-16, "-16"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(runtime::NumberText(c.value), c.text) << c.value;
    }
}

TEST(NumberText, JoinsIntoCaptionsWithTwoSpaces) {
    // One space ends the literal and the other stands in the sign's place.
    EXPECT_EQ("Round " + runtime::NumberText(3), "Round  3");
}

}  // namespace
