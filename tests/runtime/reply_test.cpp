// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/reply.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using runtime::ReplyToInteger;

// Checks which typed replies become an integer and which give no value. The range applies after
// rounding: -32768.5 ties to the even -32768 and passes, while 32767.5 would become 32768 and is
// refused.
TEST(ReplyToInteger, AcceptsSignedDecimalsRoundingTiesToEven) {
    const struct {
        std::string reply;
        int value;
    } cases[] = {
        {"7", 7},           {"+3", 3},
        {"-2", -2},         {"2.5", 2},
        {"3.5", 4},         {".5", 0},
        {"1.5", 2},         {"0.5", 0},
        {"2.51", 3},        {"2.500001", 3},
        {"2.49999", 2},     {"-2.5", -2},
        {"-3.5", -4},       {" 4 ", 4},
        {"\t16\t", 16},     {"5.", 5},
        {"0", 0},           {"-0", 0},
        {"007", 7},         {"32767", 32767},
        {"-32768", -32768}, {"-32768.5", -32768},
        {"32766.5", 32766}, {"32767.4", 32767},
        {"+.9", 1},         {std::string(1000, '0') + "12", 12},
        {"5\n", 5},         {"5\r\n", 5},
        {"5\r", 5},         {"-2.5 \r\n", -2},
    };
    for (const auto& c : cases) {
        const auto converted = ReplyToInteger(c.reply);
        // Must come before the dereference below; a refused reply ends the test here.
        ASSERT_TRUE(converted.has_value()) << '"' << c.reply << '"';
        EXPECT_EQ(*converted, c.value) << '"' << c.reply << '"';
    }
}

TEST(ReplyToInteger, RefusesEverythingElse) {
    // A line ending is accepted only after the number, so "\n5" fails. The explicit length keeps
    // the NUL in "1\0", which would otherwise be read as a plain "1".
    const std::string refused[] = {
        "",
        " ",
        "abc",
        "1e3",
        "0x10",
        "&H10",
        "1,5",
        "--1",
        "+-1",
        "-",
        ".",
        "+.",
        "1 2",
        "1.2.3",
        "32767.5",
        "32768",
        "40000",
        "-32769",
        "-32768.6",
        "12a",
        "a12",
        std::string(1000, '9'),
        std::string("1\0", 2),
        std::string("\xc2\xa0") + "5",
        "\n5",
        "\r\n5",
        "5\n6",
        "\n",
        "\r\n",
    };
    for (const auto& reply : refused) {
        EXPECT_FALSE(ReplyToInteger(reply).has_value()) << '"' << reply << '"';
    }
}

}  // namespace
