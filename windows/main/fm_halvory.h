// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: the battle board, the menus, the side panel and the closing. Each handler
// forwards to the battle session, which holds the battle, its log and its record; after each
// step the window draws the state the session tells it of.
#pragma once

#include <QDropEvent>
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>

#include "battle/evening.h"
#include "battle/session.h"
#include "odds/plan.h"
#include "windows/casualties/fm_casualty.h"
#include "windows/look.h"
#include "windows/main/battle_document.h"
#include "windows/main/battle_log_tab.h"
#include "windows/main/side_panel.h"

class BattleBoard;
class HelpWindow;
class ReplayBar;
class SessionJournal;
struct MainMenus;

class fmHalvory : public QMainWindow, private battle::BattleObserver {
    Q_OBJECT
  public:
    // `end` ends the program: by default it leaves the event loop at once.
    fmHalvory(runtime::Prompts& prompts, std::unique_ptr<runtime::RandomSource> random,
              std::function<void()> end = {}, QWidget* parent = nullptr);
    ~fmHalvory() override;

    battle::Session& session() { return session_; }
    const battle::State& state() const { return session_.state(); }
    fmCasualty& casualtyWindow() { return casualtyWindow_.get(); }
    HelpWindow* helpWindow() const;
    SidePanel* sidePanel() const { return panel_; }
    BattleLogTab* logTab() const { return panel_ != nullptr ? panel_->log() : nullptr; }
    OddsTab* oddsTab() const { return panel_ != nullptr ? panel_->odds() : nullptr; }

    // The event handlers.
    void Form_Load() { session_.load(); }
    void Form_MouseUp(Qt::MouseButton button);
    void picHead_Click() { Draw(); }
    void menDraw_Click() { Draw(); }
    void menClear_Click() { session_.Clear(); }
    void menDef_Click() { session_.viewDefender(); }
    void menHide_Click() { session_.hideDefender(); }
    void menHelp_Click();
    void menLog_Click() { showPanel(SidePanel::Tab::kLog); }
    void menOdds_Click();
    void menPlan_Click() { showPanel(SidePanel::Tab::kPlan); }
    void menEvening_Click() { showPanel(SidePanel::Tab::kEvening); }
    // Deal This Battle: Draw, its four questions answered with the plan's numbers, then
    // Morvane placed as the plan has it.
    void dealPlanned(const odds::PlanQuestion& question);
    // View's Zoom In, Zoom Out and Actual Size: the board and the Casualties window a step
    // larger or smaller, or at their design size; the zoom is kept for the next start.
    void menZoomIn_Click() { zoomAsAsked(look::zoomStepped(zoom(), +1)); }
    void menZoomOut_Click() { zoomAsAsked(look::zoomStepped(zoom(), -1)); }
    void menActualSize_Click() { zoomAsAsked(1.0); }
    // The zoom at `factor`, whatever the screen.
    void setZoom(double factor);
    // The zoom at `factor`, or the largest step below it at which the window still fits its
    // screen, saying so.
    void zoomToFit(double factor);
    double zoom() const;
    void menEnd_Click();
    void menSave_Click() { document_->save(); }
    void menSaveAs_Click() { document_->saveAs(); }
    void menOpen_Click() { document_->openWithDialog(); }
    void menReview_Click();
    // Play > Undo Play On: what the last play on dropped comes back.
    void menUndo_Click() { document_->undoPlayOn(); }
    // Keeps the session in `journal` from now on. A journal a program left that ended without
    // closing is offered back first, in a question owned by this window: resumed, saved as a
    // file, or discarded; never taken silently.
    void startJournal(SessionJournal& journal);
    // The replay bar's buttons: the first step, one back, one on, the last; then the battle
    // goes on live from the step shown.
    void cmdFirst_Click() { session_.replayTo(0); }
    void cmdBack_Click() {
        session_.replayTo(session_.replayStep() - (session_.replayStep() > 0 ? 1 : 0));
    }
    void cmdForward_Click() { session_.replayTo(session_.replayStep() + 1); }
    void cmdLast_Click() { session_.replayTo(session_.replaySteps()); }
    void cmdPlayOn_Click();
    // A click on a line of the Battle Log: in a replay, the step that wrote it.
    void lstLog_Click(std::size_t line);
    // A click on a choice of the Review: its step, in a replay of the battle.
    void lstReview_Click(std::size_t step);
    ReviewTab* reviewTab() const { return panel_ != nullptr ? panel_->review() : nullptr; }
    void cmbAttacker_Click(int index) { session_.choose(index); }

  protected:
    void showEvent(QShowEvent* event) override;
    // The Help and Battle Log windows belong to this one and close with it; the casualties window
    // stays open.
    void closeEvent(QCloseEvent* event) override;
    // A battle file dropped on the window opens as Open Battle opens it.
    void dragEnterEvent(QDragEnterEvent* event) override { document_->offered(*event); }
    void dropEvent(QDropEvent* event) override { document_->dropped(*event); }

  public:
    // The window was closed by its title bar with a battle in progress: the session stays in its
    // journal, and the next start offers it, as after an unclean end. End with Yes is the user's
    // own quit.
    bool keepsSessionForRestart() const { return keepSession_; }
    // The battle's file: Save, Open, the title and the question before a change is lost.
    BattleDocument& document() { return *document_; }

  private:
    void boardChanged(const battle::State& state) override;
    // The bar shown or hidden, its buttons and its step as the session's replay stands.
    void showReplay();
    // The side panel with its tabs, made once.
    void ensurePanel();
    // The panel at `tab`: docked where the window then fits its screen, else floating beside.
    void showPanel(SidePanel::Tab tab);
    // The zoom the user chose, kept for the next start.
    void zoomAsAsked(double factor);
    // The zoom a step smaller; false at the design size.
    bool zoomedOut();
    // A sentence in the status line, the window kept on its screen.
    void say(const QString& message);
    // The program ends when its last window is closed, whichever closes last: this one or the
    // casualties window.
    void endWhenNoWindowIsLeft();
    // The battle changed: the menus follow, the Odds start on the new situation, and a review
    // of another battle is emptied.
    void battleChanged();
    // With the first questions answered by `answers`, as Deal This Battle has them.
    bool Draw(const std::vector<std::string>& answers = {});

    runtime::Prompts& prompts_;
    std::function<void()> end_;
    bool shown_ = false;

    BattleBoard* board_;
    std::unique_ptr<MainMenus> menus_;
    bool keepSession_ = false;
    bool quitting_ = false;
    // Shown while a battle is replayed; made when one first is.
    ReplayBar* barReplay = nullptr;

    battle::Session session_;
    battle::EveningTally evening_;
    BattleDocument* document_;
    CasualtyWindow casualtyWindow_;
    BattleLogModel* logModel_;
    QPointer<HelpWindow> help_;
    // The side panel and its three tabs, made at the first use of any.
    SidePanel* panel_ = nullptr;
};
