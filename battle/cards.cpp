#include "battle/cards.h"

namespace battle {

void BuildDeck(DeckSlots& deck) {
    struct Run {
        int lastSlot;
        const std::string& card;
    };
    const Run runs[] = {{15, kFrontalAssault}, {29, kFlankLeft},   {43, kFlankRight},
                        {50, kProbe},          {57, kEnvelopment}, {64, kBombard}};
    int slot = 1;
    for (const Run& run : runs) {
        for (; slot <= run.lastSlot; ++slot) {
            deck[slot] = run.card;
        }
    }
}

}  // namespace battle
