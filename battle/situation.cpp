// SPDX-License-Identifier: GPL-3.0-or-later
#include "battle/situation.h"

#include <algorithm>

namespace battle {

std::vector<Card> Situation::candidates() const {
    std::vector<Card> distinct;
    for (Card card : attackerList) {
        if (std::find(distinct.begin(), distinct.end(), card) == distinct.end()) {
            distinct.push_back(card);
        }
    }
    return distinct;
}

}  // namespace battle
