// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/main/fm_halvory.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QShortcut>
#include <QTimer>
#include <QToolBar>
#include <cmath>
#include <iterator>

#include <QPushButton>
#include <QStatusBar>
#include "odds/review.h"
#include "runtime/text_file.h"
#include "windows/look.h"
#include "windows/main/battle_board.h"
#include "windows/main/battle_document.h"
#include "windows/main/battle_files.h"
#include "windows/main/battle_log_tab.h"
#include "windows/main/file_dialogs.h"
#include "windows/main/help_window.h"
#include "windows/main/journal_keeper.h"
#include "windows/main/odds_tab.h"
#include "windows/main/recent_battles.h"
#include "windows/main/replay_bar.h"
#include "windows/main/review_tab.h"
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
      document_(new BattleDocument(this, session_)),
      casualtyWindow_(this, session_) {
    setObjectName(QStringLiteral("fmHalvory"));
    setWindowTitle(QStringLiteral("Halvory"));
    setWindowIcon(look::programIcon());
    setAcceptDrops(true);
    setCentralWidget(board_);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    buildMenus();
    menSave->setEnabled(false);  // until a deal
    menReview->setEnabled(false);
    menUndo->setEnabled(false);
    connect(document_, &BattleDocument::opened, this,
            [this] { board_->attackerList()->setFocus(Qt::OtherFocusReason); });

    logModel_ = new BattleLogModel(session_.log(), this);
    session_.onLogShown([this](std::size_t lines) {
        logModel_->show(lines, session_.log().count());
        const auto step = session_.stepLines().value_or(battle::Session::Lines{});
        logModel_->mark(step.first, step.end);
    });
    session_.listen(this);

    connect(board_, &BattleBoard::mouseUp, this, &fmHalvory::Form_MouseUp);
    // Before the first card, the leader's place changes the odds.
    connect(board_, &BattleBoard::leaderChosen, this,
            [this](battle::Leader option) { session_.chooseLeader(option); });
    connect(board_, &BattleBoard::pictureClicked, this, &fmHalvory::picHead_Click);
    connect(board_, &BattleBoard::cardChosen, this, &fmHalvory::cmbAttacker_Click);
    casualtyWindow_.onUnload([this] { endWhenNoWindowIsLeft(); });
    // At the size the user last left the board at.
    setZoom(recent_battles::zoom());

    Form_Load();
}

fmHalvory::~fmHalvory() = default;

HelpWindow* fmHalvory::helpWindow() const {
    return help_;
}

