// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/main/fm_halvory.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QMenuBar>
#include <QPixmap>
#include <QShortcut>
#include <QTimer>

#include "windows/look.h"
#include "windows/main/background.h"
#include "windows/main/battle_log_tab.h"
#include "windows/main/help_window.h"
#include "windows/main/odds_tab.h"
#include "windows/main/picture_box.h"
#include "windows/main/side_panel.h"
#include "windows/placement.h"

fmHalvory::fmHalvory(runtime::Prompts& prompts, runtime::RandomSource& random,
                     std::function<void()> end, QWidget* parent)
    : QMainWindow(parent),
      prompts_(prompts),
      end_(end ? std::move(end) : [] { QCoreApplication::exit(0); }),
      area_(new Background),
      fraMorvane(new QGroupBox(QStringLiteral("Morvane"), area_)),
      optMD(new QRadioButton(QStringLiteral("With defender"), fraMorvane)),
      optMA(new QRadioButton(QStringLiteral("With attacker"), fraMorvane)),
      optMN(new QRadioButton(QStringLiteral("Not played"), fraMorvane)),
      cmbDefender(new QComboBox(area_)),
      cmbAttacker(new QComboBox(area_)),
      picHead(new PictureBox(area_)),
      Label3(new QLabel(QStringLiteral("Commentary"), area_)),
      Label2(new QLabel(QStringLiteral("Defender"), area_)),
      Label1(new QLabel(QStringLiteral("Attacker"), area_)),
      lblCard(new QLabel(area_)),
      lblDefenderHand(new QLabel(area_)),
      lblAttackerHand(new QLabel(area_)),
      lblDraw(new QLabel(QStringLiteral("First Draw the Cards"), area_)),
      card_(*lblCard),
      draw_(*lblDraw),
      attackerHand_(*lblAttackerHand),
      defenderHand_(*lblDefenderHand),
      attackerList_(*cmbAttacker),
      defenderList_(*cmbDefender),
      frame_(*fraMorvane),
      notPlayed_(*optMN),
      withAttacker_(*optMA),
      withDefender_(*optMD),
      casualtyWindow_(this, prompts, random),
      session_({card_, draw_, attackerHand_, defenderHand_, attackerList_, defenderList_, frame_,
                notPlayed_, withAttacker_, withDefender_, casualtyWindow_},
               prompts, random) {
    setObjectName(QStringLiteral("fmHalvory"));
    setWindowTitle(QStringLiteral("Halvory"));
    setWindowIcon(look::programIcon());
    setCentralWidget(area_);
    layOut();
    buildMenus();

    casualtyWindow_.attach(session_.cards(), &session_.log());
    logModel_ = new BattleLogModel(session_.log(), this);
    session_.log().onAdd([this](std::size_t line) { logModel_->grew(line + 1); });

    connect(area_, &Background::mouseUp, this, &fmHalvory::Form_MouseUp);
    // Before the first card, the leader's place changes the odds.
    for (QRadioButton* option : {optMN, optMA, optMD}) {
        connect(option, &QRadioButton::toggled, this, [this](bool on) {
            if (on) {
                battleChanged();
            }
        });
    }
    connect(picHead, &PictureBox::clicked, this, &fmHalvory::picHead_Click);
    connect(cmbAttacker, &QComboBox::activated, this, &fmHalvory::cmbAttacker_Click);
    cmbAttacker->installEventFilter(this);
    casualtyWindow_.onUnload([this] { endWhenNoWindowIsLeft(); });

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
    // The tab keeps the situation, and computes only while it is in view.
    if (oddsTab_ != nullptr) {
        oddsTab_->setSituation(situation());
    }
}

void fmHalvory::cmbAttacker_Click() {
    session_.choose();
    battleChanged();
}

void fmHalvory::menDef_Click() {
    session_.viewDefender();
    battleChanged();
}

void fmHalvory::menHide_Click() {
    session_.hideDefender();
    battleChanged();
}

