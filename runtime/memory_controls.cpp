// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/memory_controls.h"

#include <stdexcept>

namespace runtime {

// Gives the list, option buttons, window and prompts their behaviour in plain memory. Adding to
// the list or clearing it drops the selection, which select sets and Text reads. Option buttons
// join a shared group when built, and the group switches the others off when one is set. Prompts
// take their answers from queues filled beforehand and record what was asked.
void MemoryList::AddItem(std::string_view item) {
    if (static_cast<std::size_t>(count_) < items_.size()) {
        items_[count_].assign(item);
    } else {
        items_.emplace_back(item);
    }
    ++count_;
    index_ = -1;
}

void MemoryList::Clear() {
    count_ = 0;
    index_ = -1;
}

std::string MemoryList::Text() const {
    return index_ < 0 ? std::string() : items_[index_];
}

// The range check here lets Text index the items without one of its own.
void MemoryList::select(int index) {
    if (index < -1 || index >= ListCount()) {
        throw std::out_of_range("no item " + std::to_string(index) + " in a list of " +
                                std::to_string(ListCount()));
    }
    index_ = index;
}

// The group keeps a plain pointer and has no way to drop it, so the button must stay alive and in
// place while the group is used.
MemoryOptionButton::MemoryOptionButton(MemoryOptionGroup& group) : group_(group) {
    group_.join(this);
}

void MemoryOptionButton::setValue(bool value) {
    value_ = value;
    if (value) {
        group_.chose(this);
    }
}

void MemoryOptionGroup::chose(MemoryOptionButton* chosen) {
    for (MemoryOptionButton* button : buttons_) {
        if (button != chosen) {
            button->value_ = false;
        }
    }
}

void MemoryWindow::Show() {
    ++shows_;
    if (!loaded_) {
        // Marked before onLoad_ runs, so a Show made from inside the load does not load again.
        loaded_ = true;
        ++loads_;
        if (onLoad_) {
            onLoad_();
        }
    }
}

void ScriptedPrompts::reply(std::initializer_list<std::string> replies) {
    replies_.insert(replies_.end(), replies);
}

std::string ScriptedPrompts::InputBox(std::string_view message, std::string_view title,
                                      std::string_view defaultReply) {
    // Recorded before the queue is checked, so a prompt that throws can still be read in inputs().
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