namespace {

// Shows a window that belongs to this one, in front and active.
void bringForward(QWidget* window) {
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace

void fmHalvory::battleChanged() {
    menSave->setEnabled(session_.hasBattle());
    menReview->setEnabled(session_.hasBattle());
    menPlayOn->setEnabled(session_.replaying());
    menSaveAs->setEnabled(session_.hasBattle());
    menUndo->setEnabled(session_.canUndoPlayOn());
    document_->refresh();
    // The tab keeps the situation, and computes only while it is in view.
    if (oddsTab_ != nullptr) {
        oddsTab_->setSituation(situation());
    }
    // A review is of one battle: once another is on the board its rows lead nowhere.
    if (reviewTab_ != nullptr && reviewTab_->battle() &&
        *reviewTab_->battle() != session_.battleSerial()) {
        reviewTab_->clear();
    }
}

void fmHalvory::boardChanged(const battle::State& state) {
    // The session's one change event: the board, the casualties window, the replay bar, the
    // menus, the Odds and the Review all follow it.
    showReplay();
    board_->draw(state);
    casualtyWindow_.draw(state, session_.replaying());
    battleChanged();
}

void fmHalvory::cmbAttacker_Click(int index) {
    session_.choose(index);
}

void fmHalvory::menDef_Click() {
    session_.viewDefender();
}

void fmHalvory::menHide_Click() {
    session_.hideDefender();
}

void fmHalvory::ensurePanel() {
    if (panel_ != nullptr) {
        return;
    }
    panel_ = new SidePanel(this);
    oddsTab_ = new OddsTab(panel_);
    logTab_ = new BattleLogTab(session_.log(), *logModel_, panel_);
    connect(logTab_, &BattleLogTab::lineClicked, this, &fmHalvory::lstLog_Click);
    panel_->addTab(oddsTab_, QStringLiteral("&Odds"));
    panel_->addTab(logTab_, QStringLiteral("Battle &Log"));
    reviewTab_ = new ReviewTab(panel_);
    panel_->addTab(reviewTab_, QStringLiteral("&Review"));
    connect(reviewTab_, &ReviewTab::stepChosen, this, &fmHalvory::lstReview_Click);
    addDockWidget(Qt::RightDockWidgetArea, panel_);
}

namespace {

// The zoom step nearest `factor`.
std::size_t zoomStep(double factor) {
    std::size_t nearest = 0;
    for (std::size_t i = 0; i < std::size(look::kZooms); ++i) {
        if (std::abs(look::kZooms[i] - factor) < std::abs(look::kZooms[nearest] - factor)) {
            nearest = i;
        }
    }
    return nearest;
}

}  // namespace

void fmHalvory::setZoom(double factor) {
    const double step = look::kZooms[zoomStep(factor)];
    board_->setZoom(step);
    casualtyWindow_.setZoom(step);
    if (barReplay != nullptr) {
        barReplay->fitTo(board_->width());
    }
    menZoomIn->setEnabled(zoomStep(step) + 1 < std::size(look::kZooms));
    menZoomOut->setEnabled(zoomStep(step) > 0);
    menActualSize->setEnabled(zoomStep(step) > 0);
    if (step != recent_battles::zoom()) {
        recent_battles::keepZoom(step);
    }
}

double fmHalvory::zoom() const {
    return board_->zoom();
}

void fmHalvory::menZoomIn_Click() {
    const std::size_t step = zoomStep(zoom());
    if (step + 1 < std::size(look::kZooms)) {
        setZoom(look::kZooms[step + 1]);
    }
}

void fmHalvory::menZoomOut_Click() {
    const std::size_t step = zoomStep(zoom());
    if (step > 0) {
        setZoom(look::kZooms[step - 1]);
    }
}

void fmHalvory::menActualSize_Click() {
    setZoom(1.0);
}

void fmHalvory::menOdds_Click() {
    ensurePanel();
    oddsTab_->setSituation(situation());
    panel_->showTab(oddsTab_);
}

void fmHalvory::buildMenus() {
    // Every menu and item has a mnemonic; the shortcuts are the ones desktops share where the
    // program has that action, and free keys for its own.
    QMenuBar* bar = menuBar();
    menEnd = bar->addAction(QStringLiteral("&End"));
    menEnd->setObjectName(QStringLiteral("menEnd"));
    menEnd->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    QMenu* menPlay = bar->addMenu(QStringLiteral("&Play"));
    menPlay->setObjectName(QStringLiteral("menPlay"));
    struct Item {
        QAction*& action;
        const char* caption;
        const char* name;
        QList<QKeySequence> keys;
        void (fmHalvory::*handler)();
    };
    const auto add = [this](QMenu* menu, std::initializer_list<Item> items) {
        for (const Item& item : items) {
            item.action = menu->addAction(QString::fromLatin1(item.caption));
            item.action->setObjectName(QString::fromLatin1(item.name));
            item.action->setShortcuts(item.keys);
            // From the Casualties and Help windows too: they belong to this one.
            item.action->setShortcutContext(Qt::ApplicationShortcut);
            connect(item.action, &QAction::triggered, this, item.handler);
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
    connect(menRecent, &QMenu::aboutToShow, this, [this] { document_->fillRecent(menRecent); });
    connect(menEnd, &QAction::triggered, this, &fmHalvory::menEnd_Click);
    // F10 goes to the menu bar, as on other desktops: the Play menu opens, and the arrows move
    // on to End.
    auto* toMenuBar = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(toMenuBar, &QShortcut::activated, this,
            [bar, menPlay] { bar->setActiveAction(menPlay->menuAction()); });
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
        if (isHidden() && !casualtyWindow_.isOpen()) {
            end_();
        }
    });
}

void fmHalvory::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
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

void fmHalvory::Draw() {
    // A deal puts the focus on the attacker's list, wherever a lost battle had moved it.
    if (session_.Draw()) {
        board_->attackerList()->setFocus(Qt::OtherFocusReason);
    }
}

void fmHalvory::menClear_Click() {
    session_.Clear();
}

void fmHalvory::menHelp_Click() {
    if (!help_) {
        help_ = new HelpWindow(this);
        placement::placeBeside(help_, this);
    }
    bringForward(help_);
}

void fmHalvory::menLog_Click() {
    ensurePanel();
    panel_->showTab(logTab_);
}

void fmHalvory::menSave_Click() {
    document_->save();
}

void fmHalvory::menSaveAs_Click() {
    document_->saveAs();
}

void fmHalvory::menOpen_Click() {
    document_->openWithDialog();
}

std::optional<QString> fmHalvory::saveBattle(const QString& path) {
    return document_->saveTo(path);
}

std::optional<QString> fmHalvory::openBattle(const QString& path) {
    return document_->open(path);
}

void fmHalvory::openBattleOrSay(const QString& path) {
    document_->openOrSay(path);
}

QString fmHalvory::battlePath() const {
    return document_->path();
}

void fmHalvory::dragEnterEvent(QDragEnterEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.size() == 1 && urls.first().isLocalFile()) {
        event->acceptProposedAction();
    }
}

void fmHalvory::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.size() == 1 && urls.first().isLocalFile()) {
        event->acceptProposedAction();
        // The drag is answered at once; a question or a warning opens after it.
        const QString path = urls.first().toLocalFile();
        QTimer::singleShot(0, this, [this, path] { document_->openOrSay(path); });
    }
}

