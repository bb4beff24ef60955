// SPDX-License-Identifier: GPL-3.0-or-later
// A picture that can be clicked, as the main window's battle picture is. To a screen reader it
// offers the same as a click: a press action.
#pragma once

#include <QLabel>
#include <QMouseEvent>

class PictureBox : public QLabel {
    Q_OBJECT
  public:
    explicit PictureBox(QWidget* parent = nullptr);

  signals:
    void clicked();

  protected:
    // A click is a left-button press and release over the picture.
    void mousePressEvent(QMouseEvent* event) override {
        event->setAccepted(event->button() == Qt::LeftButton);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
            event->accept();
            emit clicked();
            return;
        }
        event->ignore();
    }
};
