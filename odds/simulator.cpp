// SPDX-License-Identifier: GPL-3.0-or-later
#include "odds/simulator.h"

#include <algorithm>
#include <functional>

#include "battle/casualties.h"
#include "battle/executor.h"
#include "battle/rules.h"
#include "odds/hand_counts.h"

namespace odds {

// Plays battles on a private state: a defender hand is laid out, the history is replayed on it and
// checked against what the attacker saw, and the battle is then played on by a fixed policy. A
// replay must have returned true before playOut() or position() means anything. playOut() changes
// the board, so another run from the same point needs restore() or a new replay first. everyHand()
// lists the hands to try, and card counts are held throughout in arrays indexed by card code.
std::array<int, 9> deckCounts() {
    battle::DeckSlots deck;
    battle::BuildDeck(deck);
    std::array<int, 9> counts{};
    for (int slot = 1; slot <= battle::kDeckSize; ++slot) {
        ++counts[deck[slot].code()];
    }
    return counts;
}

ExpectedLosses averageLosses(Card decidingCard) {
    ExpectedLosses average;
    for (int face = 1; face <= 6; ++face) {
        const battle::Losses losses = battle::calculateLosses(face, decidingCard);
        average.loser += losses.LoserLoss / 6;
        average.winner += losses.WinnerLoss / 6;
    }
    return average;
}

// Only a reference to the situation is kept, so it must outlive the simulator. The unseen counts
// are worked out once, as they depend on the dealt hand alone and not on the replay.
Simulator::Simulator(const Situation& situation) : situation_(situation) {
    unseen_ = deckCounts();
    for (Card card : situation_.attackerDealt) {
        --unseen_[card.code()];
    }
}

// Reads defenderCount cards from the pointer without a check of its own; both callers compare the
// hand's size first.
void Simulator::layOut(const Card* defenderHand) {
    // The board as a completed Draw leaves it, with the variables the deal carried over.
    battle::State& b = state_;
    // The whole state is reset, so nothing of an earlier replay or playout carries over into this
    // one.
    b = battle::State();
    b.Matched = situation_.matched;
    b.DefenderCard = situation_.defenderCard;
    b.Cards.AttackCard = situation_.attackCard;
    b.Cards.DecidingCard = situation_.decidingCard;
    battle::ClearBattle(b, battle::BattleObserver::nobody());
    b.AttackerCount = static_cast<std::int16_t>(situation_.attackerDealt.size());
    b.DefenderCount = static_cast<std::int16_t>(situation_.defenderCount);
    b.AttackerTactical = static_cast<std::int16_t>(situation_.attackerTactical);
    b.DefenderTactical = static_cast<std::int16_t>(situation_.defenderTactical);
    for (int i = 0; i < b.AttackerCount; ++i) {
        // Hand slots count from 1, the dealt list from 0.
        b.Cards.AttackerHand[i + 1] = situation_.attackerDealt[i];
    }
    for (int i = 0; i < situation_.defenderCount; ++i) {
        b.Cards.DefenderHand[i + 1] = defenderHand[i];
    }
    battle::layOut(b);
    b.leaderOption = situation_.leader;
}

// False means this defender hand cannot have given the battle that was seen. The board is then
// left partway through the history and is not one to play on from.
bool Simulator::replayHistory() {
    battle::State& b = state_;
    // The battle so far, its moves as the attacker saw them played on this hand through the
    // executor, each checked against what it showed.
    for (const Choice& choice : situation_.history) {
        if (!battle::applies(choice.move, b, battle::BattleObserver::nobody())) {
            return false;
        }
        const Seen& seen = choice.seen;
        // The list lengths are compared here, before the loops below use the board's counts to
        // index the seen lists.
        if (b.cmbAttacker.Enabled != seen.attackerListEnabled || b.Cards.RoundNo != seen.round ||
            b.decided != seen.decided ||
            b.cmbAttacker.ListCount() != static_cast<int>(seen.attackerList.size()) ||
            b.cmbDefender.ListCount() != static_cast<int>(seen.defenderList.size())) {
            return false;
        }
        for (int i = 0; i < b.cmbDefender.ListCount(); ++i) {
            if (b.cmbDefender.List(i) != seen.defenderList[i]) {
                return false;
            }
        }
        for (int i = 0; i < b.cmbAttacker.ListCount(); ++i) {
            if (b.cmbAttacker.List(i) != seen.attackerList[i]) {
                return false;
            }
        }
        // A Pursue shows the losses of the deciding card this hand's scan left.
        for (const battle::PursueSeen& pursued : seen.pursued) {
            // The empty test must come first, as front() needs an element; a pursuit with no faces
            // counts as a mismatch.
            if (pursued.move.faces.empty() ||
                battle::calculateLosses(pursued.move.faces.front(), b.Cards.DecidingCard) !=
                    pursued.shown) {
                return false;
            }
        }
    }
    return true;
}

// A hand shorter than the situation's count is refused before layOut() could read past its end;
// cards beyond the count are ignored.
bool Simulator::replayWith(const std::vector<Card>& defenderHand) {
    if (static_cast<int>(defenderHand.size()) < situation_.defenderCount) {
        return false;
    }
    layOut(defenderHand.data());
    return replayHistory();
}

bool Simulator::replayWithCounts(const HandCounts& defenderHand) {
    std::array<Card, battle::kLastHandSlot> hand{};
    if (static_cast<int>(defenderHand.cardsInto(hand)) < situation_.defenderCount) {
        return false;
    }
    layOut(hand.data());
    return replayHistory();
}

// Gives the first index when the card is held more than once, and -1 when it is not in the list,
// which ends playOut()'s loop.
int Simulator::indexOf(Card card) const {
    const auto& list = state_.cmbAttacker;
    for (int i = 0; i < list.ListCount(); ++i) {
        if (list.List(i) == card) {
            return i;
        }
    }
    return -1;
}

// Takes the defender's listed cards off the unseen ones: with 4 copies of a card unseen and 1 in
// the defender's list, 3 can still be in its hand. fewestPossible() then picks among the cards the
// attacker's list holds, and -1 is returned when it picks none.
int Simulator::policyChoice() const {
    std::array<int, 9> possible = unseen_;
    const auto& played = state_.cmbDefender;
    for (int i = 0; i < played.ListCount(); ++i) {
        --possible[played.List(i).code()];
    }
    // The list holds the hand in its order: the rule's card is at its first item of that card.
    const auto& list = state_.cmbAttacker;
    Counts held{};
    for (int i = 0; i < list.ListCount(); ++i) {
        ++held[list.List(i).code()];
    }
    const Card chosen = fewestPossible(held, possible);
    return chosen.empty() ? -1 : indexOf(chosen);
}

Outcome Simulator::playOut(Card first, runtime::RandomSource& dice) {
    battle::State& b = state_;
    int index = indexOf(first);
    // Each choice plays a card, so the attacker's hand runs out within 20 choices.
    for (int choice = 0; choice <= battle::kLastHandSlot && index >= 0; ++choice) {
        b.cmbAttacker.select(index);
        battle::cmbAttacker_Click(b, dice, battle::BattleObserver::nobody());
        if (b.decided) {
            // Once the battle is decided, the attacker has won exactly when its list is still
            // enabled.
            return {b.cmbAttacker.Enabled, b.Cards.DecidingCard};
        }
        if (!b.cmbAttacker.Enabled || b.cmbAttacker.ListCount() == 0) {
            break;
        }
        index = policyChoice();
    }
    // Reached when the battle is undecided and no card can be chosen, including a first card that
    // is not in the list; it counts as not won.
    return {false, b.Cards.DecidingCard};
}

}  // namespace odds

