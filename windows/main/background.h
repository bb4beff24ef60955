// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's client area. A mouse button released over it reaches the window's MouseUp
// only where no visible control lies under the pointer: labels pass their mouse events on to
// this widget, so what is under the pointer decides, not who received the event.
#pragma once

#include <QMouseEvent>
#include <QWidget>

class Background : public QWidget {
    Q_OBJECT
  public:
    using QWidget::QWidget;

  signals:
    void mouseUp(Qt::MouseButton button);

  protected:
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override {
        event->accept();
        if (childAt(event->position().toPoint()) == nullptr) {
            emit mouseUp(event->button());
        }
    }
};
