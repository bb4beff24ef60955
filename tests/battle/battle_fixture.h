// SPDX-License-Identifier: GPL-3.0-or-later
// A battle on in-memory controls with scripted dice and replies, and the checks every test of a
// battle makes after each step.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "battle/headless.h"
#include "runtime/scripted_random.h"

namespace battle::testing {

using Cards = std::vector<std::string>;

// The texts of slots 1 to `count` of a hand or the deck.
template <std::size_t N>
Cards slots(const std::array<Card, N>& slots, int count) {
    Cards texts;
    for (int i = 1; i <= count; ++i) {
        texts.emplace_back(slots[i].Text());
    }
    return texts;
}

// How many of each card slots 1 to 64 of a deck hold.
inline std::map<std::string, int> composition(const DeckSlots& deck) {
    std::map<std::string, int> counts;
    for (int i = 1; i <= kDeckSize; ++i) {
        ++counts[std::string(deck[i].Text())];
    }
    return counts;
}

// The deck as it is built, and as every shuffle must keep it.
inline const std::map<std::string, int> kComposition = {{kFrontalAssault, 15}, {kFlankLeft, 14},
                                                        {kFlankRight, 14},     {kProbe, 7},
                                                        {kEnvelopment, 7},     {kBombard, 7}};

class BattleTest : public ::testing::Test {
  protected:
    BattleTest() { h.lblCard.keepHistory(true); }

    // Lays out a battle as a completed Draw leaves it, with the given sorted hands.
    void deal(const Cards& attacker, const Cards& defender, int attackerTactical,
              int defenderTactical) {
        b.ClearBattle();
        b.AttackerCount = static_cast<std::int16_t>(attacker.size());
        b.DefenderCount = static_cast<std::int16_t>(defender.size());
        b.AttackerTactical = static_cast<std::int16_t>(attackerTactical);
        b.DefenderTactical = static_cast<std::int16_t>(defenderTactical);
        for (std::size_t i = 0; i < attacker.size(); ++i) {
            h.cards.AttackerHand[i + 1] = attacker[i];
        }
        for (std::size_t i = 0; i < defender.size(); ++i) {
            h.cards.DefenderHand[i + 1] = defender[i];
        }
        b.layOut();
        h.lblCard.forgetHistory();
    }

    // Adds dice to the script, one face each.
    void dice(std::initializer_list<int> faces) {
        for (int face : faces) {
            random.addDie(face);
        }
    }

    Cards attackerHand() const { return slots(h.cards.AttackerHand, b.AttackerCount); }
    Cards defenderHand() const { return slots(h.cards.DefenderHand, b.DefenderCount); }

    // The attacker's list shows the cards still in its hand, in slot order.
    void expectListShowsAttackerHand() const {
        Cards held;
        for (const std::string& card : attackerHand()) {
            if (!card.empty()) {
                held.push_back(card);
            }
        }
        EXPECT_EQ(h.cmbAttacker.items(), held);
        EXPECT_EQ(h.cmbAttacker.ListIndex(), -1);
    }

    runtime::ScriptedRandom random;
    HeadlessBattle h{random};
    Battle& b = h.battle;
};

}  // namespace battle::testing
