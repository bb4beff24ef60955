// SPDX-License-Identifier: GPL-3.0-or-later
// The casualties window: opens without blocking when a battle is decided; Pursue rolls for both
// sides' losses. One instance lives for the run; Close unloads it and the next Show loads it
// afresh. It draws what the battle's state says of it and forwards its buttons to the session.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <functional>
#include <memory>

#include "battle/session.h"
#include "battle/state.h"

class fmCasualty : public QDialog {
    Q_OBJECT
  public:
    explicit fmCasualty(battle::Session& session, QWidget* parent = nullptr);

    // Shows the window as `window` has it: loaded and shown, brought forward at each new Show
    // (restored if minimized), or unloaded.
    // Shows `window` as the board has it; brought forward when it opens or shows again, unless
    // `quietly`, as in a replay, where the keys stay with the main window.
    void draw(const battle::CasualtyBoard& window, bool quietly = false);
    bool isOpen() const { return !isHidden(); }
    // The window, its buttons and their fonts at `factor` times the design size.
    void setZoom(double factor);

    void cmdPursue_Click() { session_.pursue(); }
    void cmdClose_Click() { session_.closeCasualties(); }
    // A deal was made while the window stood open: the keys belong to the battle again. Where
    // the window system leaves them here (a Wayland compositor decides which window has them),
    // each key pressed goes on to `battle` until the user acts in this window: a click in it, or
    // Tab. A battle those keys decide brings the window forward without taking them back.
    void yieldKeysTo(QWidget* battle);

  signals:
    // The window was unloaded: by Close, or by its title bar's close button.
    void unloaded();

  protected:
    // Esc closes a dialog by default; this window does not answer it.
    void keyPressEvent(QKeyEvent* event) override;
    // The keys and clicks of the window and its buttons, while they belong to the battle.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    void bringForward();

    battle::Session& session_;
    QLabel* lblWin;
    QLabel* lblLose;
    QPushButton* cmdClose;
    QPushButton* cmdPursue;
    // The Show that the window last answered.
    int shows_ = 0;
    // Where the keys go while the user has not acted in this window since a deal.
    QPointer<QWidget> keysFor_;
};

// The casualties window as the battle sees it: the first time the battle shows it creates it,
// and it is kept for the run, so a program that never decides a battle never builds it. It
// belongs to `owner`, the main window: it stays above it and opens over it.
class CasualtyWindow {
  public:
    CasualtyWindow(QWidget* owner, battle::Session& session) : owner_(owner), session_(session) {}

    // Draws the window as the state has it, creating it when it is first shown.
    void draw(const battle::State& state, bool quietly = false) {
        if (window_ || state.fmCasualty.loaded) {
            get().draw(state.fmCasualty, quietly);
        }
    }

    bool isOpen() const { return window_ && window_->isOpen(); }
    // At `factor` times its design size, now and whenever it is made.
    void setZoom(double factor) {
        zoom_ = factor;
        if (window_) {
            window_->setZoom(factor);
        }
    }
    // Told each time the window is unloaded.
    void onUnload(std::function<void()> unloaded) { unloaded_ = std::move(unloaded); }

    fmCasualty& get() {
        if (!window_) {
            window_ = std::make_unique<fmCasualty>(session_, owner_);
            if (zoom_ != 1.0) {
                window_->setZoom(zoom_);
            }
            QObject::connect(window_.get(), &fmCasualty::unloaded, [this] {
                // Closed from its title bar: the battle hears of it.
                if (session_.state().fmCasualty.loaded) {
                    session_.casualtiesClosed();
                }
                if (unloaded_) {
                    unloaded_();
                }
            });
        }
        return *window_;
    }

  private:
    QWidget* owner_;
    battle::Session& session_;
    std::function<void()> unloaded_;
    std::unique_ptr<fmCasualty> window_;
    double zoom_ = 1.0;
};
