// SPDX-License-Identifier: GPL-3.0-or-later
// The run time's prompts over Qt dialogs, and the texts that pass between the program's UTF-8
// captions and Qt's strings.
#pragma once

#include <QString>
#include <QWidget>

#include "runtime/prompts.h"

namespace runtime {

QString toQString(std::string_view text);
std::string fromQString(const QString& text);

// A caption as the screen shows it: character 13 (alone or before a line feed) breaks the line.
QString displayText(const std::string& caption);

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
