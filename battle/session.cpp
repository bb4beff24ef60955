// SPDX-License-Identifier: GPL-3.0-or-later
#include "battle/session.h"

namespace battle {

namespace {

// The cards a list shows, in order.
std::vector<Card> listedCards(const runtime::DropDownList& list) {
    std::vector<Card> cards;
    for (int i = 0; i < list.ListCount(); ++i) {
        cards.emplace_back(list.List(i));
    }
    return cards;
}

}  // namespace

Session::Session(const Surface& surface, runtime::Prompts& prompts, runtime::RandomSource& random)
    : surface_(surface), recorded_(random), engine_(surface, cards_, prompts, recorded_) {
    listeners_.add(&log_);
    listeners_.add(&record_);
    engine_.setObserver(&listeners_);
}

void Session::choose() {
    const int index = surface_.cmbAttacker.ListIndex();
    recorded_.record();
    engine_.cmbAttacker_Click();
    Seen seen;
    seen.attackerList = listedCards(surface_.cmbAttacker);
    seen.defenderList = listedCards(surface_.cmbDefender);
    seen.attackerListEnabled = surface_.cmbAttacker.Enabled();
    seen.round = cards_.RoundNo;
    seen.decided = engine_.decided();
    record_.chosen(index, recorded_.stop(), std::move(seen));
}

battle::Situation Session::situation() const {
    const Leader options = surface_.optMA.Value()   ? Leader::kWithAttacker
                           : surface_.optMD.Value() ? Leader::kWithDefender
                                                    : Leader::kNotPlayed;
    return record_.now(listedCards(surface_.cmbAttacker), surface_.cmbAttacker.Enabled(), options,
                       surface_.lblDefenderHand.Visible());
}

}  // namespace battle
