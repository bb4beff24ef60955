// SPDX-License-Identifier: GPL-3.0-or-later
#include "battle/situation.h"

#include <algorithm>

namespace battle {

// Equal cards collapse to their first place: Probe, Flank Left, Probe gives Probe, Flank Left. A
// disabled list still yields its cards; over() tells that none can be played.
std::vector<Card> Situation::candidates() const {
    std::vector<Card> distinct;
    for (Card card : attackerList) {
        if (std::find(distinct.begin(), distinct.end(), card) == distinct.end()) {
            distinct.push_back(card);
        }
    }
    return distinct;
}

// The pointer is into `history`, so it holds only while that vector stands unchanged.
const Choice* Situation::decision() const {
    for (const Choice& choice : history) {
        if (choice.seen.decided) {
            return &choice;
        }
    }
    return nullptr;
}

}  // namespace battle
