// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/main/fm_halvory.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLayout>
#include <QLocale>
#include <QTimer>

#include <QStatusBar>

#include "odds/review.h"
#include "windows/main/battle_board.h"
#include "windows/main/battle_log_tab.h"
#include "windows/main/help_window.h"
#include "windows/main/journal_keeper.h"
#include "windows/main/main_menus.h"
#include "windows/main/odds_tab.h"
#include "windows/main/recent_battles.h"
#include "windows/main/replay_bar.h"
#include "windows/main/review_tab.h"
#include "windows/main/screen_fit.h"
#include "windows/main/session_journal.h"
#include "windows/main/side_panel.h"
#include "windows/placement.h"

fmHalvory::fmHalvory(runtime::Prompts& prompts, std::unique_ptr<runtime::RandomSource> random,
                     std::function<void()> end, QWidget* parent)
    : QMainWindow(parent),
      prompts_(prompts),
      end_(end ? std::move(end) : [] { QCoreApplication::exit(0); }),
      board_(new BattleBoard),
      session_(prompts, std::move(random)),
      document_(new BattleDocument(this, session_, prompts)),
      casualtyWindow_(this, session_) {
    setObjectName(QStringLiteral("fmHalvory"));
    setWindowTitle(QStringLiteral("Halvory"));
    setWindowIcon(look::programIcon());
    setAcceptDrops(true);
    setCentralWidget(board_);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    menus_ = std::make_unique<MainMenus>(*this);
    menus_->menSave->setEnabled(false);  // until a deal
    menus_->menReview->setEnabled(false);
    menus_->menUndo->setEnabled(false);
    connect(document_, &BattleDocument::opened, this,
            [this] { board_->attackerList()->setFocus(Qt::OtherFocusReason); });

    logModel_ = new BattleLogModel(session_.log(), this);
    session_.onLogShown([this](std::size_t lines) {
        logModel_->show(lines, session_.log().count());
        const auto step = session_.stepLines().value_or(battle::Session::Lines{});
        logModel_->mark(step.first, step.end);
    });
    session_.listen(&evening_);
    session_.listen(this);

    connect(board_, &BattleBoard::mouseUp, this, &fmHalvory::Form_MouseUp);
    // Before the first card, the leader's place changes the odds.
    connect(board_, &BattleBoard::leaderChosen, this,
            [this](battle::Leader option) { session_.chooseLeader(option); });
    connect(board_, &BattleBoard::pictureClicked, this, &fmHalvory::picHead_Click);
    connect(board_, &BattleBoard::cardChosen, this, &fmHalvory::cmbAttacker_Click);
    casualtyWindow_.onUnload([this] { endWhenNoWindowIsLeft(); });
    // As the user last left it; at a first start, as large beside the desktop's text as at 9 pt.
    zoomToFit(
        recent_battles::keptZoom().value_or(look::zoomForFont(QApplication::font().pointSizeF())));

    Form_Load();
}

fmHalvory::~fmHalvory() = default;

// Null until Help is first opened, and null again if the window is ever destroyed, because help_
// is a QPointer.
HelpWindow* fmHalvory::helpWindow() const {
    return help_;
}

void fmHalvory::battleChanged() {
    menus_->menSave->setEnabled(session_.hasBattle());
    menus_->menReview->setEnabled(session_.hasBattle());
    menus_->menPlayOn->setEnabled(session_.replaying());
    menus_->menSaveAs->setEnabled(session_.hasBattle());
    menus_->menUndo->setEnabled(session_.canUndoPlayOn());
    document_->refresh();
    // The tab keeps the situation, and computes only while it is in view.
    if (panel_ != nullptr) {
        panel_->odds()->setSituation(session_.situation());
        // A review is of one battle: once another is on the board its rows lead nowhere.
        if (panel_->review()->battle() && *panel_->review()->battle() != session_.battleSerial()) {
            panel_->review()->clear();
        }
    }
}

