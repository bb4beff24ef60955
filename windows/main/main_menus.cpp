// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/main/main_menus.h"

#include <QMenu>
#include <QMenuBar>
#include <QShortcut>

#include "windows/main/battle_document.h"
#include "windows/main/fm_halvory.h"

MainMenus::MainMenus(fmHalvory& window) {
    // Every menu and item has a mnemonic; the shortcuts are the ones desktops share where the
    // program has that action, and free keys for its own.
    QMenuBar* bar = window.menuBar();
    menEnd = bar->addAction(QStringLiteral("&End"));
    menEnd->setObjectName(QStringLiteral("menEnd"));
    menEnd->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    // From the Casualties and Help windows too, as every other key of the menus.
    menEnd->setShortcutContext(Qt::ApplicationShortcut);
    QMenu* menPlay = bar->addMenu(QStringLiteral("&Play"));
    menPlay->setObjectName(QStringLiteral("menPlay"));
    struct Item {
        QAction*& action;
        const char* caption;
        const char* name;
        QList<QKeySequence> keys;
        void (fmHalvory::*handler)();
    };
    const auto add = [&window](QMenu* menu, std::initializer_list<Item> items) {
        for (const Item& item : items) {
            item.action = menu->addAction(QString::fromLatin1(item.caption));
            item.action->setObjectName(QString::fromLatin1(item.name));
            item.action->setShortcuts(item.keys);
            // From the Casualties and Help windows too: they belong to this one.
            item.action->setShortcutContext(Qt::ApplicationShortcut);
            QObject::connect(item.action, &QAction::triggered, &window, item.handler);
        }
    };
    add(menPlay,
        {
            {menDraw,
             "&Draw",
             "menDraw",
             {QKeySequence(Qt::CTRL | Qt::Key_N)},
             &fmHalvory::menDraw_Click},
            {menClear, "&Clear", "menClear", {}, &fmHalvory::menClear_Click},
            {menDef, "&View Defender", "menDef", {}, &fmHalvory::menDef_Click},
            {menHide, "&Hide Defender", "menHide", {}, &fmHalvory::menHide_Click},
            {menSave,
             "&Save Battle",
             "menSave",
             {QKeySequence(Qt::CTRL | Qt::Key_S)},
             &fmHalvory::menSave_Click},
            {menSaveAs,
             "Save Battle &As...",
             "menSaveAs",
             {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
             &fmHalvory::menSaveAs_Click},
            {menOpen,
             "O&pen Battle...",
             "menOpen",
             {QKeySequence(Qt::CTRL | Qt::Key_O)},
             &fmHalvory::menOpen_Click},
            {menReview,
             "Revie&w Battle",
             "menReview",
             {QKeySequence(Qt::CTRL | Qt::Key_R)},
             &fmHalvory::menReview_Click},
            {menPlayOn,
             "Play O&n from Here",
             "menPlayOn",
             {QKeySequence(Qt::CTRL | Qt::Key_Return)},
             &fmHalvory::cmdPlayOn_Click},
            {menUndo,
             "&Undo Play On",
             "menUndo",
             {QKeySequence(QKeySequence::Undo)},
             &fmHalvory::menUndo_Click},
            {menHelp, "H&elp", "menHelp", {QKeySequence(Qt::Key_F1)}, &fmHalvory::menHelp_Click},
            {menLog,
             "Battle &Log",
             "menLog",
             {QKeySequence(Qt::CTRL | Qt::Key_L)},
             &fmHalvory::menLog_Click},
            {menOdds,
             "&Odds",
             "menOdds",
             {QKeySequence(Qt::CTRL | Qt::Key_K)},
             &fmHalvory::menOdds_Click},
            {menPlan,
             "Plan &Battle...",
             "menPlan",
             {QKeySequence(Qt::CTRL | Qt::Key_P)},
             &fmHalvory::menPlan_Click},
            {menEvening,
             "Evenin&g",
             "menEvening",
             {QKeySequence(Qt::CTRL | Qt::Key_E)},
             &fmHalvory::menEvening_Click},
        });
    // The board's size.
    QMenu* menView = bar->addMenu(QStringLiteral("&View"));
    menView->setObjectName(QStringLiteral("menView"));
    add(menView, {
                     // Ctrl++ and, where + needs Shift, Ctrl+= as well.
                     {menZoomIn,
                      "Zoom &In",
                      "menZoomIn",
                      {QKeySequence(QKeySequence::ZoomIn), QKeySequence(Qt::CTRL | Qt::Key_Equal)},
                      &fmHalvory::menZoomIn_Click},
                     {menZoomOut,
                      "Zoom &Out",
                      "menZoomOut",
                      {QKeySequence(QKeySequence::ZoomOut)},
                      &fmHalvory::menZoomOut_Click},
                     {menActualSize,
                      "&Actual Size",
                      "menActualSize",
                      {QKeySequence(Qt::CTRL | Qt::Key_0)},
                      &fmHalvory::menActualSize_Click},
                 });
    // The battles opened or saved last, after Open Battle.
    menRecent = new QMenu(QStringLiteral("Open &Recent Battle"), menPlay);
    menRecent->setObjectName(QStringLiteral("menRecent"));
    menPlay->insertMenu(menReview, menRecent);
    // Filled as it opens: a start reads no setting.
    QObject::connect(menRecent, &QMenu::aboutToShow, &window,
                     [&window, this] { window.document().fillRecent(menRecent); });
    QObject::connect(menEnd, &QAction::triggered, &window, &fmHalvory::menEnd_Click);
    // F10 goes to the menu bar, as on other desktops: the Play menu opens, and the arrows move
    // on to End.
    auto* toMenuBar = new QShortcut(QKeySequence(Qt::Key_F10), &window);
    QObject::connect(toMenuBar, &QShortcut::activated, &window,
                     [bar, menPlay] { bar->setActiveAction(menPlay->menuAction()); });
}
