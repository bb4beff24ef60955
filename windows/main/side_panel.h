// SPDX-License-Identifier: GPL-3.0-or-later
// The side panel of the main window: the Odds, the Battle Log and the Review, what the player
// watches while playing, and the Plan and the Evening, what the player asks before a battle and
// over the evening, as five tabs of one panel docked on the window's right. No window
// manager or Wayland compositor can then put them over the battle; the user may still float the
// panel and dock it again. Where docked it would run the window off its screen, the board's zoom
// steps down to leave it room, else it floats beside.
#pragma once

#include <QDockWidget>
#include <functional>

#include "battle/battle_log.h"
#include "odds/plan.h"

namespace battle {
class EveningTally;
}
class BattleLogModel;
class EveningTab;
class PlanTab;
class BattleLogTab;
class OddsTab;
class QMainWindow;
class QTabWidget;
class ReviewTab;

class SidePanel : public QDockWidget {
    Q_OBJECT
  public:
    // Docked on `window`'s right, hidden until a tab is first shown; the Battle Log tab shows
    // `log` through `model`.
    SidePanel(QMainWindow* window, const battle::BattleLog& log, BattleLogModel& model,
              battle::EveningTally& evening);

    enum class Tab { kOdds, kLog, kReview, kPlan, kEvening };
    QWidget* tab(Tab which) const;
    OddsTab* odds() const { return odds_; }
    BattleLogTab* log() const { return log_; }
    ReviewTab* review() const { return review_; }
    PlanTab* plan() const { return plan_; }
    EveningTab* evening() const { return evening_; }
    QTabWidget* tabs() const { return tabs_; }

    // Shows the panel on `tab`, docked or floating as the user left it. Shown for the first time
    // beside `board`, it docks where the window then fits its screen, after `stepDown` has
    // taken the zoom a step smaller as long as it returns true; else it floats. What was done
    // is told to `say`.
    void showTab(QWidget* tab, const QWidget& board, const std::function<bool()>& stepDown,
                 const std::function<void(const QString&)>& say);
    // Shows the panel on `tab` as it stands.
    void showTab(QWidget* tab);

  signals:
    // The Plan's Deal This Battle.
    void dealAsked(const odds::PlanQuestion& question);

  private:
    void addTab(QWidget* tab, const QString& label);

    QMainWindow* window_;
    QTabWidget* tabs_;
    OddsTab* odds_;
    BattleLogTab* log_;
    ReviewTab* review_;
    PlanTab* plan_;
    EveningTab* evening_;
};
