// SPDX-License-Identifier: GPL-3.0-or-later
#include "battle/headless.h"

namespace battle {

// Joins the session and the casualties rules over one set of controls, prompts and random numbers;
// loading the window runs Form_Load, and casualties report to the session's log.
HeadlessBattle::HeadlessBattle(runtime::RandomSource& random, runtime::Prompts* user)
    : session({lblCard, lblDraw, lblAttackerHand, lblDefenderHand, cmbAttacker, cmbDefender,
               fraMorvane, optMN, optMA, optMD, fmCasualty},
              user != nullptr ? *user : prompts, random),
      casualties(lblLose, lblWin, fmCasualty, cards, user != nullptr ? *user : prompts, random) {
    fmCasualty.setOnLoad([this] { casualties.Form_Load(); });
    casualties.setObserver(&session.log());
}

void HeadlessBattle::choose(int index) {
    // Selected first, because session.choose() is given no index.
    cmbAttacker.select(index);
    session.choose();
}

}  // namespace battle