void fmHalvory::showReplay() {
    const bool replaying = session_.replaying();
    // Made the first time a battle is replayed: a start pays nothing for it.
    if (barReplay == nullptr) {
        if (!replaying) {
            return;
        }
        barReplay = new ReplayBar(this);
        connect(barReplay, &ReplayBar::first, this, &fmHalvory::cmdFirst_Click);
        connect(barReplay, &ReplayBar::back, this, &fmHalvory::cmdBack_Click);
        connect(barReplay, &ReplayBar::forward, this, &fmHalvory::cmdForward_Click);
        connect(barReplay, &ReplayBar::last, this, &fmHalvory::cmdLast_Click);
        connect(barReplay, &ReplayBar::playOn, this, &fmHalvory::cmdPlayOn_Click);
        addToolBar(Qt::BottomToolBarArea, barReplay);
        barReplay->fitTo(board_->width());
    }
    barReplay->showStep(replaying, session_.replayStep(), session_.replaySteps(),
                        QString::fromStdString(session_.stepWords(session_.replayStep())));
}

void fmHalvory::replayTo(std::size_t step) {
    session_.replayTo(step);
}

void fmHalvory::cmdFirst_Click() {
    replayTo(0);
}

void fmHalvory::cmdBack_Click() {
    if (session_.replayStep() > 0) {
        replayTo(session_.replayStep() - 1);
    }
}

void fmHalvory::cmdForward_Click() {
    replayTo(session_.replayStep() + 1);
}

void fmHalvory::cmdLast_Click() {
    replayTo(session_.replaySteps());
}

void fmHalvory::cmdPlayOn_Click() {
    session_.playOn();
    board_->attackerList()->setFocus(Qt::OtherFocusReason);
}

void fmHalvory::menReview_Click() {
    if (!session_.hasBattle()) {
        return;
    }
    ensurePanel();
    reviewTab_->review(odds::reviewPoints(session_), session_.battleSerial());
    panel_->showTab(reviewTab_);
}

void fmHalvory::lstReview_Click(std::size_t step) {
    // Only a row of the battle on the board leads to one of its steps.
    if (reviewTab_ == nullptr || reviewTab_->battle() != session_.battleSerial()) {
        return;
    }
    replayTo(step);
}

void fmHalvory::lstLog_Click(std::size_t line) {
    if (const auto step = session_.stepOfLine(line)) {
        replayTo(*step);
    }
}

void fmHalvory::startJournal(SessionJournal& journal) {
    journal_keeper::keep(this, session_, journal,
                         [this](const QString& failure) { statusBar()->showMessage(failure); });
}

void fmHalvory::menUndo_Click() {
    if (!session_.canUndoPlayOn()) {
        return;
    }
    if (const std::size_t since = session_.playedSincePlayOn(); since > 0) {
        const std::string question =
            "Undo Play On? " +
            (since == 1 ? std::string("The move") : std::to_string(since) + " moves") +
            " played since step " + std::to_string(session_.undoStep() + 1) +
            (since == 1 ? " is" : " are") + " dropped.";
        if (prompts_.MsgBox(question, runtime::vbYesNo + runtime::vbQuestion, "Halvory") !=
            runtime::vbYes) {
            return;
        }
    }
    session_.undoPlayOn();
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