void fmHalvory::ensurePanel() {
    if (panel_ != nullptr) {
        return;
    }
    panel_ = new SidePanel(this);
    oddsTab_ = new OddsTab(panel_);
    logTab_ = new BattleLogTab(session_.log(), *logModel_, panel_);
    panel_->addTab(oddsTab_, QStringLiteral("&Odds"));
    panel_->addTab(logTab_, QStringLiteral("Battle &Log"));
    addDockWidget(Qt::RightDockWidgetArea, panel_);
}

void fmHalvory::menOdds_Click() {
    ensurePanel();
    oddsTab_->setSituation(situation());
    panel_->showTab(oddsTab_);
}

void fmHalvory::layOut() {
    area_->setObjectName(QStringLiteral("clientArea"));
    area_->setFixedSize(look::twips(7290, 7485));
    look::paint(area_);

    fraMorvane->setObjectName(QStringLiteral("fraMorvane"));
    look::place(fraMorvane, 4800, 5400, 2415, 1935);
    fraMorvane->setFont(look::layoutDefault());
    optMD->setObjectName(QStringLiteral("optMD"));
    look::place(optMD, 240, 1320, 1695, 375);
    optMA->setObjectName(QStringLiteral("optMA"));
    look::place(optMA, 240, 840, 1575, 375);
    optMN->setObjectName(QStringLiteral("optMN"));
    look::place(optMN, 240, 360, 1215, 375);
    for (QRadioButton* option : {optMD, optMA, optMN}) {
        option->setFont(look::timesNewRoman(9.75));
        look::paintIndicator(option);
    }

    cmbDefender->setObjectName(QStringLiteral("cmbDefender"));
    cmbDefender->setAccessibleName(QStringLiteral("Defender's cards"));
    look::place(cmbDefender, 3000, 3600, 1815, 405);
    cmbAttacker->setObjectName(QStringLiteral("cmbAttacker"));
    cmbAttacker->setAccessibleName(QStringLiteral("Attacker's cards"));
    look::place(cmbAttacker, 240, 3600, 1815, 405);
    for (QComboBox* list : {cmbDefender, cmbAttacker}) {
        list->setFont(look::timesNewRoman(12));
        look::paintAsDesktop(list);
    }
    // Shown while nothing is selected; the list's selection and text stay empty.
    cmbAttacker->setPlaceholderText(QStringLiteral("Choose a card"));

    picHead->setObjectName(QStringLiteral("picHead"));
    picHead->setAccessibleName(QStringLiteral("Battle picture"));
    // The picture itself comes with the first showing, at the density of the window's screen.
    picHead->setGeometry(look::px(360), look::px(4080), 296, 213);
    QPalette pictureBack = picHead->palette();
    pictureBack.setColor(QPalette::Window, QColor(128, 128, 255));
    picHead->setPalette(pictureBack);
    picHead->setAutoFillBackground(true);

    struct Caption {
        QLabel* label;
        const char* name;
        int left, top, width, height;
        QFont font;
        Qt::Alignment align;
    };
    const Caption captions[] = {
        {Label3, "Label3", 120, 120, 4095, 615, look::timesNewRoman(20.25, true), Qt::AlignHCenter},
        {Label2, "Label2", 3000, 3120, 1575, 495, look::arial(15.75), Qt::AlignHCenter},
        {Label1, "Label1", 240, 3120, 1575, 495, look::arial(15.75), Qt::AlignHCenter},
        {lblCard, "lblCard", 240, 1920, 3615, 975, look::timesNewRoman(12), Qt::AlignLeft},
        {lblDefenderHand, "lblDefenderHand", 5400, 0, 1575, 5295, look::layoutDefault(),
         Qt::AlignLeft},
        {lblAttackerHand, "lblAttackerHand", 5160, 0, 1695, 5055, look::layoutDefault(),
         Qt::AlignLeft},
        {lblDraw, "lblDraw", 240, 960, 4575, 855, look::timesNewRoman(12), Qt::AlignLeft},
    };
    for (const Caption& c : captions) {
        c.label->setObjectName(QString::fromLatin1(c.name));
        look::place(c.label, c.left, c.top, c.width, c.height);
        c.label->setFont(c.font);
        look::asCaption(c.label, c.align);
    }

    // Only the lists and the leader's options take the focus; the attacker's list first.
    setTabOrder(cmbAttacker, cmbDefender);
    setTabOrder(cmbDefender, optMN);
    setTabOrder(optMN, optMA);
    setTabOrder(optMA, optMD);
    picHead->setFocusPolicy(Qt::NoFocus);

    layout()->setSizeConstraint(QLayout::SetFixedSize);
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
    const struct {
        QAction*& action;
        const char* caption;
        const char* name;
        QKeySequence keys;
        void (fmHalvory::*handler)();
    } items[] = {
        {menDraw, "&Draw", "menDraw", QKeySequence(Qt::CTRL | Qt::Key_N),
         &fmHalvory::menDraw_Click},
        {menClear, "&Clear", "menClear", {}, &fmHalvory::menClear_Click},
        {menDef, "&View Defender", "menDef", {}, &fmHalvory::menDef_Click},
        {menHide, "&Hide Defender", "menHide", {}, &fmHalvory::menHide_Click},
        {menHelp, "H&elp", "menHelp", QKeySequence(Qt::Key_F1), &fmHalvory::menHelp_Click},
        {menLog, "Battle &Log", "menLog", QKeySequence(Qt::CTRL | Qt::Key_L),
         &fmHalvory::menLog_Click},
        {menOdds, "&Odds", "menOdds", QKeySequence(Qt::CTRL | Qt::Key_K),
         &fmHalvory::menOdds_Click},
    };
    for (const auto& item : items) {
        item.action = menPlay->addAction(QString::fromLatin1(item.caption));
        item.action->setObjectName(QString::fromLatin1(item.name));
        item.action->setShortcut(item.keys);
        connect(item.action, &QAction::triggered, this, item.handler);
    }
    connect(menEnd, &QAction::triggered, this, &fmHalvory::menEnd_Click);
    // F10 goes to the menu bar, as on other desktops: the Play menu opens, and the arrows move
    // on to End.
    auto* toMenuBar = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(toMenuBar, &QShortcut::activated, this,
            [bar, menPlay] { bar->setActiveAction(menPlay->menuAction()); });
}

