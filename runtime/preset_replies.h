// SPDX-License-Identifier: GPL-3.0-or-later
// Prompts that answer the next text prompts from a list given beforehand, then ask as usual:
// a Draw with its four numbers already chosen still asks its four questions, and each is
// answered, so the log and the journal see an ordinary Draw.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "runtime/prompts.h"

namespace runtime {

class PresetReplies : public Prompts {
  public:
    explicit PresetReplies(Prompts& prompts) : prompts_(prompts) {}
    // The replies to the next text prompts, in order.
    void preset(const std::vector<std::string>& replies) {
        replies_.assign(replies.begin(), replies.end());
    }
    // Replies not used are forgotten: the next prompt asks the user.
    void clear() { replies_.clear(); }
    std::string InputBox(std::string_view message, std::string_view title,
                         std::string_view defaultReply) override {
        if (!replies_.empty()) {
            std::string reply = std::move(replies_.front());
            replies_.pop_front();
            return reply;
        }
        return prompts_.InputBox(message, title, defaultReply);
    }
    int MsgBox(std::string_view message, int style, std::string_view title) override {
        return prompts_.MsgBox(message, style, title);
    }

  private:
    Prompts& prompts_;
    std::deque<std::string> replies_;
};

}  // namespace runtime
