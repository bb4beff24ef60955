// SPDX-License-Identifier: GPL-3.0-or-later
#include "odds/simulator.h"

#include <algorithm>
#include <functional>

#include "battle/casualties.h"

namespace odds {

namespace {

// How many copies of each card the deck holds, by code.
std::array<int, 9> deckCounts() {
    battle::DeckSlots deck;
    battle::BuildDeck(deck);
    std::array<int, 9> counts{};
    for (int slot = 1; slot <= battle::kDeckSize; ++slot) {
        ++counts[deck[slot].code()];
    }
    return counts;
}

}  // namespace

ExpectedLosses averageLosses(Card decidingCard) {
    ExpectedLosses average;
    for (int face = 1; face <= 6; ++face) {
        const battle::Losses losses = battle::calculateLosses(face, decidingCard);
        average.loser += losses.LoserLoss / 6;
        average.winner += losses.WinnerLoss / 6;
    }
    return average;
}

Simulator::Simulator(const Situation& situation)
    : situation_(situation),
      engine_({lblCard_, lblDraw_, lblAttackerHand_, lblDefenderHand_, cmbAttacker_, cmbDefender_,
               fraMorvane_, optMN_, optMA_, optMD_, fmCasualty_},
              cards_, prompts_, dice_) {
    unseen_ = deckCounts();
    for (Card card : situation_.attackerDealt) {
        --unseen_[card.code()];
    }
}

void Simulator::layOut(const Card* defenderHand) {
    // The board as a completed Draw leaves it, with the variables the deal carried over.
    battle::Battle& b = engine_;
    b.Matched = situation_.matched;
    b.DefenderCard = situation_.defenderCard;
    cards_.AttackCard = situation_.attackCard;
    cards_.DecidingCard = situation_.decidingCard;
    b.ClearBattle();
    b.AttackerCount = static_cast<std::int16_t>(situation_.attackerDealt.size());
    b.DefenderCount = static_cast<std::int16_t>(situation_.defenderCount);
    b.AttackerTactical = static_cast<std::int16_t>(situation_.attackerTactical);
    b.DefenderTactical = static_cast<std::int16_t>(situation_.defenderTactical);
    for (int i = 0; i < b.AttackerCount; ++i) {
        cards_.AttackerHand[i + 1] = situation_.attackerDealt[i];
    }
    for (int i = 0; i < situation_.defenderCount; ++i) {
        cards_.DefenderHand[i + 1] = defenderHand[i];
    }
    b.layOut();
    const battle::Leader leader = situation_.leader;
    (leader == battle::Leader::kWithAttacker   ? optMA_
     : leader == battle::Leader::kWithDefender ? optMD_
                                               : optMN_)
        .setValue(true);
}

bool Simulator::replayHistory() {
    for (const Choice& choice : situation_.history) {
        if (choice.index < 0 || choice.index >= cmbAttacker_.ListCount() ||
            !cmbAttacker_.Enabled()) {
            return false;
        }
        dice_.replay(choice.draws);
        cmbAttacker_.select(choice.index);
        engine_.cmbAttacker_Click();
        if (!dice_.endReplay()) {
            return false;
        }
        const Seen& seen = choice.seen;
        if (cmbAttacker_.Enabled() != seen.attackerListEnabled || cards_.RoundNo != seen.round ||
            engine_.decided() != seen.decided ||
            cmbAttacker_.ListCount() != static_cast<int>(seen.attackerList.size()) ||
            cmbDefender_.ListCount() != static_cast<int>(seen.defenderList.size())) {
            return false;
        }
        for (int i = 0; i < cmbDefender_.ListCount(); ++i) {
            if (cmbDefender_.card(i) != seen.defenderList[i]) {
                return false;
            }
        }
        for (int i = 0; i < cmbAttacker_.ListCount(); ++i) {
            if (cmbAttacker_.card(i) != seen.attackerList[i]) {
                return false;
            }
        }
    }
    return true;
}

bool Simulator::replayWith(const std::vector<Card>& defenderHand) {
    if (static_cast<int>(defenderHand.size()) < situation_.defenderCount) {
        return false;
    }
    layOut(defenderHand.data());
    return replayHistory();
}

int Simulator::indexOf(Card card) const {
    for (int i = 0; i < cmbAttacker_.ListCount(); ++i) {
        if (cmbAttacker_.card(i) == card) {
            return i;
        }
    }
    return -1;
}

int Simulator::policyChoice() const {
    std::array<int, 9> possible = unseen_;
    for (int i = 0; i < cmbDefender_.ListCount(); ++i) {
        --possible[cmbDefender_.card(i).code()];
    }
    int best = -1;
    for (int i = 0; i < cmbAttacker_.ListCount(); ++i) {
        const int copies = possible[cmbAttacker_.card(i).code()];
        if (best < 0 || copies < possible[cmbAttacker_.card(best).code()]) {
            best = i;
        }
    }
    return best;
}

Outcome Simulator::playOut(Card first, runtime::RandomSource& dice) {
    dice_.setFresh(dice);
    int index = indexOf(first);
    // Each choice plays a card, so the attacker's hand runs out within 20 choices.
    for (int choice = 0; choice <= battle::kLastHandSlot && index >= 0; ++choice) {
        cmbAttacker_.select(index);
        engine_.cmbAttacker_Click();
        if (engine_.decided()) {
            return {cmbAttacker_.Enabled(), cards_.DecidingCard};
        }
        if (!cmbAttacker_.Enabled() || cmbAttacker_.ListCount() == 0) {
            break;
        }
        index = policyChoice();
    }
    return {false, cards_.DecidingCard};
}

}  // namespace odds

