// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/main/side_panel.h"

#include <QTabBar>
#include <QTabWidget>

SidePanel::SidePanel(QWidget* parent)
    : QDockWidget(QStringLiteral("Odds, Battle Log and Review"), parent),
      tabs_(new QTabWidget(this)) {
    setObjectName(QStringLiteral("dockPanel"));
    tabs_->setObjectName(QStringLiteral("tabsPanel"));
    tabs_->setDocumentMode(true);
    // The tabs and their row are Tab stops of their own: they are named as the panel is.
    tabs_->setAccessibleName(QStringLiteral("Odds, Battle Log and Review"));
    tabs_->tabBar()->setAccessibleName(QStringLiteral("Odds, Battle Log and Review"));
    // On the right of the battle, or floating where the user drags it.
    setAllowedAreas(Qt::RightDockWidgetArea);
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                QDockWidget::DockWidgetFloatable);
    setWidget(tabs_);
}

void SidePanel::addTab(QWidget* tab, const QString& label) {
    tabs_->addTab(tab, label);
}

void SidePanel::showTab(QWidget* tab) {
    tabs_->setCurrentWidget(tab);
    show();
    raise();
}
