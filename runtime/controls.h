// SPDX-License-Identifier: GPL-3.0-or-later
// The controls, windows and prompts the program's rules work through. Each has a Qt-backed
// implementation for the real windows and an in-memory one for tests and headless use.
#pragma once

#include <string>
#include <string_view>

namespace runtime {

// Character 13 in a caption starts a new line on screen; Caption reads back what was written.
class Label {
  public:
    virtual ~Label() = default;
    virtual const std::string& Caption() const = 0;
    virtual void setCaption(std::string_view caption) = 0;
    virtual bool Visible() const = 0;
    virtual void setVisible(bool visible) = 0;
    // A label nobody reads, such as a simulation's, says so: no caption is composed for it.
    virtual bool silent() const { return false; }
};

// A drop-down list offering only its items. Nothing is selected after Clear or AddItem.
class DropDownList {
  public:
    virtual ~DropDownList() = default;
    virtual void AddItem(std::string_view item) = 0;
    virtual void Clear() = 0;
    virtual int ListCount() const = 0;
    // The selected index, -1 when none.
    virtual int ListIndex() const = 0;
    // The selected item's text, "" when none.
    virtual std::string Text() const = 0;
    // Item `index`'s text, counted from 0; "" outside the list.
    virtual std::string List(int index) const = 0;
    virtual bool Enabled() const = 0;
    virtual void setEnabled(bool enabled) = 0;
};

// Setting one option button sets the others of its frame off.
class OptionButton {
  public:
    virtual ~OptionButton() = default;
    virtual bool Value() const = 0;
    virtual void setValue(bool value) = 0;
};

// The controls inside a disabled frame cannot be used.
class Frame {
  public:
    virtual ~Frame() = default;
    virtual bool Enabled() const = 0;
    virtual void setEnabled(bool enabled) = 0;
};

// A window the rules open: Show loads it if needed and shows it without blocking, or brings it
// forward; Unload closes it, so that the next Show loads it afresh.
class Window {
  public:
    virtual ~Window() = default;
    virtual void Show() = 0;
    virtual void Unload() = 0;
};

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