void fmHalvory::boardChanged(const battle::State& state) {
    // The session's one change event: the board, the casualties window, the replay bar, the
    // menus, the Odds and the Review all follow it.
    showReplay();
    // Only the board and the casualties window are drawn from the state passed in; showReplay and
    // battleChanged ask session_ themselves, so the session must already be in its new state when
    // it reports the change.
    board_->draw(state);
    casualtyWindow_.draw(state, session_.replaying());
    battleChanged();
}

void fmHalvory::ensurePanel() {
    if (panel_ == nullptr) {
        panel_ = new SidePanel(this, session_.log(), *logModel_, evening_);
        connect(panel_, &SidePanel::dealAsked, this, &fmHalvory::dealPlanned);
        connect(panel_->log(), &BattleLogTab::lineClicked, this, &fmHalvory::lstLog_Click);
        connect(panel_->review(), &ReviewTab::stepChosen, this, &fmHalvory::lstReview_Click);
    }
}

void fmHalvory::setZoom(double factor) {
    const double step = look::kZooms[look::zoomStep(factor)];
    board_->setZoom(step);
    casualtyWindow_.setZoom(step);
    if (barReplay != nullptr) {
        barReplay->fitTo(board_->width());
    }
    menus_->menZoomIn->setEnabled(look::zoomStep(step) + 1 < std::size(look::kZooms));
    menus_->menZoomOut->setEnabled(look::zoomStep(step) > 0);
    menus_->menActualSize->setEnabled(look::zoomStep(step) > 0);
}

bool fmHalvory::zoomedOut() {
    const double before = zoom();
    setZoom(look::zoomStepped(before, -1));
    return zoom() < before;
}

void fmHalvory::say(const QString& message) {
    // Its line, made at the first message, takes room of its own.
    statusBar()->show();
    statusBar()->showMessage(message);
    screen_fit::zoomWithin(*this, zoom(), [this](double step) { setZoom(step); });
}

void fmHalvory::zoomToFit(double factor) {
    const double wanted = look::kZooms[look::zoomStep(factor)];
    if (screen_fit::zoomWithin(*this, wanted, [this](double step) { setZoom(step); }) < wanted) {
        say(QStringLiteral("Zoomed to %1\u00d7, all the screen has room for.")
                .arg(QLocale().toString(zoom(), 'g', 3)));
    }
}

void fmHalvory::zoomAsAsked(double factor) {
    zoomToFit(factor);
    recent_battles::keepZoom(zoom());
}

void fmHalvory::showPanel(SidePanel::Tab tab) {
    ensurePanel();
    panel_->showTab(
        panel_->tab(tab), *board_, [this] { return zoomedOut(); },
        [this](const QString& message) { say(message); });
}

double fmHalvory::zoom() const {
    return board_->zoom();
}

void fmHalvory::menOdds_Click() {
    ensurePanel();
    panel_->odds()->setSituation(session_.situation());
    showPanel(SidePanel::Tab::kOdds);
}

void fmHalvory::closeEvent(QCloseEvent* event) {
    // A changed battle with a file: saved, let go or kept on the board, as the user says.
    if (!quitting_ && !document_->maybeSave()) {
        event->ignore();
        return;
    }
    // Closed by the title bar, not by End: a battle in progress waits in the journal.
    keepSession_ = !quitting_ && session_.inProgress();
    for (QWidget* own : {static_cast<QWidget*>(help_), static_cast<QWidget*>(panel_)}) {
        if (own != nullptr) {
            own->close();
        }
    }
    QMainWindow::closeEvent(event);
    if (event->isAccepted()) {
        endWhenNoWindowIsLeft();
    }
}

