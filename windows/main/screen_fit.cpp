// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/main/screen_fit.h"

#include <QCoreApplication>
#include <QDockWidget>
#include <QEvent>
#include <QLayout>
#include <QScreen>
#include <QWidget>

#include "windows/look.h"

namespace screen_fit {

namespace {

// What the window manager adds around a window, once it is shown.
QSize frameOf(const QWidget& window) {
    return window.frameGeometry().size() - window.geometry().size();
}

}  // namespace

bool fits(QWidget& window) {
    // Laid out as it now stands: a status line just shown, a panel just floated.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    if (QLayout* layout = window.layout()) {
        layout->activate();
    }
    const QScreen* on = window.screen();
    if (on == nullptr) {
        return true;
    }
    // A line just added to the status bar may not be laid out yet: its hint counts.
    const QSize outer = window.size().expandedTo(window.sizeHint()) + frameOf(window);
    const QSize room = on->availableGeometry().size();
    return outer.width() <= room.width() && outer.height() <= room.height();
}

bool roomToDock(QWidget& window, const QWidget& board, QDockWidget& panel) {
    const QScreen* on = window.screen();
    if (on == nullptr) {
        return true;
    }
    panel.ensurePolished();
    panel.widget()->ensurePolished();
    const int docked = board.width() + panel.sizeHint().width() + frameOf(window).width();
    return docked <= on->availableGeometry().width();
}

double zoomWithin(QWidget& window, double wanted, const std::function<void(double)>& apply) {
    double zoom = look::kZooms[look::zoomStep(wanted)];
    apply(zoom);
    // At the design size there is no smaller step: nothing to measure.
    while (look::zoomStep(zoom) > 0 && !fits(window)) {
        zoom = look::zoomStepped(zoom, -1);
        apply(zoom);
    }
    return zoom;
}

}  // namespace screen_fit
