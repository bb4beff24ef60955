// SPDX-License-Identifier: GPL-3.0-or-later
// Converting what the user typed into a prompt into a signed 16-bit number.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace runtime {

// Accepts optional blanks, an optional sign and a decimal number with an optional fraction,
// then optional blanks: "7", "+3", "-2", "2.5", ".5", "5.", " 4 ". Blanks are spaces and tabs;
// at the end a carriage return or line feed counts as one too ("5\r\n"). A fraction rounds to the
// nearest integer, ties to even, judged on the digits as typed. Anything else, or a result
// outside -32768..32767, gives no value.
std::optional<std::int16_t> ReplyToInteger(std::string_view reply);

}  // namespace runtime