void fmHalvory::endWhenNoWindowIsLeft() {
    // Asked once the closing is done, so that a window still on its way out does not count.
    QTimer::singleShot(0, this, [this] {
        // Closing this window while the casualties window is open ends nothing; that window's own
        // closing asks again and then finds both gone. The timer is bound to this object, so it
        // does not fire after the window is destroyed.
        if (isHidden() && !casualtyWindow_.isOpen()) {
            end_();
        }
    });
}

void fmHalvory::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Qt sends a show event each time a hidden window comes back, but the picture and the first
    // focus are set up once.
    if (!shown_) {
        shown_ = true;
        board_->showPicture(devicePixelRatioF());  // now on its screen, at its density
        board_->attackerList()->setFocus(Qt::OtherFocusReason);
    }
}

void fmHalvory::Form_MouseUp(Qt::MouseButton button) {
    if (button == Qt::RightButton) {
        Draw();
    }
}

bool fmHalvory::Draw(const std::vector<std::string>& answers) {
    // A deal puts the keys on the attacker's list, whichever window it was made from, wherever a
    // lost battle had moved them.
    if (!session_.Draw(answers)) {
        return false;
    }
    board_->attackerList()->setFocus(Qt::OtherFocusReason);
    activateWindow();
    if (casualtyWindow_.isOpen()) {
        casualtyWindow_.get().yieldKeysTo(board_->attackerList());
    }
    return true;
}

void fmHalvory::dealPlanned(const odds::PlanQuestion& q) {
    if (Draw({std::to_string(q.attackerCount), std::to_string(q.attackerTactical),
              std::to_string(q.defenderCount), std::to_string(q.defenderTactical)})) {
        session_.chooseLeader(q.leader);
    }
}

void fmHalvory::menHelp_Click() {
    if (!help_) {
        help_ = new HelpWindow(this);
        placement::placeBeside(help_, this);
    }
    // In front and active: it belongs to this window.
    help_->show();
    help_->raise();
    help_->activateWindow();
}

void fmHalvory::showReplay() {
    const bool replaying = session_.replaying();
    // Made the first time a battle is replayed: a start pays nothing for it.
    if (barReplay == nullptr) {
        if (!replaying) {
            return;
        }
        barReplay = ReplayBar::attachTo(*this, board_->width());
    }
    const bool shown = barReplay->isVisible();
    barReplay->showStep(replaying, session_.replayStep(), session_.replaySteps(),
                        QString::fromStdString(session_.stepWords(session_.replayStep())));
    // The bar takes room of its own.
    if (replaying && !shown && !screen_fit::fits(*this)) {
        zoomToFit(zoom());
    }
}

void fmHalvory::cmdPlayOn_Click() {
    session_.playOn();
    // Play is live again, so the keyboard goes back to the list the next card is chosen from.
    board_->attackerList()->setFocus(Qt::OtherFocusReason);
}

void fmHalvory::menReview_Click() {
    if (!session_.hasBattle()) {
        return;
    }
    ensurePanel();
    panel_->review()->review(odds::reviewPoints(session_), session_.battleSerial());
    showPanel(SidePanel::Tab::kReview);
}

void fmHalvory::lstReview_Click(std::size_t step) {
    // Only a row of the battle on the board leads to one of its steps.
    if (panel_ == nullptr || panel_->review()->battle() != session_.battleSerial()) {
        return;
    }
    session_.replayTo(step);
}

void fmHalvory::lstLog_Click(std::size_t line) {
    if (const auto step = session_.stepOfLine(line)) {
        session_.replayTo(*step);
    }
}

void fmHalvory::startJournal(SessionJournal& journal) {
    journal_keeper::keep(this, session_, journal, [this](const QString& failure) { say(failure); });
}

void fmHalvory::menEnd_Click() {
    if (prompts_.MsgBox("Quit Halvory?", runtime::vbYesNo + runtime::vbQuestion, "Halvory") ==
            runtime::vbYes &&
        document_->maybeSave()) {
        quitting_ = true;
        keepSession_ = false;
        end_();
    }
}
