// SPDX-License-Identifier: GPL-3.0-or-later
// The casualties window: opens without blocking when a battle is decided; Pursue rolls for both
// sides' losses. One instance lives for the run; Close unloads it and the next Show loads it
// afresh.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <functional>
#include <memory>

#include "battle/casualties.h"
#include "runtime/qt_controls.h"

class fmCasualty : public QDialog, public runtime::Window {
    Q_OBJECT
  public:
    fmCasualty(const battle::CardsModule& cards, runtime::Prompts& prompts,
               runtime::RandomSource& random, QWidget* parent = nullptr);

    // Loads the window when it is not open, else brings it forward, restored if minimized.
    void Show() override;
    void Unload() override;
    bool isOpen() const { return !isHidden(); }

    void cmdPursue_Click() { rules_.cmdPursue_Click(); }
    void cmdClose_Click() { rules_.cmdClose_Click(); }

    battle::Casualties& rules() { return rules_; }

  signals:
    // The window was unloaded: by Close, or by its title bar's close button.
    void unloaded();

  protected:
    // Esc closes a dialog by default; this window does not answer it.
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    QLabel* lblWin;
    QLabel* lblLose;
    QPushButton* cmdClose;
    QPushButton* cmdPursue;
    runtime::QtLabel winLabel_;
    runtime::QtLabel loseLabel_;
    battle::Casualties rules_;
};

// The casualties window as the battle sees it: the first Show creates it, and it is kept for
// the run, so a program that never decides a battle never builds it. It belongs to `owner`, the
// main window: it stays above it and opens over it.
class CasualtyWindow : public runtime::Window {
  public:
    CasualtyWindow(QWidget* owner, runtime::Prompts& prompts, runtime::RandomSource& random)
        : owner_(owner), prompts_(prompts), random_(random) {}
    // The battle whose deciding card the window reads, and who hears each pursuit; before the
    // first Show.
    void attach(const battle::CardsModule& cards, battle::BattleObserver* observer) {
        cards_ = &cards;
        observer_ = observer;
    }

    void Show() override { get().Show(); }
    void Unload() override {
        if (window_) {
            window_->Unload();
        }
    }

    bool isOpen() const { return window_ && window_->isOpen(); }
    // Told each time the window is unloaded.
    void onUnload(std::function<void()> unloaded) { unloaded_ = std::move(unloaded); }

    fmCasualty& get() {
        if (!window_) {
            window_ = std::make_unique<fmCasualty>(*cards_, prompts_, random_, owner_);
            window_->rules().setObserver(observer_);
            QObject::connect(window_.get(), &fmCasualty::unloaded, [this] {
                if (unloaded_) {
                    unloaded_();
                }
            });
        }
        return *window_;
    }

  private:
    QWidget* owner_;
    std::function<void()> unloaded_;
    const battle::CardsModule* cards_ = nullptr;
    runtime::Prompts& prompts_;
    runtime::RandomSource& random_;
    battle::BattleObserver* observer_ = nullptr;
    std::unique_ptr<fmCasualty> window_;
};
