// SPDX-License-Identifier: GPL-3.0-or-later
// Setting a battle up and clearing it away.
#include "battle/battle.h"
#include "runtime/join.h"

namespace battle {

Battle::Battle(const Surface& surface, CardsModule& cards, runtime::Prompts& prompts,
               runtime::RandomSource& random)
    : Cards(cards), s_(surface), prompts_(prompts), random_(random) {}

void Battle::Form_Load() {
    s_.lblDraw.SetCaption("Click on the Picture to draw the Attacker's Hand");
    s_.lblDefenderHand.SetVisible(false);
    s_.lblAttackerHand.SetVisible(false);
    s_.optMN.SetValue(true);
    random_.Randomize();
    BuildDeck(Deck);
}

void Battle::ClearBattle() {
    // A rejected count above 20 may still be stored after a cancelled Draw; the hands end at 20.
    for (int i = 1; i <= LastSlot(AttackerCount); ++i) {
        Cards.AttackerHand[i] = Card::kCleared;
    }
    for (int i = 1; i <= LastSlot(DefenderCount); ++i) {
        Cards.DefenderHand[i] = Card::kCleared;
    }
    Cards.RoundNo = 0;
    s_.lblDefenderHand.SetCaption("");
    s_.lblAttackerHand.SetCaption("");
    SetCommentary("");
    s_.cmbAttacker.SetEnabled(true);
    s_.cmbAttacker.Clear();
    s_.cmbDefender.Clear();
    LeaderState = Leader::kNotPlayed;
    Told().Cleared();
}

const std::string& Battle::Compose(std::initializer_list<std::string_view> pieces) {
    runtime::JoinInto(composed_, pieces);
    return composed_;
}

void Battle::SetCommentary(std::string_view caption) {
    s_.lblCard.SetCaption(caption);
}

void Battle::SetCommentary(std::initializer_list<std::string_view> pieces) {
    if (!s_.lblCard.Silent()) {
        s_.lblCard.SetCaption(Compose(pieces));
    }
}

void Battle::ShowCasualties() {
    decided_ = true;
    s_.fmCasualty.Show();
}

}  // namespace battle
