// SPDX-License-Identifier: GPL-3.0-or-later
// The Odds window: for each card the attacker may play now, its chance of winning the battle
// with the 95% interval and both sides' expected losses, computed in the background while the
// user thinks. A new situation stops the work on the old one and starts afresh; closing the
// window stops it.
#pragma once

#include <QDialog>
#include <QTimer>
#include <memory>

#include "battle/situation.h"
#include "odds/odds_job.h"

class QLabel;
class QTableWidget;
class QProgressBar;

class OddsWindow : public QDialog {
    Q_OBJECT
  public:
    explicit OddsWindow(QWidget* parent = nullptr);
    ~OddsWindow() override;

    // The battle changed: forget the figures of the old situation and compute the new one's.
    void setSituation(odds::Situation situation);
    // Whether the figures shown are final.
    bool done() const { return done_; }
    // Whether workers are busy for this window.
    bool computing() const { return job_ != nullptr && !done_; }

  protected:
    void hideEvent(QHideEvent* event) override;

  private:
    void poll();
    void Show(const odds::Progress& progress);
    void stop();
    void fitColumns();

    odds::Situation situation_;
    std::unique_ptr<odds::OddsJob> job_;
    QTimer poll_;
    bool done_ = true;
    QLabel* lblAssumes;
    QTableWidget* tblOdds;
    QProgressBar* barProgress;
    QLabel* lblStatus;
};
