// SPDX-License-Identifier: GPL-3.0-or-later
#include "battle/cards.h"

namespace battle {

Card::Code Card::Parse(std::string_view text) {
    for (std::size_t code = 0; code < kTexts.size(); ++code) {
        if (kTexts[code] == text) {
            return static_cast<Code>(code);
        }
    }
    return kNone;
}

void BuildDeck(DeckSlots& deck) {
    struct Run {
        int lastSlot;
        Card card;
    };
    const Run runs[] = {{15, Card::kFrontalAssault}, {29, Card::kFlankLeft},
                        {43, Card::kFlankRight},     {50, Card::kProbe},
                        {57, Card::kEnvelopment},    {64, Card::kBombard}};
    int slot = 1;
    for (const Run& run : runs) {
        for (; slot <= run.lastSlot; ++slot) {
            deck[slot] = run.card;
        }
    }
}

}  // namespace battle
