// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target for the reply conversion. It must never crash, must accept exactly the replies of
// its grammar (blanks, an optional sign, a decimal number with an optional fraction, blanks or
// line breaks),
// and must give the value rounded half to even, within 16 bits. The reference below reads the
// grammar a second, simpler way.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/reply.h"

namespace {

bool allDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<long> reference(std::string_view reply) {
    const auto first = reply.find_first_not_of(" \t");
    const auto last = reply.find_last_not_of(" \t\r\n");
    if (first == std::string_view::npos || last == std::string_view::npos || last < first) {
        return std::nullopt;
    }
    std::string_view text = reply.substr(first, last - first + 1);
    bool negative = false;
    if (text.front() == '+' || text.front() == '-') {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    const auto dot = text.find('.');
    std::string_view whole = text.substr(0, dot);
    std::string_view fraction = dot == std::string_view::npos ? "" : text.substr(dot + 1);
    if (!allDigits(whole) || !allDigits(fraction) || whole.size() + fraction.size() == 0) {
        return std::nullopt;
    }
    whole.remove_prefix(std::min(whole.find_first_not_of('0'), whole.size()));
    if (whole.size() > 5) {
        return std::nullopt;
    }
    long value = whole.empty() ? 0 : std::stol(std::string(whole));
    while (!fraction.empty() && fraction.back() == '0') {
        fraction.remove_suffix(1);
    }
    if (!fraction.empty()) {
        const bool above =
            fraction.front() > '5' || (fraction.front() == '5' && fraction.size() > 1);
        const bool tie = fraction == "5";
        if (above || (tie && value % 2 == 1)) {
            ++value;
        }
    }
    if (negative) {
        value = -value;
    }
    if (value < -32768 || value > 32767) {
        return std::nullopt;
    }
    return value;
}

[[noreturn]] void fail(std::string_view reply, const char* what) {
    std::fprintf(stderr, "reply conversion %s for \"%.*s\"\n", what, static_cast<int>(reply.size()),
                 reply.data());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view reply(reinterpret_cast<const char*>(data), size);
    const std::optional<std::int16_t> converted = runtime::ReplyToInteger(reply);
    const std::optional<long> expected = reference(reply);
    if (converted.has_value() != expected.has_value()) {
        fail(reply, converted ? "accepted a reply outside the grammar" : "refused a good reply");
    }
    if (converted && *converted != *expected) {
        fail(reply, "rounded wrongly");
    }
    return 0;
}
