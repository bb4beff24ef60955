// SPDX-License-Identifier: GPL-3.0-or-later
// What a battle tells as it goes, one call for each event as it happened: the deal, where the
// leader stands, each card played and each answer or failure to answer, every die roll and what
// it decided, the decision, every pursuit, a Clear. The engine reports to an observer; the
// observer only listens, and what it makes of the events is its own affair.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace runtime {

// Who a decision went to.
enum class Side { Attacker, Defender };

struct Deal {
    int attackerCount = 0;
    int defenderCount = 0;
    int attackerTactical = 0;
    int defenderTactical = 0;
    // Both hands as dealt and sorted. The defender's is for after the battle is decided.
    std::vector<std::string> attackerHand;
    std::vector<std::string> defenderHand;
};

class BattleObserver {
  public:
    virtual ~BattleObserver() = default;
    // The board was cleared: by Clear, or as the first step of a Draw.
    virtual void Cleared() {}
    // A Draw dealt both hands.
    virtual void Dealt(const Deal&) {}
    // Where the leader stands as the battle's first card goes down: "a", "d" or "x".
    virtual void LeaderPlaced(std::string_view) {}
    virtual void AttackerPlays(int, std::string_view) {}
    // The defender answered `card` with `answer`; `byLeader` when the leader let another card do.
    virtual void DefenderAnswers(int, std::string_view, std::string_view, bool) {}
    // The defender could not answer `card`: told once, however many slots it looked at.
    virtual void DefenderCannotAnswer(int, std::string_view) {}
    // The defender's initiative roll against its rating, and whether it plays on; `lost` when the
    // roll was good but the attacker had already failed to answer.
    virtual void InitiativeRoll(int, int, bool, bool) {}
    virtual void DefenderPlays(int, std::string_view) {}
    virtual void AttackerAnswers(int, std::string_view, std::string_view, bool) {}
    virtual void AttackerCannotAnswer(int, std::string_view) {}
    // The attacker played its last card and the defender answered it.
    virtual void AttackerOutOfCards(int) {}
    // The roll for a further pass against the attacker's rating, and whether it runs.
    virtual void FurtherPassRoll(int, int, bool) {}
    // The choice of a card ended with the battle decided: the winner and the deciding card.
    virtual void Decided(Side, std::string_view) {}
    // A pursuit: the roll, and both captions of the casualties window.
    virtual void Pursued(int, std::string_view, std::string_view) {}
};

}  // namespace runtime
