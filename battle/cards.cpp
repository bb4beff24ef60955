// SPDX-License-Identifier: GPL-3.0-or-later
#include "battle/cards.h"

namespace battle {

Card::Code Card::parse(std::string_view text) {
    // The length and the first letter tell the texts apart; the comparison confirms.
    Code code = kNone;
    switch (text.size()) {
        case 1:
            code = kCleared;
            break;
        case 4:
            code = kTest;
            break;
        case 5:
            code = kProbe;
            break;
        case 7:
            code = kBombard;
            break;
        case 10:
            code = kFlankLeft;
            break;
        case 11:
            code = text.front() == 'E' ? kEnvelopment : kFlankRight;
            break;
        case 15:
            code = kFrontalAssault;
            break;
        default:
            break;
    }
    // A text that is the card's own (as the engine's lists hold them) needs no comparing.
    const std::string_view own = kTexts[code];
    return (own.data() == text.data() && own.size() == text.size()) || own == text ? code : kNone;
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
