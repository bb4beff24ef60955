// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's client area: the deal summary, the commentary, both sides' lists, the hand
// labels, the leader frame and the picture, laid out as designed. It draws a battle's state and
// tells what the user did to it; it decides nothing.
#pragma once

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include "battle/state.h"
#include "windows/main/background.h"

class PictureBox;
class QKeyEvent;

class BattleBoard : public Background {
    Q_OBJECT
  public:
    explicit BattleBoard(QWidget* parent = nullptr);

    // Shows every caption, list, selection, enabled state and option as `state` has them.
    void draw(const battle::State& state);
    // The battle picture at the window's screen density, once the window is on its screen.
    void showPicture(qreal devicePixelRatio);
    // The board, its fonts and its picture at `factor` times the design size.
    void setZoom(double factor);
    double zoom() const { return zoom_; }
    // The attacker's list, which takes the focus first.
    QComboBox* attackerList() const { return cmbAttacker; }

  signals:
    // The user chose item `index` of the attacker's list.
    void cardChosen(int index);
    // The user set one of the leader's options.
    void leaderChosen(battle::Leader option);
    void pictureClicked();

  protected:
    // A turn of the mouse wheel or a key on the closed attacker's list would play a card by
    // accident.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The card a passed-on key shows on the closed attacker's list.
    int shownAfter(const QKeyEvent& key) const;
    void layOut();

    // The controls in their design order.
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
    double zoom_ = 1.0;
    qreal pictureDensity_ = 0;  // 0 until the picture is first shown
};
