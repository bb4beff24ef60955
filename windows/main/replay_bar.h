// SPDX-License-Identifier: GPL-3.0-or-later
// The replay bar: First, Back, Forward and Last (Home, Left, Right, End), the step shown, and
// Play on from here. It only says where the replay stands and asks for a step; the session moves
// the replay.
#pragma once

#include <QToolBar>
#include <cstddef>

class QAction;
class QLabel;

class ReplayBar : public QToolBar {
    Q_OBJECT
  public:
    explicit ReplayBar(QWidget* parent = nullptr);

    // Shows step `step` of `steps`, which `words` tell, while `replaying`; hides itself
    // otherwise.
    void showStep(bool replaying, std::size_t step, std::size_t steps, const QString& words);

  signals:
    void first();
    void back();
    void forward();
    void last();
    void playOn();

  private:
    QAction* cmdFirst;
    QAction* cmdBack;
    QAction* cmdForward;
    QAction* cmdLast;
    QAction* cmdPlayOn;
    QLabel* lblStep;
};
