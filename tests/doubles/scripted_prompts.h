// SPDX-License-Identifier: GPL-3.0-or-later
// Prompts answered from a script, for tests and benchmarks: every prompt asked is recorded.
#pragma once

#include <deque>
#include <initializer_list>
#include <string>
#include <vector>

#include "runtime/prompts.h"

namespace runtime {

// Replays scripted replies and answers, and records every prompt asked. Running out of script
// throws std::out_of_range: a test that asks more than it scripted has found a fault.
class ScriptedPrompts : public Prompts {
  public:
    struct Asked {
        std::string message;
        std::string title;
        std::string defaultReply;  // for InputBox; the style's number for MsgBox
        bool operator==(const Asked&) const = default;
    };

    void reply(std::initializer_list<std::string> replies);
    void answer(int answer) { answers_.push_back(answer); }

    std::string InputBox(std::string_view message, std::string_view title,
                         std::string_view defaultReply) override;
    int MsgBox(std::string_view message, int style, std::string_view title) override;

    const std::vector<Asked>& inputs() const { return inputs_; }
    const std::vector<Asked>& questions() const { return questions_; }
    std::size_t repliesLeft() const { return replies_.size(); }

  private:
    std::deque<std::string> replies_;
    std::deque<int> answers_;
    std::vector<Asked> inputs_;
    std::vector<Asked> questions_;
};

}  // namespace runtime