namespace odds {

// Goes through the codes recursively, multiplying the ways as it goes. With 2 copies of one card,
// 1 of another and size 2, it gives two hands: both copies of the first (1 deal) and one of each
// (2 deals), together the 3 ways to draw 2 cards from 3.
std::vector<HandCounts> everyHand(const std::array<int, 9>& pool, int size) {
    std::vector<HandCounts> hands;
    HandCounts hand;
    // Card by card, each count from 0 to what the pool holds, the rest left for later cards.
    std::function<void(std::uint8_t, int, double)> choose = [&](std::uint8_t code, int left,
                                                                double deals) {
        if (code >= pool.size()) {
            // Counts that leave cards over once the codes run out are dropped, so each hand kept
            // has exactly `size` cards.
            if (left == 0) {
                hand.deals = deals;
                hands.push_back(hand);
            }
            return;
        }
        // A pool count below zero is taken as none, so the pass with k = 0 still runs and the
        // later codes are reached.
        const int most = std::min(left, std::max(0, pool[code]));
        double ways = 1;  // C(pool, k), k counting up
        for (int k = 0; k <= most; ++k) {
            if (k > 0) {
                // Each step builds on the last: for 4 copies, ways goes 1, then 1 * 4 / 1 = 4,
                // then 4 * 3 / 2 = 6.
                ways = ways * (pool[code] - k + 1) / k;
            }
            // All levels share one `hand`; each sets its own count before going deeper, and the
            // finished hand is copied into the list.
            hand.counts[code] = static_cast<std::uint8_t>(k);
            choose(static_cast<std::uint8_t>(code + 1), left - k, deals * ways);
        }
        hand.counts[code] = 0;
    };
    choose(0, size, 1.0);
    return hands;
}

// Stops when the array is full, so the number returned can be less than the sum of the counts;
// slots past it are not written.
std::size_t HandCounts::cardsInto(std::array<Card, battle::kLastHandSlot>& hand) const {
    std::size_t held = 0;
    for (std::size_t code = 0; code < counts.size(); ++code) {
        for (int copy = 0; copy < counts[code] && held < hand.size(); ++copy) {
            hand[held++] = Card(static_cast<Card::Code>(code));
        }
    }
    return held;
}

std::vector<Card> HandCounts::cards() const {
    std::array<Card, battle::kLastHandSlot> hand{};
    const std::size_t held = cardsInto(hand);
    return {hand.begin(), hand.begin() + static_cast<std::ptrdiff_t>(held)};
}

// Holds counts per code and not slots, so boards with the same cards in different slots give the
// same hands.
Position Simulator::position() const {
    const battle::State& b = state_;
    Position position;
    for (int i = 1; i <= battle::lastSlot(b.AttackerCount); ++i) {
        ++position.attacker[b.Cards.AttackerHand[i].code()];
    }
    for (int i = 1; i <= battle::lastSlot(b.DefenderCount); ++i) {
        ++position.defender[b.Cards.DefenderHand[i].code()];
    }
    // Only the cards count: played and cleared slots do not.
    for (std::array<std::uint8_t, 9>* hand : {&position.attacker, &position.defender}) {
        (*hand)[Card::kNone] = (*hand)[Card::kCleared] = (*hand)[Card::kTest] = 0;
    }
    position.leader = b.fraMorvaneEnabled ? situation_.leader : b.LeaderState;
    return position;
}

}  // namespace odds
