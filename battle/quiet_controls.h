// SPDX-License-Identifier: GPL-3.0-or-later
// Controls for battles nobody watches, such as the odds' simulations: labels that keep no
// caption (so the engine composes none), lists that hold views of the engine's own card texts,
// and a window that shows nothing. Nothing allocates once a list has grown.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "battle/cards.h"
#include "runtime/controls.h"

namespace battle {

class QuietLabel : public runtime::Label {
  public:
    const std::string& Caption() const override { return empty_; }
    void setCaption(std::string_view) override {}
    bool Visible() const override { return visible_; }
    void setVisible(bool visible) override { visible_ = visible; }
    bool silent() const override { return true; }

  private:
    std::string empty_;
    bool visible_ = true;
};

// Its items must outlive it: the engine adds only its card texts, which live for the run.
class QuietList : public runtime::DropDownList {
  public:
    void AddItem(std::string_view item) override {
        if (count_ < static_cast<int>(items_.size())) {
            cards_[count_] = Card::ofText(item);
            items_[count_++] = item;
        }
        index_ = -1;
    }
    void Clear() override {
        count_ = 0;
        index_ = -1;
    }
    int ListCount() const override { return count_; }
    int ListIndex() const override { return index_; }
    std::string Text() const override {
        return index_ < 0 ? std::string() : std::string(items_[index_]);
    }
    std::string List(int index) const override {
        return index >= 0 && index < count_ ? std::string(items_[index]) : std::string();
    }
    bool Enabled() const override { return enabled_; }
    void setEnabled(bool enabled) override { enabled_ = enabled; }

    void select(int index) { index_ = index >= -1 && index < count_ ? index : -1; }
    std::string_view item(int index) const { return items_[index]; }
    // The card item `index` shows, known since it was added: nothing to read back.
    Card card(int index) const { return cards_[index]; }

  private:
    // A hand has 20 slots; a defender puts down at most one card a round.
    std::array<std::string_view, 64> items_{};
    std::array<Card, 64> cards_{};
    int count_ = 0;
    int index_ = -1;
    bool enabled_ = true;
};

class QuietWindow : public runtime::Window {
  public:
    void Show() override {}
    void Unload() override {}
};

}  // namespace battle
