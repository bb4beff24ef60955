// SPDX-License-Identifier: GPL-3.0-or-later
// The replay bar: the step shown, over First, Back, Forward and Last (Home, Left, Right, End)
// and Play on. It only says where the replay stands and asks for a step; the session moves
// the replay.
#pragma once

#include <QToolBar>
#include <cstddef>

class QAction;
class QLabel;
class QToolButton;

class ReplayBar : public QToolBar {
    Q_OBJECT
  public:
    explicit ReplayBar(QWidget* parent = nullptr);
    // A bar at the foot of `window`, its buttons wired to the window's replay handlers, fitted
    // to `width`.
    template <class Window>
    static ReplayBar* attachTo(Window& window, int width) {
        auto* bar = new ReplayBar(&window);
        QObject::connect(bar, &ReplayBar::first, &window, &Window::cmdFirst_Click);
        QObject::connect(bar, &ReplayBar::back, &window, &Window::cmdBack_Click);
        QObject::connect(bar, &ReplayBar::forward, &window, &Window::cmdForward_Click);
        QObject::connect(bar, &ReplayBar::last, &window, &Window::cmdLast_Click);
        QObject::connect(bar, &ReplayBar::playOn, &window, &Window::cmdPlayOn_Click);
        window.addToolBar(Qt::BottomToolBarArea, bar);
        bar->fitTo(width);
        return bar;
    }

    // Shows step `step` of `steps`, which `words` tell, while `replaying`; hides itself
    // otherwise.
    void showStep(bool replaying, std::size_t step, std::size_t steps, const QString& words);
    // The button of one of the bar's actions.
    QToolButton* buttonOf(const QAction* action) const;
    // Fits the bar to the room it has, `width` pixels of the board's and the panel's docked
    // beside it: the buttons' pictures beside their words where they fit, the pictures alone
    // where they do not. 0 fits nothing.
    void fitTo(int width);

  protected:
    void changeEvent(QEvent* event) override;
    // A panel docked or let go beside the board changes the room the bar has.
    void resizeEvent(QResizeEvent* event) override;

  signals:
    void first();
    void back();
    void forward();
    void last();
    void playOn();

  private:
    int room(int width) const;
    int room_ = 0;  // the room the bar was last fitted to
    QAction* cmdFirst;
    QAction* cmdBack;
    QAction* cmdForward;
    QAction* cmdLast;
    QAction* cmdPlayOn;
    QLabel* lblStep;
    QWidget* wordsBox_;  // holds lblStep, in the bar's layout in its place
    int width_ = 0;
};
