// SPDX-License-Identifier: GPL-3.0-or-later
// The run time's controls and prompts over Qt widgets. Each adapter borrows its widget; the
// window that lays the widget out owns it.
#pragma once

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QString>

#include "runtime/controls.h"

namespace runtime {

QString toQString(std::string_view text);
std::string fromQString(const QString& text);

// A caption as the screen shows it: character 13 (alone or before a line feed) breaks the line.
QString displayText(const std::string& caption);

class QtLabel : public Label {
  public:
    // Captions are plain text: a card name is never read as markup.
    explicit QtLabel(QLabel& label) : label_(label) { label_.setTextFormat(Qt::PlainText); }
    const std::string& Caption() const override { return caption_; }
    void setCaption(std::string_view caption) override;
    bool Visible() const override { return !label_.isHidden(); }
    void setVisible(bool visible) override { label_.setVisible(visible); }

  private:
    QLabel& label_;
    std::string caption_;
};

class QtList : public DropDownList {
  public:
    explicit QtList(QComboBox& combo) : combo_(combo) {}
    void AddItem(std::string_view item) override;
    void Clear() override { combo_.clear(); }
    int ListCount() const override { return combo_.count(); }
    int ListIndex() const override { return combo_.currentIndex(); }
    std::string Text() const override;
    std::string List(int index) const override;
    bool Enabled() const override { return combo_.isEnabled(); }
    void setEnabled(bool enabled) override { combo_.setEnabled(enabled); }

  private:
    QComboBox& combo_;
};

// Radio buttons in one frame are exclusive by themselves.
class QtOptionButton : public OptionButton {
  public:
    explicit QtOptionButton(QRadioButton& button) : button_(button) {}
    bool Value() const override { return button_.isChecked(); }
    void setValue(bool value) override { button_.setChecked(value); }

  private:
    QRadioButton& button_;
};

class QtFrame : public Frame {
  public:
    explicit QtFrame(QGroupBox& frame) : frame_(frame) {}
    bool Enabled() const override { return frame_.isEnabled(); }
    void setEnabled(bool enabled) override { frame_.setEnabled(enabled); }

  private:
    QGroupBox& frame_;
};

// Modal prompts over the active window, else over `parent`.
class QtPrompts : public Prompts {
  public:
    explicit QtPrompts(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }
    std::string InputBox(std::string_view message, std::string_view title,
                         std::string_view defaultReply) override;
    int MsgBox(std::string_view message, int style, std::string_view title) override;

  private:
    QWidget* owner() const;
    QWidget* parent_;
};

}  // namespace runtime
