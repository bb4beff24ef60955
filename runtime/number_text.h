// SPDX-License-Identifier: GPL-3.0-or-later
// Numbers as the captions show them: a leading space for zero and positive values.
#pragma once

#include <string>
#include <string_view>

namespace runtime {

// A number's caption text in a buffer of its own: no allocation, read as a string_view.
class NumberChars {
  public:
    explicit NumberChars(double value);
    operator std::string_view() const { return {text_ + begin_, sizeof text_ - begin_}; }

  private:
    char text_[40];
    unsigned char begin_ = sizeof text_;
};

// " 3", " 0", "-2", " 2.5": a space or a minus sign, then the shortest decimal form.
inline std::string NumberText(double value) {
    return std::string(std::string_view(NumberChars(value)));
}

}  // namespace runtime
