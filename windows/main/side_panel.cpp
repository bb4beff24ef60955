// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/main/side_panel.h"

#include <QMainWindow>
#include <QTabBar>
#include <QTabWidget>

#include "battle/evening.h"
#include "windows/main/battle_log_tab.h"
#include "windows/main/evening_tab.h"
#include "windows/main/odds_tab.h"
#include "windows/main/plan_tab.h"
#include "windows/main/review_tab.h"
#include "windows/main/screen_fit.h"
#include "windows/placement.h"

SidePanel::SidePanel(QMainWindow* window, const battle::BattleLog& log, BattleLogModel& model,
                     battle::EveningTally& evening)
    : QDockWidget(QStringLiteral("Odds, Battle Log, Review, Plan and Evening"), window),
      window_(window),
      tabs_(new QTabWidget(this)),
      odds_(new OddsTab(this)),
      log_(new BattleLogTab(log, model, this)),
      review_(new ReviewTab(this)),
      plan_(new PlanTab(this)),
      evening_(new EveningTab(evening, this)) {
    setObjectName(QStringLiteral("dockPanel"));
    tabs_->setObjectName(QStringLiteral("tabsPanel"));
    tabs_->setDocumentMode(true);
    // The tabs and their row are Tab stops of their own: they are named as the panel is.
    tabs_->setAccessibleName(QStringLiteral("Odds, Battle Log, Review, Plan and Evening"));
    tabs_->tabBar()->setAccessibleName(
        QStringLiteral("Odds, Battle Log, Review, Plan and Evening"));
    // On the right of the battle, or floating where the user drags it.
    setAllowedAreas(Qt::RightDockWidgetArea);
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                QDockWidget::DockWidgetFloatable);
    setWidget(tabs_);
    addTab(odds_, QStringLiteral("&Odds"));
    addTab(log_, QStringLiteral("Battle &Log"));
    addTab(review_, QStringLiteral("&Review"));
    addTab(plan_, QStringLiteral("Pla&n"));
    addTab(evening_, QStringLiteral("Evenin&g"));
    evening.onChange([this] { evening_->refresh(); });
    connect(plan_, &PlanTab::dealAsked, this, &SidePanel::dealAsked);
    // Shown by its first tab, docked or floating as the screen has room.
    hide();
    window->addDockWidget(Qt::RightDockWidgetArea, this);
}

QWidget* SidePanel::tab(Tab which) const {
    switch (which) {
        case Tab::kOdds:
            return odds_;
        case Tab::kLog:
            return log_;
        case Tab::kReview:
            return review_;
        case Tab::kPlan:
            return plan_;
        case Tab::kEvening:
            return evening_;
    }
    return odds_;
}

void SidePanel::addTab(QWidget* tab, const QString& label) {
    tabs_->addTab(tab, label);
}

void SidePanel::showTab(QWidget* tab, const QWidget& board, const std::function<bool()>& stepDown,
                        const std::function<void(const QString&)>& say) {
    const auto roomy = [this, &board] { return screen_fit::roomToDock(*window_, board, *this); };
    if (!isVisible() && !isFloating() && !roomy()) {
        bool stepped = false;
        while (!roomy() && stepDown()) {
            stepped = true;
        }
        if (roomy() && stepped) {
            say(QStringLiteral("Zoomed out, to leave the panel room."));
        } else if (!roomy()) {
            setFloating(true);
            resize(sizeHint());
            placement::placeBeside(this, window_);
            say(QStringLiteral("The panel floats: docked, it would not fit the screen."));
        }
    }
    showTab(tab);
}

void SidePanel::showTab(QWidget* tab) {
    tabs_->setCurrentWidget(tab);
    show();
    raise();
    // Asked for to be filled in: the keys go to its numbers. The other tabs leave them on the
    // battle.
    if (tab == plan_) {
        plan_->focusNumbers();
    }
}
