// SPDX-License-Identifier: GPL-3.0-or-later
#include "battle/headless.h"

namespace battle {

HeadlessBattle::HeadlessBattle(runtime::RandomSource& random, runtime::Prompts* user)
    : session({lblCard, lblDraw, lblAttackerHand, lblDefenderHand, cmbAttacker, cmbDefender,
               fraMorvane, optMN, optMA, optMD, fmCasualty},
              user != nullptr ? *user : prompts, random),
      casualties(lblLose, lblWin, fmCasualty, cards, user != nullptr ? *user : prompts, random) {
    fmCasualty.SetOnLoad([this] { casualties.Form_Load(); });
    casualties.SetObserver(&session.log());
}

void HeadlessBattle::Choose(int index) {
    cmbAttacker.Select(index);
    session.Choose();
}

}  // namespace battle
