// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/placement.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace placement {

namespace {

// A gap between two windows, so their borders do not touch.
constexpr int kGap = 8;

// The available geometry leaves out the room a desktop keeps for its own bars; a widget with no
// screen gets a 1024 by 768 area at the origin.
QRect screenOf(const QWidget* main) {
    const QScreen* screen = main->screen();
    return screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

// What the window manager adds around a window: the main window's own frame tells, once it is
// shown; before that a title bar and thin borders are a fair guess.
QSize frameMargins(const QWidget* main) {
    const QSize added = main->frameGeometry().size() - main->geometry().size();
    // The height alone decides: an added size of 0 by 30 counts as empty, yet is kept as measured,
    // while 0 by 0 gives the guess.
    return added.isEmpty() && added.height() <= 0 ? QSize(8, 30) : added;
}

}  // namespace

QRect keptOn(QRect frame, const QRect& screen) {
    // Right and bottom go first, so that for a frame larger than the screen the left and top moves
    // have the last word and its title bar stays in reach.
    frame.moveRight(std::min(frame.right(), screen.right()));
    frame.moveBottom(std::min(frame.bottom(), screen.bottom()));
    frame.moveLeft(std::max(frame.left(), screen.left()));
    frame.moveTop(std::max(frame.top(), screen.top()));
    return frame;
}

QRect beside(const QRect& main, QSize size, const QRect& screen, QSize margins, int narrowest) {
    const QSize outer = size + margins;
    // QRect's right() is the last column inside, so this counts whole free columns: a screen
    // ending at 1919 and a main window ending at 999 leave 1919 - 999 - 8 = 912, from 1008 on.
    const int roomRight = screen.right() - main.right() - kGap;
    const int roomLeft = main.left() - screen.left() - kGap;
    QRect frame(QPoint(0, main.top()), outer);
    if (roomRight >= outer.width()) {
        frame.moveLeft(main.right() + 1 + kGap);
    } else if (roomLeft >= outer.width()) {
        frame.moveRight(main.left() - 1 - kGap);
    } else if (std::max(roomRight, roomLeft) >= narrowest + margins.width()) {
        if (roomRight >= roomLeft) {
            frame.setWidth(roomRight);
            frame.moveLeft(main.right() + 1 + kGap);
        } else {
            // The width is set before the move, since setWidth holds the left edge and would shift
            // a right edge already placed.
            frame.setWidth(roomLeft);
            frame.moveRight(main.left() - 1 - kGap);
        }
    } else {
        frame.moveRight(screen.right());
    }
    return keptOn(frame, screen);
}

void placeAt(QWidget* window, const QWidget* main, QPoint offset) {
    const QSize outer = window->size() + frameMargins(main);
    const QRect frame =
        keptOn(QRect(main->frameGeometry().topLeft() + offset, outer), screenOf(main));
    window->move(frame.topLeft());
}

std::optional<QRect> clearOf(const QRect& main, QSize size, const QRect& screen, QSize margins) {
    const QSize outer = size + margins;
    // Tried in order, at full size only: a frame that sticks out by one pixel is passed over.
    const QRect candidates[] = {
        QRect(QPoint(main.left(), main.bottom() + 1 + kGap), outer),
        QRect(QPoint(main.left() - kGap - outer.width(), main.top()), outer),
        QRect(QPoint(main.right() + 1 + kGap, main.top()), outer),
    };
    for (const QRect& frame : candidates) {
        if (screen.contains(frame)) {
            return frame;
        }
    }
    return std::nullopt;
}

void placeClearOf(QWidget* window, const QWidget* main, QPoint offset) {
    if (const auto frame =
            clearOf(main->frameGeometry(), window->size(), screenOf(main), frameMargins(main))) {
        window->move(frame->topLeft());
        return;
    }
    placeAt(window, main, offset);
}

void placeBeside(QWidget* window, const QWidget* main) {
    const QSize margins = frameMargins(main);
    const QRect frame = beside(main->frameGeometry(), window->size(), screenOf(main), margins);
    // The frame's size includes the margins but resize() takes the client area, so they come off
    // again; move() takes the frame's corner as it is.
    window->resize(frame.size() - margins);
    window->move(frame.topLeft());
}

}  // namespace placement
