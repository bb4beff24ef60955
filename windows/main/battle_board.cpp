// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/main/battle_board.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QPixmap>
#include <QSignalBlocker>
#include <tuple>

#include "battle/captions.h"
#include "runtime/qt_prompts.h"
#include "windows/look.h"
#include "windows/main/picture_box.h"
#include "windows/passed_keys.h"

namespace {

// A list shows exactly the cards of `list`, with its selection and enabled state. Only the
// items that differ are taken out and put in: a card played or drawn is one item, and a list
// filled anew laid out every item again at each step of a replay. The rules' own changes are not
// taken for a user's.
template <std::size_t N>
void drawList(QComboBox* combo, const battle::CardList<N>& list) {
    const QSignalBlocker quiet(combo);
    const int now = combo->count();
    const int wanted = list.ListCount();
    const auto text = [&list](int i) { return runtime::toQString(list.List(i).Text()); };
    int head = 0;
    while (head < now && head < wanted && combo->itemText(head) == text(head)) {
        ++head;
    }
    int tail = 0;
    while (tail < now - head && tail < wanted - head &&
           combo->itemText(now - 1 - tail) == text(wanted - 1 - tail)) {
        ++tail;
    }
    for (int i = now - tail - 1; i >= head; --i) {
        combo->removeItem(i);
    }
    for (int i = head; i < wanted - tail; ++i) {
        combo->insertItem(i, text(i));
    }
    // A combo box selects its first item by itself; the rules' list has its own selection.
    if (combo->currentIndex() != list.ListIndex()) {
        combo->setCurrentIndex(list.ListIndex());
    }
    combo->setEnabled(list.Enabled);
}

void drawLabel(QLabel* label, const std::string& caption) {
    label->setText(runtime::displayText(caption));
}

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

BattleBoard::BattleBoard(QWidget* parent)
    : Background(parent),
      fraMorvane(new QGroupBox(QStringLiteral("Morvane"), this)),
      optMD(new QRadioButton(QStringLiteral("With defender"), fraMorvane)),
      optMA(new QRadioButton(QStringLiteral("With attacker"), fraMorvane)),
      optMN(new QRadioButton(QStringLiteral("Not played"), fraMorvane)),
      cmbDefender(new QComboBox(this)),
      cmbAttacker(new QComboBox(this)),
      picHead(new PictureBox(this)),
      Label3(new QLabel(QStringLiteral("Commentary"), this)),
      Label2(new QLabel(QStringLiteral("Defender"), this)),
      Label1(new QLabel(QStringLiteral("Attacker"), this)),
      lblCard(new QLabel(this)),
      lblDefenderHand(new QLabel(this)),
      lblAttackerHand(new QLabel(this)),
      lblDraw(new QLabel(QStringLiteral("First Draw the Cards"), this)) {
    layOut();
    const struct {
        QRadioButton* button;
        battle::Leader option;
    } options[] = {{optMN, battle::Leader::kNotPlayed},
                   {optMA, battle::Leader::kWithAttacker},
                   {optMD, battle::Leader::kWithDefender}};
    for (const auto& option : options) {
        connect(option.button, &QRadioButton::toggled, this,
                [this, leader = option.option](bool on) {
                    if (on) {
                        emit leaderChosen(leader);
                    }
                });
    }
    connect(picHead, &PictureBox::clicked, this, &BattleBoard::pictureClicked);
    connect(cmbAttacker, &QComboBox::activated, this, &BattleBoard::cardChosen);
    cmbAttacker->installEventFilter(this);
}

void BattleBoard::layOut() {
    setObjectName(QStringLiteral("clientArea"));
    setFixedSize(look::twips(7290, 7485));
    look::paint(this);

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
        // Captions are plain text: a card name is never read as markup.
        c.label->setTextFormat(Qt::PlainText);
    }

    // Only the lists and the leader's options take the focus; the attacker's list first.
    setTabOrder(cmbAttacker, cmbDefender);
    setTabOrder(cmbDefender, optMN);
    setTabOrder(optMN, optMA);
    setTabOrder(optMA, optMD);
    picHead->setFocusPolicy(Qt::NoFocus);
}

