// SPDX-License-Identifier: GPL-3.0-or-later
// The Odds tab of the side panel: for each card the attacker may play now, its chance of
// winning the battle with the 95% interval and both sides' expected losses, computed in the
// background while the user thinks. A new situation stops the work on the old one and starts
// afresh. With the defender's hand hidden the figures follow a fixed rule for the later cards
// until the search for the best later play ends, within its budget. The work runs only while
// the tab is in view: a closed panel, another tab or a
// minimized window stops it, and it starts again when the tab is seen.
#pragma once

#include <QTimer>
#include <QWidget>
#include <memory>

#include "battle/situation.h"
#include "odds/odds_job.h"
#include "odds/reaper.h"
#include "windows/main/odds_text.h"

class QLabel;
class QProgressBar;
class QTreeView;
class OddsModel;

class OddsTab : public QWidget {
    Q_OBJECT
  public:
    explicit OddsTab(QWidget* parent = nullptr);
    ~OddsTab() override;

    // The battle changed: forget the figures of the old situation and compute the new one's
    // while the tab is in view.
    void setSituation(odds::Situation situation);
    // Whether the figures shown are final: refined as far as they go.
    bool done() const { return done_; }
    // Whether every figure shown is within one point.
    bool precise() const { return precise_ || done_; }
    // What the search for the best later play may use from the next computation on.
    void setSearchBudget(const odds::SearchBudget& budget) { budget_ = budget; }
    // Whether workers are busy for this tab.
    bool computing() const { return job_ != nullptr && !done_; }
    // Wide enough for every column at the font in use, with room for the figures to come.
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    void start();
    void poll();
    void showProgress(const odds::Progress& progress);
    // The words above the table, and their exact statement behind them as a tooltip.
    void showAssumes(odds_text::LaterCards later);
    void stop();
    // The columns' widths for the widest text each can hold, at the table's font.
    void fitColumns();

    odds::Situation situation_;
    // Ends the jobs of steps gone by, so that a step never waits for their workers; declared
    // before the job, it outlives it.
    odds::Reaper reaper_;
    std::unique_ptr<odds::OddsJob> job_;
    // The Odds' own search: where the best later play is beyond its budget, the look-ahead
    // rule's figures rather than the fixed rule's.
    odds::SearchBudget budget_ = odds::oddsSearch();
    QTimer poll_;
    bool done_ = true;
    bool precise_ = false;
    int columnsWidth_ = 0;
    QLabel* lblAssumes;
    OddsModel* model_;
    QTreeView* tblOdds;
    QProgressBar* barProgress;
    QLabel* lblStatus;
};
