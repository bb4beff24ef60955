// SPDX-License-Identifier: GPL-3.0-or-later
// Setting a battle up and clearing it away.
#include "battle/battle.h"
#include "runtime/join.h"

namespace battle {

Battle::Battle(const Surface& surface, CardsModule& cards, runtime::Prompts& prompts,
               runtime::RandomSource& random)
    : Cards(cards), s_(surface), prompts_(prompts), random_(random) {}

void Battle::Form_Load() {
    s_.lblDraw.setCaption("Click on the Picture to draw the Attacker's Hand");
    s_.lblDefenderHand.setVisible(false);
    s_.lblAttackerHand.setVisible(false);
    s_.optMN.setValue(true);
    random_.Randomize();
    BuildDeck(Deck);
}

// Wipes slots only up to the stored counts, so it has to run before new counts replace them.
void Battle::ClearBattle() {
    // A rejected count above 20 may still be stored after a cancelled Draw; the hands end at 20.
    for (int i = 1; i <= lastSlot(AttackerCount); ++i) {
        // kCleared, not kNone: an empty card means one that was played.
        Cards.AttackerHand[i] = Card::kCleared;
    }
    for (int i = 1; i <= lastSlot(DefenderCount); ++i) {
        Cards.DefenderHand[i] = Card::kCleared;
    }
    Cards.RoundNo = 0;
    s_.lblDefenderHand.setCaption("");
    s_.lblAttackerHand.setCaption("");
    setCommentary("");
    s_.cmbAttacker.setEnabled(true);
    s_.cmbAttacker.Clear();
    s_.cmbDefender.Clear();
    LeaderState = Leader::kNotPlayed;
    // Told last, so that a listener finds the board already cleared.
    told().cleared();
}

// The reference is to the single buffer composed_, so the text lasts only until the next call.
const std::string& Battle::compose(std::initializer_list<std::string_view> pieces) {
    runtime::joinInto(composed_, pieces);
    return composed_;
}

void Battle::setCommentary(std::string_view caption) {
    s_.lblCard.setCaption(caption);
}

void Battle::setCommentary(std::initializer_list<std::string_view> pieces) {
    // The pieces are joined only when the label is not silent; the overload for a single text sets
    // the caption either way.
    if (!s_.lblCard.silent()) {
        s_.lblCard.setCaption(compose(pieces));
    }
}

void Battle::showCasualties() {
    // Set before Show(), so that whatever Show() sets off already finds the battle decided.
    decided_ = true;
    s_.fmCasualty.Show();
}

}  // namespace battle
