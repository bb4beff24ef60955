#include "runtime/number_text.h"

#include <array>
#include <charconv>
#include <cmath>

namespace runtime {

std::string NumberText(double value) {
    std::array<char, 64> digits{};
    // Shortest form that reads back as the same value; integers come out without a fraction.
    const auto [end, ec] =
        std::to_chars(digits.data(), digits.data() + digits.size(), std::fabs(value));
    const std::string body = ec == std::errc{} ? std::string(digits.data(), end) : "0";
    return (std::signbit(value) && value != 0.0 ? "-" : " ") + body;
}

}  // namespace runtime
