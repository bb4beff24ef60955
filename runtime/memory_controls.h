// SPDX-License-Identifier: GPL-3.0-or-later
// In-memory controls, windows and prompts: the same behaviour as the Qt ones without a screen,
// for tests, benchmarks and any headless tool.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "runtime/controls.h"

namespace runtime {

class MemoryLabel : public Label {
  public:
    explicit MemoryLabel(std::string caption = "", bool visible = true)
        : caption_(std::move(caption)), visible_(visible) {}
    const std::string& Caption() const override { return caption_; }
    void setCaption(std::string_view caption) override {
        if (keepHistory_) {
            history_.emplace_back(caption);
        }
        caption_.assign(caption);
    }
    bool Visible() const override { return visible_; }
    void setVisible(bool visible) override { visible_ = visible; }

    // Every caption written since keepHistory(true), in order, so a test can read a whole
    // exchange. Kept only when asked: a long headless session must not grow by every caption.
    const std::vector<std::string>& history() const { return history_; }
    void forgetHistory() { history_.clear(); }
    void keepHistory(bool keep) { keepHistory_ = keep; }

  private:
    std::string caption_;
    bool visible_;
    bool keepHistory_ = false;
    std::vector<std::string> history_;
};

class MemoryList : public DropDownList {
  public:
    void AddItem(std::string_view item) override;
    void Clear() override;
    int ListCount() const override { return count_; }
    int ListIndex() const override { return index_; }
    std::string Text() const override;
    std::string List(int index) const override {
        return index >= 0 && index < count_ ? items_[index] : std::string();
    }
    bool Enabled() const override { return enabled_; }
    void setEnabled(bool enabled) override { enabled_ = enabled; }

    // What a user's choice does: selects the item; -1 selects nothing.
    void select(int index);
    std::vector<std::string> items() const { return {items_.begin(), items_.begin() + count_}; }

  private:
    // Cleared items keep their strings, which the next items reuse: refilling the list
    // allocates nothing.
    std::vector<std::string> items_;
    int count_ = 0;
    int index_ = -1;
    bool enabled_ = true;
};

// Option buttons of one frame share a group, so setting one clears the others.
class MemoryOptionGroup;

class MemoryOptionButton : public OptionButton {
  public:
    explicit MemoryOptionButton(MemoryOptionGroup& group);
    bool Value() const override { return value_; }
    void setValue(bool value) override;

  private:
    friend class MemoryOptionGroup;
    MemoryOptionGroup& group_;
    bool value_ = false;
};

class MemoryOptionGroup {
  public:
    void join(MemoryOptionButton* button) { buttons_.push_back(button); }
    void chose(MemoryOptionButton* chosen);

  private:
    std::vector<MemoryOptionButton*> buttons_;
};

class MemoryFrame : public Frame {
  public:
    bool Enabled() const override { return enabled_; }
    void setEnabled(bool enabled) override { enabled_ = enabled; }

  private:
    bool enabled_ = true;
};

// Loads on the first Show after start or after Unload, running `onLoad` as a window's Load.
class MemoryWindow : public Window {
  public:
    explicit MemoryWindow(std::function<void()> onLoad = {}) : onLoad_(std::move(onLoad)) {}
    void setOnLoad(std::function<void()> onLoad) { onLoad_ = std::move(onLoad); }
    void Show() override;
    void Unload() override { loaded_ = false; }

    bool loaded() const { return loaded_; }
    int showCount() const { return shows_; }
    int loadCount() const { return loads_; }

  private:
    std::function<void()> onLoad_;
    bool loaded_ = false;
    int shows_ = 0;
    int loads_ = 0;
};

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
