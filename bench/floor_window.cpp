// SPDX-License-Identifier: GPL-3.0-or-later
// The floor for Halvory's start-up: a plain Qt Widgets program with the main window's widgets at
// the same places, with the same fonts, captions, colours, style and picture, but no engine, no
// battle and no wiring. Whatever Halvory costs beyond it is the program's own. Probed the same
// way as the real program.
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>

#include "windows/look.h"
#include "windows/startup_probe.h"

// Builds the window from the outside in, then shows it and runs the event loop until the program
// ends. A central area of fixed size holds the group box, lists, picture and labels at set
// coordinates, with no layout to arrange them. Everything made with new hangs from a parent, so
// the window deletes it, and the window itself goes before the application object because it was
// declared later.
int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // Set before any widget exists, so none is first prepared with the default style and then
    // again with this one. The application takes ownership of the style.
    QApplication::setStyle(new look::Style);
    QApplication::setWindowIcon(look::programIcon());
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Halvory"));
    auto* area = new QWidget;
    area->setFixedSize(look::twips(7290, 7485));
    look::paint(area);
    window.setCentralWidget(area);

    QMenuBar* bar = window.menuBar();
    bar->addAction(QStringLiteral("End"));
    QMenu* play = bar->addMenu(QStringLiteral("Play"));
    for (const char* item :
         {"Draw", "Clear", "View Defender", "Hide Defender", "Help", "Battle Log"}) {
        play->addAction(QString::fromLatin1(item));
    }

    // The buttons below are children of this frame, so their coordinates count from its corner,
    // not from the area's.
    auto* frame = new QGroupBox(QStringLiteral("Morvane"), area);
    look::place(frame, 4800, 5400, 2415, 1935);
    frame->setFont(look::layoutDefault());
    const struct {
        const char* caption;
        int top, width;
    } options[] = {
        {"With defender", 1320, 1695}, {"With attacker", 840, 1575}, {"Not played", 360, 1215}};
    for (const auto& o : options) {
        auto* option = new QRadioButton(QString::fromLatin1(o.caption), frame);
        look::place(option, 240, o.top, o.width, 375);
        option->setFont(look::timesNewRoman(9.75));
        look::paintIndicator(option);
        // The top doubles as the key for the default: only "Not played", at 360, matches. If that
        // row moves, this number must move too, or no button starts checked. Sharing a parent
        // makes the buttons exclusive.
        option->setChecked(o.top == 360);
    }
    // The lists stand under the labels with the same left edge: 3000 for "Defender", 240 for
    // "Attacker". Both stay empty.
    for (int left : {3000, 240}) {
        auto* list = new QComboBox(area);
        look::place(list, left, 3600, 1815, 405);
        list->setFont(look::timesNewRoman(12));
        look::paintAsDesktop(list);
    }
    auto* picture = new QLabel(area);
    // The picture is requested for the screen's pixel ratio. Its position is converted by px,
    // while 296 by 213 is given directly in Qt's own units.
    picture->setPixmap(look::battlePicture(window.devicePixelRatioF()));
    picture->setGeometry(look::px(360), look::px(4080), 296, 213);

    const struct {
        const char* caption;
        int left, top, width, height;
        QFont font;
        Qt::Alignment align;
        bool shown;
    } labels[] = {
        {"Commentary", 120, 120, 4095, 615, look::timesNewRoman(20.25, true), Qt::AlignHCenter,
         true},
        {"Defender", 3000, 3120, 1575, 495, look::arial(15.75), Qt::AlignHCenter, true},
        {"Attacker", 240, 3120, 1575, 495, look::arial(15.75), Qt::AlignHCenter, true},
        {"", 240, 1920, 3615, 975, look::timesNewRoman(12), Qt::AlignLeft, true},
        {"", 5400, 0, 1575, 5295, look::layoutDefault(), Qt::AlignLeft, false},
        {"", 5160, 0, 1695, 5055, look::layoutDefault(), Qt::AlignLeft, false},
        {"Click on the Picture to draw the Attacker's Hand", 240, 960, 4575, 855,
         look::timesNewRoman(12), Qt::AlignLeft, true},
    };
    for (const auto& l : labels) {
        auto* label = new QLabel(QString::fromLatin1(l.caption), area);
        look::place(label, l.left, l.top, l.width, l.height);
        label->setFont(l.font);
        look::asCaption(label, l.align);
        // The two tall labels are hidden explicitly, so showing the window leaves them hidden;
        // they are still created, placed and given fonts like the others.
        label->setVisible(l.shown);
    }
    // Holds the window at the size its menu bar and fixed area ask for, so the user can't resize
    // it.
    window.layout()->setSizeConstraint(QLayout::SetFixedSize);

    // Attached before show(), so that the probe is in place when the window first appears.
    StartupProbe::watch(window);
    window.show();
    return QApplication::exec();
}
