// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/number_text.h"

#include <charconv>
#include <cmath>

namespace runtime {

NumberChars::NumberChars(double value) {
    // Whole numbers, which is what the captions show, are written digit by digit from the end.
    if (value >= 0.0 && value < 1e9 && value == std::floor(value)) {
        auto whole = static_cast<unsigned>(value);
        do {
            text_[--begin_] = static_cast<char>('0' + whole % 10);
            whole /= 10;
        } while (whole != 0);
        text_[--begin_] = ' ';
        return;
    }
    // Anything else in its shortest form that reads back as the same value.
    char digits[sizeof text_ - 1];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, std::fabs(value));
    const std::string_view body =
        ec == std::errc{} ? std::string_view(digits, static_cast<std::size_t>(end - digits)) : "0";
    begin_ = static_cast<unsigned char>(sizeof text_ - body.size() - 1);
    text_[begin_] = std::signbit(value) && value != 0.0 ? '-' : ' ';
    body.copy(text_ + begin_ + 1, body.size());
}

}  // namespace runtime
