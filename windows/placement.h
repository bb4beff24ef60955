// SPDX-License-Identifier: GPL-3.0-or-later
// Where the program's secondary windows open: the casualties window clear of the main window
// and its panel where the screen has room, else at its place over the board; Help beside it.
// Every place is kept on the main window's screen.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>

class QWidget;

namespace placement {

// The casualties window's place relative to the main window's, in pixels: the difference of
// their stored screen positions, which puts it over the lists and the picture and leaves the
// commentary in view.
constexpr QPoint kCasualtyOffset{(1950 - 480) / 15, (5790 - 840) / 15};

// `frame` moved as little as it takes to lie inside `screen`, its top left corner first.
QRect keptOn(QRect frame, const QRect& screen);

// The frame of a window of `size` beside the frame `main`: to its right where `screen` has room,
// else to its left, else narrowed to the wider side's room (never below `narrowest` wide), else
// at the right edge of the screen over the main window. `margins` is what the window manager
// adds around a window's client area.
QRect beside(const QRect& main, QSize size, const QRect& screen, QSize margins,
             int narrowest = 320);

// Puts `window` (not yet shown) at `offset` from `main`'s frame, kept on the screen.
void placeAt(QWidget* window, const QWidget* main, QPoint offset);
// The frame of a window of `size` clear of the frame `main`: under it, its left edges lined up,
// where `screen` has room (a panel docked later grows the main window to the right, not down),
// else to its left, else to its right; none where the screen has no room anywhere.
std::optional<QRect> clearOf(const QRect& main, QSize size, const QRect& screen, QSize margins);
// Puts `window` (not yet shown) clear of `main`, else at `offset` from it.
void placeClearOf(QWidget* window, const QWidget* main, QPoint offset);
// Puts `window` (not yet shown) beside `main`, narrowed if it must be.
void placeBeside(QWidget* window, const QWidget* main);

}  // namespace placement
