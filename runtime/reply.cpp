// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/reply.h"

#include <cstddef>

namespace runtime {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}
// A pasted reply often ends in the line break that was copied with it; it counts as a blank
// there, and only there.
bool isTrailingBlank(char c) {
    return isBlank(c) || c == '\r' || c == '\n';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Beyond this the value can only overflow; capping keeps a thousand digits from overflowing us.
constexpr long kCap = 1'000'000;

}  // namespace

std::optional<std::int16_t> ReplyToInteger(std::string_view reply) {
    std::size_t begin = 0;
    std::size_t end = reply.size();
    while (begin < end && isBlank(reply[begin])) {
        ++begin;
    }
    while (end > begin && isTrailingBlank(reply[end - 1])) {
        --end;
    }
    const std::string_view text = reply.substr(begin, end - begin);

    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }

    long whole = 0;
    std::size_t wholeDigits = 0;
    for (; i < text.size() && isDigit(text[i]); ++i, ++wholeDigits) {
        whole = whole * 10 + (text[i] - '0');
        if (whole > kCap) {
            whole = kCap;
        }
    }

    std::size_t fractionDigits = 0;
    int firstFraction = 0;
    bool restNonZero = false;
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && isDigit(text[i]); ++i, ++fractionDigits) {
            if (fractionDigits == 0) {
                firstFraction = text[i] - '0';
            } else if (text[i] != '0') {
                restNonZero = true;
            }
        }
    }

    if (i != text.size() || wholeDigits + fractionDigits == 0) {
        return std::nullopt;
    }

    // Rounding on the magnitude is symmetric, so ties to even hold for either sign.
    const bool roundUp =
        firstFraction > 5 || (firstFraction == 5 && (restNonZero || whole % 2 == 1));
    const long magnitude = whole + (roundUp ? 1 : 0);
    const long value = negative ? -magnitude : magnitude;
    if (value < INT16_MIN || value > INT16_MAX) {
        return std::nullopt;
    }
    return static_cast<std::int16_t>(value);
}

}  // namespace runtime
