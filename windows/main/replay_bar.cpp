// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/main/replay_bar.h"

#include <QAction>
#include <QLabel>
#include <QStyle>
#include <QToolButton>

ReplayBar::ReplayBar(QWidget* parent) : QToolBar(QStringLiteral("Replay"), parent) {
    setObjectName(QStringLiteral("barReplay"));
    setMovable(false);
    setFloatable(false);
    // The desktop's media pictures beside the words, on buttons that look like buttons.
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    const struct {
        QAction*& action;
        const char* caption;
        const char* name;
        Qt::Key key;
        QStyle::StandardPixmap picture;
        void (ReplayBar::*asked)();
    } buttons[] = {
        {cmdFirst, "&First", "cmdFirst", Qt::Key_Home, QStyle::SP_MediaSkipBackward,
         &ReplayBar::first},
        {cmdBack, "&Back", "cmdBack", Qt::Key_Left, QStyle::SP_MediaSeekBackward, &ReplayBar::back},
        {cmdForward, "For&ward", "cmdForward", Qt::Key_Right, QStyle::SP_MediaSeekForward,
         &ReplayBar::forward},
        {cmdLast, "&Last", "cmdLast", Qt::Key_End, QStyle::SP_MediaSkipForward, &ReplayBar::last},
    };
    for (const auto& button : buttons) {
        button.action =
            addAction(style()->standardIcon(button.picture), QString::fromLatin1(button.caption));
        button.action->setObjectName(QString::fromLatin1(button.name));
        button.action->setShortcut(QKeySequence(button.key));
        // A step that shows the Casualties window may leave it holding the keyboard: the replay's
        // keys go on working from there.
        button.action->setShortcutContext(Qt::ApplicationShortcut);
        connect(button.action, &QAction::triggered, this, button.asked);
    }
    lblStep = new QLabel(this);
    lblStep->setObjectName(QStringLiteral("lblStep"));
    lblStep->setContentsMargins(8, 0, 8, 0);
    // As wide as the longest words a step has, whatever the step shown: the window keeps its
    // width from step to step.
    lblStep->setMinimumWidth(lblStep->fontMetrics().horizontalAdvance(QStringLiteral(
                                 "Step 99 of 99: round 99, the attacker plays Frontal Assault")) +
                             16);
    addWidget(lblStep);
    cmdPlayOn = addAction(style()->standardIcon(QStyle::SP_MediaPlay),
                          QStringLiteral("Play &on from here"));
    cmdPlayOn->setObjectName(QStringLiteral("cmdPlayOn"));
    cmdPlayOn->setToolTip(QStringLiteral("Play on from here (Ctrl+Return)"));
    connect(cmdPlayOn, &QAction::triggered, this, &ReplayBar::playOn);
    // Every button in the Tab order, and the step's words tied to them for a screen reader.
    for (QAction* action : {cmdFirst, cmdBack, cmdForward, cmdLast, cmdPlayOn}) {
        if (auto* button = qobject_cast<QToolButton*>(widgetForAction(action))) {
            button->setFocusPolicy(Qt::TabFocus);
            button->setAutoRaise(false);
        }
    }
    lblStep->setBuddy(widgetForAction(cmdForward));
    hide();
}

void ReplayBar::showStep(bool replaying, std::size_t step, std::size_t steps,
                         const QString& words) {
    setVisible(replaying);
    cmdFirst->setEnabled(replaying && step > 0);
    cmdBack->setEnabled(replaying && step > 0);
    cmdForward->setEnabled(replaying && step + 1 < steps);
    cmdLast->setEnabled(replaying && step + 1 < steps);
    cmdPlayOn->setEnabled(replaying);
    const QString said =
        replaying ? QStringLiteral("Step %1 of %2: %3").arg(step + 1).arg(steps).arg(words)
                  : QString();
    if (said != lblStep->text()) {
        lblStep->setText(said);
        // A screen reader hears where the replay went.
        lblStep->setAccessibleName(said);
    }
}
