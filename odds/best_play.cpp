// SPDX-License-Identifier: GPL-3.0-or-later
#include "odds/best_play.h"

#include "battle/casualties.h"
#include "odds/hand_counts.h"
#include "odds/simulator.h"

namespace odds {

namespace {

using battle::Leader;

}  // namespace

std::uint64_t Position::key() const {
    std::uint64_t key = 0;
    for (std::uint8_t code = kFirstCard; code <= kLastCard; ++code) {
        key = key << 5 | attacker[code];
        key = key << 5 | defender[code];
    }
    key = key << 2 | (leader == Leader::kWithAttacker   ? 1
                      : leader == Leader::kWithDefender ? 2
                                                        : 0);
    return key << 4 | defenderCard.code();
}

void addDecided(Expectation& total, double weight, bool attackerLost, Card decidingCard) {
    const ExpectedLosses losses = averageLosses(decidingCard);
    total.win += attackerLost ? 0.0 : weight;
    total.attackerLoss += weight * (attackerLost ? losses.loser : losses.winner);
    total.defenderLoss += weight * (attackerLost ? losses.winner : losses.loser);
}

void addDecided(LossShares& total, double weight, bool attackerLost, Card decidingCard) {
    total.win += attackerLost ? 0.0 : weight;
    for (int face = 1; face <= 6; ++face) {
        const battle::Losses losses = battle::calculateLosses(face, decidingCard);
        const auto loser = static_cast<std::size_t>(losses.LoserLoss);
        const auto winner = static_cast<std::size_t>(losses.WinnerLoss);
        (attackerLost ? total.attacker[loser] : total.defender[loser]) += weight / 6;
        (attackerLost ? total.defender[winner] : total.attacker[winner]) += weight / 6;
    }
}

void addLater(Expectation& total, double weight, const Expectation& later) {
    total.win += weight * later.win;
    total.attackerLoss += weight * later.attackerLoss;
    total.defenderLoss += weight * later.defenderLoss;
}

void addLater(LossShares& total, double weight, const LossShares& later) {
    total.win += weight * later.win;
    for (std::size_t loss = 0; loss < total.attacker.size(); ++loss) {
        total.attacker[loss] += weight * later.attacker[loss];
        total.defender[loss] += weight * later.defender[loss];
    }
}

template <class Value>
Value BasicBestPlay<Value>::play(const Position& position, Card card) {
    Value total;
    pass(total, position, card, 1.0, true);
    return total;
}

template <class Value>
Value BasicBestPlay<Value>::best(const Position& at) {
    // Between two choices the defender's last card no longer counts: the next pass compares
    // with the answer to the next card. One state for all of them.
    Position position = at;
    position.defenderCard = Card();
    const std::uint64_t key = position.key();
    if (const auto known = memo_.find(key); known != memo_.end()) {
        return known->second;
    }
    Value best;
    bool any = false;
    for (std::uint8_t code = kFirstCard; code <= kLastCard; ++code) {
        if (position.attacker[code] == 0) {
            continue;
        }
        const Value now = play(position, static_cast<Card::Code>(code));
        if (!any || now.win > best.win) {
            best = now;
            any = true;
        }
    }
    memo_.emplace(key, best);
    return best;
}

// One pass of the exchange: the attacker's card (taken from the hand on the first pass only),
// the defender's scan for an answer, then the defender's initiative while it lasts.
template <class Value>
void BasicBestPlay<Value>::pass(Value& total, Position position, Card attackCard, double weight,
                                bool first) {
    if (first) {
        --position.attacker[attackCard.code()];
    }
    const Card answer = defenderAnswer(position.defender, position.leader, attackCard);
    if (answer.empty()) {
        afterScan(total, position, attackCard, false, false, weight);
        return;
    }
    const bool attackerCanAnswer = holdsAny(position.attacker);
    position.defenderCard = answer;
    --position.defender[answer.code()];
    if (attackerCanAnswer) {
        initiative(total, position, attackCard, weight);
    } else {
        // An attacker with no card left cannot answer: no initiative roll at all.
        afterScan(total, position, attackCard, true, true, weight);
    }
}

// The defender has just answered, or the attacker has: on a roll at or under its rating the
// defender plays a counter-card, which the attacker answers or loses by; each answer rolls
// again.
template <class Value>
void BasicBestPlay<Value>::initiative(Value& total, const Position& position, Card attackCard,
                                      double weight) {
    const double playsOn = defenderTactical_ / 6.0;
    if (playsOn < 1.0) {
        afterScan(total, position, attackCard, true, true, weight * (1.0 - playsOn));
    }
    if (playsOn <= 0.0) {
        return;
    }
    Position next = position;
    const Card counter = counterCard(next.defender);
    if (counter != Card::kTest) {
        --next.defender[counter.code()];
    }
    next.defenderCard = counter;
    const Card reply = attackerReply(next.attacker, next.leader, counter);
    if (reply.empty()) {
        settle(total, next, false, true, true, counter, weight * playsOn);
        return;
    }
    --next.attacker[reply.code()];
    initiative(total, next, reply, weight * playsOn);
}

// The roll for a further pass, when the last answer was not the attacker's own card.
template <class Value>
void BasicBestPlay<Value>::afterScan(Value& total, const Position& position, Card attackCard,
                                     bool matched, bool answered, double weight) {
    if (matched && attackCard != position.defenderCard) {
        const double again = attackerTactical_ / 6.0;
        if (again > 0.0) {
            pass(total, position, attackCard, weight * again, false);
        }
        if (again < 1.0) {
            settle(total, position, matched, answered, false, attackCard, weight * (1.0 - again));
        }
        return;
    }
    settle(total, position, matched, answered, false, attackCard, weight);
}

// The end of a choice: decided, for one side or the other, or on to the attacker's next card.
template <class Value>
void BasicBestPlay<Value>::settle(Value& total, const Position& position, bool matched,
                                  bool answered, bool attackerLost, Card decidingCard,
                                  double weight) {
    const bool outOfCards = answered && !holdsAny(position.attacker);
    if (outOfCards) {
        decidingCard = position.defenderCard;
        attackerLost = true;
    }
    if (!matched || outOfCards || attackerLost) {
        addDecided(total, weight, attackerLost, decidingCard);
        return;
    }
    addLater(total, weight, best(position));
}

template class BasicBestPlay<Expectation>;
template class BasicBestPlay<LossShares>;

}  // namespace odds
