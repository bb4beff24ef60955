// SPDX-License-Identifier: GPL-3.0-or-later
// Whether the main window fits its screen: at a zoom, with its status line, with the side panel
// docked beside the board. No window of the program's is to run past its screen's available
// size; where it would, the zoom steps down, or the panel floats.
#pragma once

#include <functional>

class QDockWidget;
class QWidget;

namespace screen_fit {

// `window`, as it is laid out now, within its screen's available size.
bool fits(QWidget& window);
// `board` beside `panel` docked, as wide as they ask, within the width of `window`'s screen:
// measured before the window manager has answered the window's new size.
bool roomToDock(QWidget& window, const QWidget& board, QDockWidget& panel);
// `wanted`, or the largest zoom step below it at which `window` fits its screen, put in place
// through `apply`; the step it stops at.
double zoomWithin(QWidget& window, double wanted, const std::function<void(double)>& apply);

}  // namespace screen_fit
