// SPDX-License-Identifier: GPL-3.0-or-later
// The two kinds of modal prompt the program's rules ask through: a text prompt and a Yes/No
// question. The windows ask them over Qt; tests answer them from a script.
#pragma once

#include <string>
#include <string_view>

namespace runtime {

// Answers of the Yes/No question, and the style that asks it with the question icon.
constexpr int vbYes = 6;
constexpr int vbNo = 7;
constexpr int vbYesNo = 4;
constexpr int vbQuestion = 32;

// The two kinds of modal prompt.
class Prompts {
  public:
    virtual ~Prompts() = default;
    // Shows message, title and a default reply; returns the reply, "" on Cancel.
    virtual std::string InputBox(std::string_view message, std::string_view title,
                                 std::string_view defaultReply) = 0;
    // A question with Yes and No buttons; returns vbYes or vbNo.
    virtual int MsgBox(std::string_view message, int style, std::string_view title) = 0;
};

}  // namespace runtime