void fmHalvory::showPicture() {
    const QPixmap picture = look::battlePicture(devicePixelRatioF());
    picHead->setPixmap(picture);
    const QSize size = picture.deviceIndependentSize().toSize();
    picHead->setGeometry(look::px(360), look::px(4080), size.width(), size.height());
}

void fmHalvory::closeEvent(QCloseEvent* event) {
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

namespace {

// The keys with which a closed drop-down list would select another item by itself.
bool selectsOnAClosedList(const QKeyEvent& key) {
    switch (key.key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            return true;
        default:
            break;
    }
    // A typed letter selects the next item that begins with it.
    const QString text = key.text();
    return !text.isEmpty() && text.at(0).isPrint() && text != QStringLiteral(" ") &&
           (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) == 0;
}

}  // namespace

bool fmHalvory::eventFilter(QObject* watched, QEvent* event) {
    if (watched != cmbAttacker) {
        return QMainWindow::eventFilter(watched, event);
    }
    // Choosing plays a card at once, so neither the wheel nor a key may choose by accident on
    // the closed list: a key opens it instead, where the arrows move and Enter plays.
    if (event->type() == QEvent::Wheel) {
        return true;
    }
    if (event->type() == QEvent::KeyPress &&
        selectsOnAClosedList(*static_cast<QKeyEvent*>(event))) {
        if (cmbAttacker->isEnabled() && cmbAttacker->count() > 0) {
            cmbAttacker->showPopup();
        }
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void fmHalvory::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!shown_) {
        shown_ = true;
        showPicture();  // now on its screen, at its density
        cmbAttacker->setFocus(Qt::OtherFocusReason);
    }
}

void fmHalvory::Form_MouseUp(Qt::MouseButton button) {
    if (button == Qt::RightButton) {
        Draw();
    }
}

void fmHalvory::Draw() {
    session_.Draw();
    battleChanged();
}

void fmHalvory::menClear_Click() {
    session_.Clear();
    battleChanged();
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

void fmHalvory::menEnd_Click() {
    if (prompts_.MsgBox("Quit Halvory?", runtime::vbYesNo + runtime::vbQuestion, "Halvory") ==
        runtime::vbYes) {
        end_();
    }
}
