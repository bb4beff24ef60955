// SPDX-License-Identifier: GPL-3.0-or-later
// What happens in a battle, told as it happens: the deal, the leader's place, each play, each
// answer or failure to answer, every die roll and what it decided, the decision, every pursuit,
// a Clear. The engine reports to an observer; the observer only listens, and what it makes of
// the events is its own affair.
#pragma once

#include <string_view>
#include <vector>

#include "battle/cards.h"
#include "battle/leader.h"

namespace battle {

// Who a decision went to.
enum class Side { Attacker, Defender };

struct Deal {
    int attackerCount = 0;
    int defenderCount = 0;
    int attackerTactical = 0;
    int defenderTactical = 0;
    // Both hands as dealt and sorted. The defender's is for after the battle is decided.
    std::vector<Card> attackerHand;
    std::vector<Card> defenderHand;
};

class BattleObserver {
  public:
    virtual ~BattleObserver() = default;
    // The board was cleared: by Clear, or as the first step of a Draw.
    virtual void cleared() {}
    // A Draw dealt both hands.
    virtual void dealt(const Deal&) {}
    // Where the leader stands as the battle's first card goes down.
    virtual void leaderPlaced(Leader) {}
    virtual void attackerPlays(int, Card) {}
    // The defender answered `card` with `answer`; `byLeader` when the leader let another card do.
    virtual void defenderAnswers(int, Card, Card, bool) {}
    // The defender could not answer `card`: told once, however many slots it looked at.
    virtual void defenderCannotAnswer(int, Card) {}
    // The defender's initiative roll against its rating, and whether it plays on; `lost` when the
    // roll was good but the attacker had already failed to answer.
    virtual void initiativeRoll(int, int, bool, bool) {}
    virtual void defenderPlays(int, Card) {}
    virtual void attackerAnswers(int, Card, Card, bool) {}
    virtual void attackerCannotAnswer(int, Card) {}
    // The attacker played its last card and the defender answered it.
    virtual void attackerOutOfCards(int) {}
    // The roll for a further pass against the attacker's rating, and whether it runs.
    virtual void furtherPassRoll(int, int, bool) {}
    // The choice of a card ended with the battle decided: the winner and the deciding card.
    virtual void decided(Side, Card) {}
    // A pursuit: the roll, and both captions of the casualties window.
    virtual void pursued(int, std::string_view, std::string_view) {}
};

}  // namespace battle
