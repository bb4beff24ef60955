// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/doubles/scripted_prompts.h"

#include <stdexcept>

namespace runtime {

// Replies and answers wait in two separate queues, each used up from the front, so order matters
// within InputBox calls and within MsgBox calls but not between the two. Further calls add to the
// end.
void ScriptedPrompts::reply(std::initializer_list<std::string> replies) {
    replies_.insert(replies_.end(), replies);
}

std::string ScriptedPrompts::InputBox(std::string_view message, std::string_view title,
                                      std::string_view defaultReply) {
    // Recorded before the check, so a prompt that finds the script empty still shows in inputs().
    inputs_.push_back({std::string(message), std::string(title), std::string(defaultReply)});
    if (replies_.empty()) {
        throw std::out_of_range("no scripted reply for the prompt \"" + std::string(message) +
                                "\"");
    }
    std::string reply = replies_.front();
    replies_.pop_front();
    return reply;
}

int ScriptedPrompts::MsgBox(std::string_view message, int style, std::string_view title) {
    // The style is kept as text in the defaultReply field: style 4 becomes "4".
    questions_.push_back({std::string(message), std::string(title), std::to_string(style)});
    if (answers_.empty()) {
        throw std::out_of_range("no scripted answer for the question \"" + std::string(message) +
                                "\"");
    }
    const int answer = answers_.front();
    answers_.pop_front();
    return answer;
}

}  // namespace runtime
