// SPDX-License-Identifier: GPL-3.0-or-later
// What happens in a battle, told as it happens: the deal, the leader's place, each play, each
// answer or failure to answer, every die roll and what it decided, the decision, every pursuit,
// a Clear, each line of commentary, and every moment the board is to be shown. The rules report
// to an observer; the observer only listens, and what it makes of the events is its own affair.
#pragma once

#include <string_view>
#include <vector>

#include "battle/cards.h"
#include "battle/leader.h"
#include "battle/state.h"

namespace battle {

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
    // A battle file is opened: its deal and moves follow.
    virtual void opened() {}
    // A Draw dealt both hands.
    virtual void dealt(const Deal& /*deal*/) {}
    // Where the leader stands as the battle's first card goes down.
    virtual void leaderPlaced(Leader /*state*/) {}
    virtual void attackerPlays(int /*round*/, Card /*card*/) {}
    // The defender answered `card` with `answer`; `byLeader` when the leader let another card do.
    virtual void defenderAnswers(int /*round*/, Card /*card*/, Card /*answer*/, bool /*byLeader*/) {
    }
    // The defender could not answer `card`: told once, however many slots it looked at.
    virtual void defenderCannotAnswer(int /*round*/, Card /*card*/) {}
    // The defender's initiative roll against its rating, and whether it plays on; `lost` when the
    // roll was good but the attacker had already failed to answer.
    virtual void initiativeRoll(int /*roll*/, int /*rating*/, bool /*playsOn*/, bool /*lost*/) {}
    virtual void defenderPlays(int /*round*/, Card /*card*/) {}
    virtual void attackerAnswers(int /*round*/, Card /*card*/, Card /*answer*/, bool /*byLeader*/) {
    }
    virtual void attackerCannotAnswer(int /*round*/, Card /*card*/) {}
    // The attacker played its last card and the defender answered it.
    virtual void attackerOutOfCards(int /*round*/) {}
    // The roll for a further pass against the attacker's rating, and whether it runs.
    virtual void furtherPassRoll(int /*roll*/, int /*rating*/, bool /*again*/) {}
    // The choice of a card ended with the battle decided: the winner and the deciding card.
    virtual void decided(Side /*winner*/, Card /*decidingCard*/) {}
    // A pursuit: the roll, and both captions of the casualties window.
    virtual void pursued(int /*roll*/, std::string_view /*loser*/, std::string_view /*winner*/) {}
    // The commentary line was written, also where a later line of the same step overwrites it.
    virtual void commented(const Commentary& /*line*/) {}
    // The board is to be shown as `state` has it: after each step, and before a prompt opens in
    // the middle of one.
    virtual void boardChanged(const State& /*state*/) {}

    // Who listens to a battle nobody watches.
    static BattleObserver& nobody() {
        static BattleObserver quiet;
        return quiet;
    }
};

}  // namespace battle
