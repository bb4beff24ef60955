// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's menu bar: End, the Play menu and the View menu, each item with its mnemonic
// and its shortcut, wired to the window's handlers.
#pragma once

#include <QAction>
#include <QMenu>

class fmHalvory;

struct MainMenus {
    // Builds the menus on `window`'s menu bar.
    explicit MainMenus(fmHalvory& window);

    QAction* menEnd = nullptr;
    QAction* menDraw = nullptr;
    QAction* menClear = nullptr;
    QAction* menDef = nullptr;
    QAction* menHide = nullptr;
    QAction* menSave = nullptr;
    QAction* menSaveAs = nullptr;
    QAction* menOpen = nullptr;
    QMenu* menRecent = nullptr;
    QAction* menReview = nullptr;
    QAction* menPlayOn = nullptr;
    QAction* menUndo = nullptr;
    QAction* menHelp = nullptr;
    QAction* menLog = nullptr;
    QAction* menOdds = nullptr;
    QAction* menPlan = nullptr;
    QAction* menEvening = nullptr;
    QAction* menZoomIn = nullptr;
    QAction* menZoomOut = nullptr;
    QAction* menActualSize = nullptr;
};