void BattleBoard::draw(const battle::State& state) {
    drawLabel(lblCard, battle::commentaryText(state.lblCard));
    drawLabel(lblDraw, battle::drawText(state.lblDraw));
    drawLabel(lblAttackerHand, battle::attackerHandText(state.lblAttackerHand));
    drawLabel(lblDefenderHand, battle::defenderHandText(state.lblDefenderHand));
    lblAttackerHand->setVisible(state.lblAttackerHand.Visible);
    lblDefenderHand->setVisible(state.lblDefenderHand.Visible);
    // Hidden on every channel: a screen reader hears no more of the hand than the board shows.
    for (auto [label, shown, name] :
         {std::tuple{lblAttackerHand, state.lblAttackerHand.Visible, "Attacker's hand, hidden"},
          std::tuple{lblDefenderHand, state.lblDefenderHand.Visible, "Defender's hand, hidden"}}) {
        label->setAccessibleName(shown ? QString() : QString::fromLatin1(name));
        label->setAccessibleDescription(QString());
    }
    drawList(cmbAttacker, state.cmbAttacker);
    drawList(cmbDefender, state.cmbDefender);
    fraMorvane->setEnabled(state.fraMorvaneEnabled);
    QRadioButton* const set = state.leaderOption == battle::Leader::kWithAttacker   ? optMA
                              : state.leaderOption == battle::Leader::kWithDefender ? optMD
                              : state.leaderOption == battle::Leader::kNotPlayed    ? optMN
                                                                                    : nullptr;
    if (set != nullptr && !set->isChecked()) {
        const QSignalBlocker quiet(set);
        set->setChecked(true);
    }
}

void BattleBoard::showPicture(qreal devicePixelRatio) {
    pictureDensity_ = devicePixelRatio;
    const QPixmap picture = look::battlePicture(devicePixelRatio, zoom_);
    picHead->setPixmap(picture);
    const QSize size = picture.deviceIndependentSize().toSize();
    picHead->setGeometry(look::zoomed(look::px(360), zoom_), look::zoomed(look::px(4080), zoom_),
                         size.width(), size.height());
}

void BattleBoard::setZoom(double factor) {
    zoom_ = factor;
    look::zoom(this, factor);
    if (pictureDensity_ > 0) {
        showPicture(pictureDensity_);
    } else {
        picHead->setGeometry(look::zoomed(look::px(360), factor),
                             look::zoomed(look::px(4080), factor), look::zoomed(296, factor),
                             look::zoomed(213, factor));
    }
}

int BattleBoard::shownAfter(const QKeyEvent& key) const {
    const int count = cmbAttacker->count();
    const int now = cmbAttacker->currentIndex();
    switch (key.key()) {
        case Qt::Key_Down:
        case Qt::Key_Right:
        case Qt::Key_PageDown:
            return now < 0 ? 0 : std::min(now + 1, count - 1);
        case Qt::Key_Up:
        case Qt::Key_Left:
        case Qt::Key_PageUp:
            return std::max(now - 1, 0);
        case Qt::Key_Home:
            return 0;
        case Qt::Key_End:
            return count - 1;
        default:
            break;
    }
    // The next card after the one shown whose name begins with the letter, from the top again
    // after the last.
    const int first = now < 0 ? 0 : now + 1;
    for (int i = 0; i < count; ++i) {
        const int at = (first + i) % count;
        if (cmbAttacker->itemText(at).startsWith(key.text(), Qt::CaseInsensitive)) {
            return at;
        }
    }
    return now;
}

bool BattleBoard::eventFilter(QObject* watched, QEvent* event) {
    if (watched != cmbAttacker) {
        return Background::eventFilter(watched, event);
    }
    // Choosing plays a card at once, so neither the wheel nor a key may choose by accident on
    // the closed list: a key opens it instead, where the arrows move and Enter plays.
    if (event->type() == QEvent::Wheel) {
        return true;
    }
    if (event->type() != QEvent::KeyPress) {
        return Background::eventFilter(watched, event);
    }
    const auto& key = *static_cast<QKeyEvent*>(event);
    // A key the Casualties window passed on, holding the keyboard itself: a list opened now
    // may get none of the keys after it where the window system gives them only to the
    // window that holds the keyboard, as under Wayland. These keys move the card the closed
    // list shows, and Return or Enter plays it.
    if (passed_keys::isPassedOn()) {
        if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) {
            if (cmbAttacker->isEnabled() && cmbAttacker->currentIndex() >= 0) {
                emit cardChosen(cmbAttacker->currentIndex());
            }
            return true;
        }
        if (selectsOnAClosedList(key)) {
            if (cmbAttacker->isEnabled() && cmbAttacker->count() > 0) {
                cmbAttacker->setCurrentIndex(shownAfter(key));
            }
            return true;
        }
        // Nor do the list's own keys for opening it.
        if (key.key() == Qt::Key_Space || key.key() == Qt::Key_F4) {
            return true;
        }
        return Background::eventFilter(watched, event);
    }
    if (selectsOnAClosedList(key)) {
        if (cmbAttacker->isEnabled() && cmbAttacker->count() > 0) {
            cmbAttacker->showPopup();
            // A letter that opens the list is the first of a card's name: the open list goes on
            // with the next ones typed.
            const QString typed = key.text();
            if (typed.size() == 1 && typed.front().isLetterOrNumber()) {
                cmbAttacker->view()->keyboardSearch(typed);
            }
        }
        return true;
    }
    return Background::eventFilter(watched, event);
}
