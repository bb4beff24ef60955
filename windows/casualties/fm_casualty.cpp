// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/casualties/fm_casualty.h"

#include <QCoreApplication>
#include <QHideEvent>
#include <QKeyEvent>

#include "battle/casualties.h"
#include "runtime/qt_prompts.h"
#include "windows/look.h"
#include "windows/passed_keys.h"
#include "windows/placement.h"

// Shows the outcome of a battle in a modeless window with two captions and two buttons, and keeps
// that window in step with a CasualtyBoard. The board drives it: draw() copies the captions, then
// opens, hides or raises the window, comparing the board's show count with the last one it stored
// in shows_. Hiding travels the other way, as the unloaded signal from hideEvent(). While keysFor_
// is set, the event filter on the window and its buttons sends key strokes to that widget, until a
// mouse press or Tab here ends it.
fmCasualty::fmCasualty(battle::Session& session, QWidget* parent)
    : QDialog(parent),
      session_(session),
      lblWin(new QLabel(this)),
      lblLose(new QLabel(this)),
      cmdClose(new QPushButton(QStringLiteral("Close"), this)),
      cmdPursue(new QPushButton(QStringLiteral("Pursue"), this)) {
    setObjectName(QStringLiteral("fmCasualty"));
    setWindowTitle(QStringLiteral("Casualties"));
    setWindowIcon(look::casualtyIcon());
    setModal(false);
    setFixedSize(look::twips(4110, 2400));
    look::paint(this);

    lblWin->setObjectName(QStringLiteral("lblWin"));
    look::place(lblWin, 105, 0, 3615, 735);
    lblLose->setObjectName(QStringLiteral("lblLose"));
    look::place(lblLose, 100, 840, 3615, 735);
    for (QLabel* label : {lblWin, lblLose}) {
        label->setFont(look::timesNewRoman(14.25));
        look::asCaption(label);
        // Plain text keeps Qt from reading a caption that happens to contain tags as rich text.
        label->setTextFormat(Qt::PlainText);
    }

    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    look::place(cmdClose, 120, 1800, 1575, 495);
    cmdPursue->setObjectName(QStringLiteral("cmdPursue"));
    look::place(cmdPursue, 2280, 1800, 1575, 495);
    for (QPushButton* button : {cmdClose, cmdPursue}) {
        button->setAutoDefault(true);
        button->setFont(look::layoutDefault());
        look::paintButton(button);
    }
    // Enter presses the button with the focus, else Close.
    cmdClose->setDefault(true);
    // Without this, Tab would follow the order of creation, Close before Pursue.
    setTabOrder(cmdPursue, cmdClose);

    for (QObject* watched : {static_cast<QObject*>(this), static_cast<QObject*>(cmdClose),
                             static_cast<QObject*>(cmdPursue)}) {
        watched->installEventFilter(this);
    }
    connect(cmdPursue, &QPushButton::clicked, this, &fmCasualty::cmdPursue_Click);
    connect(cmdClose, &QPushButton::clicked, this, &fmCasualty::cmdClose_Click);
}

// Safe to repeat with an unchanged board: an open window then only gets its captions again, and a
// hidden one stays hidden while the board is not loaded.
void fmCasualty::draw(const battle::CasualtyBoard& window, bool quietly) {
    lblLose->setText(runtime::toQString(battle::casualties::lblLose(window)));
    lblWin->setText(runtime::toQString(battle::casualties::lblWin(window)));
    if (!window.loaded) {
        // Stored before hide(), which emits unloaded before it returns, so a directly connected
        // slot already finds the new count.
        shows_ = window.shows;
        if (!isHidden()) {
            hide();
        }
        return;
    }
    if (isHidden()) {
        if (parentWidget() != nullptr) {
            placement::placeClearOf(this, parentWidget(), placement::kCasualtyOffset);
        }
        // Quietly: the window manager is asked not to give it the keys either.
        setAttribute(Qt::WA_ShowWithoutActivating, quietly);
        show();
        cmdPursue->setFocus(Qt::OtherFocusReason);
        if (!quietly) {
            bringForward();
        }
    } else if (window.shows != shows_ && !quietly) {
        // Brought forward for the battle the keys just decided: they stay the battle's until
        // the user acts in this window.
        bringForward();
    }
    // Quiet draws store the count too. If shows goes from 1 to 2 in a quiet draw, a later draw
    // that is not quiet and still has 2 does not raise the window.
    shows_ = window.shows;
}

void fmCasualty::bringForward() {
    // A minimized window is not in front: bring it back first.
    if (isMinimized()) {
        setWindowState(windowState() & ~Qt::WindowMinimized);
        show();
    }
    raise();
    activateWindow();
}

// Also runs when the user closes the window from its title bar, since QDialog then hides itself.
void fmCasualty::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    // The window system hides a window it minimizes; only our own hiding unloads.
    if (!event->spontaneous()) {
        emit unloaded();
    }
}

void fmCasualty::yieldKeysTo(QWidget* battle) {
    if (isOpen()) {
        keysFor_ = battle;
    }
}

// Returning true consumes the key, so Space or Enter meant for the battle cannot press the focused
// button.
bool fmCasualty::eventFilter(QObject* watched, QEvent* event) {
    if (keysFor_.isNull()) {
        return QDialog::eventFilter(watched, event);
    }
    switch (event->type()) {
        case QEvent::MouseButtonPress:
            keysFor_.clear();  // the user acts in this window
            break;
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
                // The Tab itself is not passed on: it goes to the base class and moves the focus
                // within this window.
                keysFor_.clear();
                break;
            }
            QKeyEvent passed(key->type(), key->key(), key->modifiers(), key->text(),
                             key->isAutoRepeat(), static_cast<ushort>(key->count()));
            // Needs a name: an unnamed temporary would be destroyed before sendEvent() runs.
            const passed_keys::PassingOn passing;
            QCoreApplication::sendEvent(keysFor_, &passed);
            return true;
        }
        default:
            break;
    }
    return QDialog::eventFilter(watched, event);
}

// QDialog would answer Escape with reject(), which hides the window and so emits unloaded; the key
// is swallowed instead.
void fmCasualty::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void fmCasualty::setZoom(double factor) {
    look::zoom(this, factor);
}
