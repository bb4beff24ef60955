// SPDX-License-Identifier: GPL-3.0-or-later
#include "battle/session.h"

namespace battle {

namespace {

// The cards a list shows, in order.
std::vector<Card> ListedCards(const runtime::DropDownList& list) {
    std::vector<Card> cards;
    for (int i = 0; i < list.ListCount(); ++i) {
        cards.emplace_back(list.List(i));
    }
    return cards;
}

}  // namespace

Session::Session(const Surface& surface, runtime::Prompts& prompts, runtime::RandomSource& random)
    : surface_(surface), recorded_(random), engine_(surface, cards_, prompts, recorded_) {
    listeners_.Add(&log_);
    listeners_.Add(&record_);
    engine_.SetObserver(&listeners_);
}

void Session::Choose() {
    const int index = surface_.cmbAttacker.ListIndex();
    recorded_.Record();
    engine_.cmbAttacker_Click();
    Seen seen;
    seen.attackerList = ListedCards(surface_.cmbAttacker);
    seen.defenderList = ListedCards(surface_.cmbDefender);
    seen.attackerListEnabled = surface_.cmbAttacker.Enabled();
    seen.round = cards_.RoundNo;
    seen.decided = engine_.Decided();
    record_.Chosen(index, recorded_.Stop(), std::move(seen));
}

battle::Situation Session::situation() const {
    const Leader options = surface_.optMA.Value()   ? Leader::kWithAttacker
                           : surface_.optMD.Value() ? Leader::kWithDefender
                                                    : Leader::kNotPlayed;
    return record_.Now(ListedCards(surface_.cmbAttacker), surface_.cmbAttacker.Enabled(), options,
                       surface_.lblDefenderHand.Visible());
}

}  // namespace battle
