// SPDX-License-Identifier: GPL-3.0-or-later
// The Help command's window: how to run a battle and what the six cards are.
#pragma once

#include <QDialog>

class HelpWindow : public QDialog {
    Q_OBJECT
  public:
    explicit HelpWindow(QWidget* parent = nullptr);

    // The help text, as HTML.
    static QString helpText();
    // The line at its foot: the version and the licence.
    static QString footText();

  protected:
    // The keys a replay takes from every window of the program (Home, End, Left, Right) move
    // the text here instead: keys pressed in the Help act in the Help.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    class QTextBrowser* text_;
};