namespace odds {

std::vector<HandCounts> everyHand(const std::array<int, 9>& pool, int size) {
    std::vector<HandCounts> hands;
    HandCounts hand;
    // Card by card, each count from 0 to what the pool holds, the rest left for later cards.
    std::function<void(std::uint8_t, int, double)> choose = [&](std::uint8_t code, int left,
                                                                double deals) {
        if (code >= pool.size()) {
            if (left == 0) {
                hand.deals = deals;
                hands.push_back(hand);
            }
            return;
        }
        const int most = std::min(left, std::max(0, pool[code]));
        double ways = 1;  // C(pool, k), k counting up
        for (int k = 0; k <= most; ++k) {
            if (k > 0) {
                ways = ways * (pool[code] - k + 1) / k;
            }
            hand.counts[code] = static_cast<std::uint8_t>(k);
            choose(static_cast<std::uint8_t>(code + 1), left - k, deals * ways);
        }
        hand.counts[code] = 0;
    };
    choose(0, size, 1.0);
    return hands;
}

std::vector<Card> HandCounts::cards() const {
    std::vector<Card> hand;
    for (std::uint8_t code = 0; code < counts.size(); ++code) {
        hand.insert(hand.end(), counts[code], Card(static_cast<Card::Code>(code)));
    }
    return hand;
}

Board Simulator::save() const {
    const battle::Battle& b = engine_;
    Board board;
    board.attackerCount = b.AttackerCount;
    board.defenderCount = b.DefenderCount;
    board.attackerTactical = b.AttackerTactical;
    board.defenderTactical = b.DefenderTactical;
    board.matched = b.Matched;
    board.leaderState = b.LeaderState;
    board.defenderCard = b.DefenderCard;
    board.cards = cards_;
    board.attackerListed = static_cast<std::uint8_t>(cmbAttacker_.ListCount());
    for (int i = 0; i < cmbAttacker_.ListCount() && i < battle::kLastHandSlot; ++i) {
        board.attackerList[i] = cmbAttacker_.card(i);
    }
    board.defenderListed = static_cast<std::uint8_t>(cmbDefender_.ListCount());
    for (int i = 0; i < cmbDefender_.ListCount() && i < 64; ++i) {
        board.defenderList[i] = cmbDefender_.card(i);
    }
    board.attackerListEnabled = cmbAttacker_.Enabled();
    board.frameEnabled = fraMorvane_.Enabled();
    return board;
}

void Simulator::restore(const Board& board) {
    battle::Battle& b = engine_;
    b.AttackerCount = board.attackerCount;
    b.DefenderCount = board.defenderCount;
    b.AttackerTactical = board.attackerTactical;
    b.DefenderTactical = board.defenderTactical;
    b.Matched = board.matched;
    b.LeaderState = board.leaderState;
    b.DefenderCard = board.defenderCard;
    cards_ = board.cards;
    cmbAttacker_.Clear();
    for (int i = 0; i < board.attackerListed; ++i) {
        cmbAttacker_.AddItem(board.attackerList[i].Text());
    }
    cmbDefender_.Clear();
    for (int i = 0; i < board.defenderListed; ++i) {
        cmbDefender_.AddItem(board.defenderList[i].Text());
    }
    cmbAttacker_.setEnabled(board.attackerListEnabled);
    fraMorvane_.setEnabled(board.frameEnabled);
}

Position Simulator::position() const {
    const battle::Battle& b = engine_;
    Position position;
    for (int i = 1; i <= battle::lastSlot(b.AttackerCount); ++i) {
        ++position.attacker[cards_.AttackerHand[i].code()];
    }
    for (int i = 1; i <= battle::lastSlot(b.DefenderCount); ++i) {
        ++position.defender[cards_.DefenderHand[i].code()];
    }
    // Only the cards count: played and cleared slots do not.
    for (std::array<std::uint8_t, 9>* hand : {&position.attacker, &position.defender}) {
        (*hand)[Card::kNone] = (*hand)[Card::kCleared] = (*hand)[Card::kTest] = 0;
    }
    position.leader = fraMorvane_.Enabled() ? situation_.leader : b.LeaderState;
    position.defenderCard = b.DefenderCard;
    return position;
}

}  // namespace odds
