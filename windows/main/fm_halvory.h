// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: the deal summary, the commentary, both sides' lists, the leader frame, the
// picture and the menus. It lays out its widgets and the windows beside it; each handler
// forwards to the battle session, which holds the battle, its log and its record.
#pragma once

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QRadioButton>
#include <functional>
#include <memory>

#include "battle/session.h"
#include "runtime/qt_controls.h"
#include "windows/casualties/fm_casualty.h"
#include "windows/main/battle_log_tab.h"

class Background;
class BattleLogTab;
class HelpWindow;
class OddsTab;
class PictureBox;
class SidePanel;

class fmHalvory : public QMainWindow {
    Q_OBJECT
  public:
    // `end` ends the program: by default it leaves the event loop at once.
    fmHalvory(runtime::Prompts& prompts, runtime::RandomSource& random,
              std::function<void()> end = {}, QWidget* parent = nullptr);
    ~fmHalvory() override;

    battle::Battle& engine() { return session_.engine(); }
    fmCasualty& casualtyWindow() { return casualtyWindow_.get(); }
    HelpWindow* helpWindow() const;
    SidePanel* sidePanel() const { return panel_; }
    BattleLogTab* logTab() const { return logTab_; }
    OddsTab* oddsTab() const { return oddsTab_; }
    // What the attacker knows of the battle now, for the odds.
    battle::Situation situation() const { return session_.situation(); }
    const battle::BattleLog& logBook() const { return session_.log(); }

    // The event handlers.
    void Form_Load() { session_.load(); }
    void Form_MouseUp(Qt::MouseButton button);
    void picHead_Click() { Draw(); }
    void menDraw_Click() { Draw(); }
    void menClear_Click();
    void menDef_Click();
    void menHide_Click();
    void menHelp_Click();
    void menLog_Click();
    void menOdds_Click();
    void menEnd_Click();
    void cmbAttacker_Click();

  protected:
    void showEvent(QShowEvent* event) override;
    // The Help and Battle Log windows belong to this one and close with it; the casualties window
    // stays open.
    void closeEvent(QCloseEvent* event) override;
    // A turn of the mouse wheel or a key on the closed attacker's list would play a card by
    // accident.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void layOut();
    void buildMenus();
    // The side panel with both its tabs, made once.
    void ensurePanel();
    // The battle picture at the window's screen density.
    void showPicture();
    // The program ends when its last window is closed, whichever closes last: this one or the
    // casualties window.
    void endWhenNoWindowIsLeft();
    // The battle changed: an open Odds window starts on the new situation.
    void battleChanged();
    void Draw();

    runtime::Prompts& prompts_;
    std::function<void()> end_;
    bool shown_ = false;

    // The controls in their design order; the area becomes the central widget.
    Background* area_;
    QGroupBox* fraMorvane;
    QRadioButton* optMD;
    QRadioButton* optMA;
    QRadioButton* optMN;
    QComboBox* cmbDefender;
    QComboBox* cmbAttacker;
    PictureBox* picHead;
    QLabel* Label3;
    QLabel* Label2;
    QLabel* Label1;
    QLabel* lblCard;
    QLabel* lblDefenderHand;
    QLabel* lblAttackerHand;
    QLabel* lblDraw;
    QAction* menEnd = nullptr;
    QAction* menDraw = nullptr;
    QAction* menClear = nullptr;
    QAction* menDef = nullptr;
    QAction* menHide = nullptr;
    QAction* menHelp = nullptr;
    QAction* menLog = nullptr;
    QAction* menOdds = nullptr;

    // The engine's view of the controls.
    runtime::QtLabel card_;
    runtime::QtLabel draw_;
    runtime::QtLabel attackerHand_;
    runtime::QtLabel defenderHand_;
    runtime::QtList attackerList_;
    runtime::QtList defenderList_;
    runtime::QtFrame frame_;
    runtime::QtOptionButton notPlayed_;
    runtime::QtOptionButton withAttacker_;
    runtime::QtOptionButton withDefender_;

    CasualtyWindow casualtyWindow_;
    battle::Session session_;
    BattleLogModel* logModel_;
    QPointer<HelpWindow> help_;
    // The side panel and its two tabs, made at the first use of either.
    SidePanel* panel_ = nullptr;
    BattleLogTab* logTab_ = nullptr;
    OddsTab* oddsTab_ = nullptr;
};
