// The casualties window: opens without blocking when a battle is decided; Pursue rolls for both
// sides' losses. One instance lives for the run; Close unloads it and the next Show loads it
// afresh.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <memory>

#include "battle/casualties.h"
#include "runtime/qt_controls.h"

class fmCasualty : public QDialog, public runtime::Window {
    Q_OBJECT
  public:
    fmCasualty(const battle::CardsModule& cards, runtime::Prompts& prompts,
               runtime::RandomSource& random, QWidget* parent = nullptr);

    // Loads the window when it is not open, else brings it forward.
    void Show() override;
    void Unload() override;

    void cmdPursue_Click() { rules_.cmdPursue_Click(); }
    void cmdClose_Click() { rules_.cmdClose_Click(); }

    battle::Casualties& Rules() { return rules_; }

  protected:
    // Esc closes a dialog by default; this window does not answer it.
    void keyPressEvent(QKeyEvent* event) override;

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
// the run, so a program that never decides a battle never builds it.
class CasualtyWindow : public runtime::Window {
  public:
    CasualtyWindow(const battle::CardsModule& cards, runtime::Prompts& prompts,
                   runtime::RandomSource& random, runtime::BattleObserver* observer = nullptr)
        : cards_(cards), prompts_(prompts), random_(random), observer_(observer) {}

    void Show() override { Get().Show(); }
    void Unload() override {
        if (window_) {
            window_->Unload();
        }
    }

    fmCasualty& Get() {
        if (!window_) {
            window_ = std::make_unique<fmCasualty>(cards_, prompts_, random_);
            window_->Rules().SetObserver(observer_);
        }
        return *window_;
    }

  private:
    const battle::CardsModule& cards_;
    runtime::Prompts& prompts_;
    runtime::RandomSource& random_;
    runtime::BattleObserver* observer_;
    std::unique_ptr<fmCasualty> window_;
};
