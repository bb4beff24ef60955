// SPDX-License-Identifier: GPL-3.0-or-later
// A battle's state with scripted dice and replies, the rules run on it directly, and the checks
// every test of a battle makes after each step.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "battle/captions.h"
#include "battle/casualties.h"
#include "battle/observer_list.h"
#include "battle/rules.h"
#include "battle/state.h"
#include "tests/doubles/scripted_prompts.h"
#include "tests/doubles/scripted_random.h"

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

// The texts a list shows, in order.
template <std::size_t N>
Cards items(const CardList<N>& list) {
    Cards texts;
    for (int i = 0; i < list.ListCount(); ++i) {
        texts.emplace_back(list.List(i).Text());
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

// The deck's cards in the order they are built, as a battle file lists them: "Frontal Assault,
// Frontal Assault, ..., Bombard".
inline std::string builtDeckText() {
    std::string deck;
    for (const auto& [card, copies] :
         std::vector<std::pair<std::string, int>>{{kFrontalAssault, 15},
                                                  {kFlankLeft, 14},
                                                  {kFlankRight, 14},
                                                  {kProbe, 7},
                                                  {kEnvelopment, 7},
                                                  {kBombard, 7}}) {
        for (int i = 0; i < copies; ++i) {
            deck += (deck.empty() ? "" : ", ") + card;
        }
    }
    return deck;
}

// Every line the commentary was given, in order, also those a later line of the same step
// overwrote before anyone could see them.
class CommentaryLines : public BattleObserver {
  public:
    void commented(const Commentary& line) override { lines.push_back(commentaryText(line)); }
    Cards lines;
};

// Who hears the battle in a test: the commentary's lines, and any listener a test adds.
class Told : public ObserverList {
  public:
    Told() { add(&commentary); }
    CommentaryLines commentary;
};

class BattleTest : public ::testing::Test {
  protected:
    // Lays out a battle as a completed Draw leaves it, with the given sorted hands.
    void deal(const Cards& attacker, const Cards& defender, int attackerTactical,
              int defenderTactical) {
        ClearBattle(s, told);
        s.AttackerCount = static_cast<std::int16_t>(attacker.size());
        s.DefenderCount = static_cast<std::int16_t>(defender.size());
        s.AttackerTactical = static_cast<std::int16_t>(attackerTactical);
        s.DefenderTactical = static_cast<std::int16_t>(defenderTactical);
        for (std::size_t i = 0; i < attacker.size(); ++i) {
            s.Cards.AttackerHand[i + 1] = attacker[i];
        }
        for (std::size_t i = 0; i < defender.size(); ++i) {
            s.Cards.DefenderHand[i + 1] = defender[i];
        }
        layOut(s);
        told.commentary.lines.clear();
    }

    // Adds dice to the script, one face each.
    void dice(std::initializer_list<int> faces) {
        for (int face : faces) {
            random.addDie(face);
        }
    }

    // What a user's choice of item `index` does.
    void choose(int index) {
        s.cmbAttacker.select(index);
        cmbAttacker_Click(s, random, told);
    }
    bool draw() { return Draw(s, prompts, random, told); }

    Cards attackerHand() const { return slots(s.Cards.AttackerHand, s.AttackerCount); }
    Cards defenderHand() const { return slots(s.Cards.DefenderHand, s.DefenderCount); }
    const Cards& commentary() const { return told.commentary.lines; }

    // The attacker's list shows the cards still in its hand, in slot order.
    void expectListShowsAttackerHand() const {
        Cards held;
        for (const std::string& card : attackerHand()) {
            if (!card.empty()) {
                held.push_back(card);
            }
        }
        EXPECT_EQ(items(s.cmbAttacker), held);
        EXPECT_EQ(s.cmbAttacker.ListIndex(), -1);
    }

    State s;
    runtime::ScriptedRandom random;
    runtime::ScriptedPrompts prompts;
    Told told;
};

}  // namespace battle::testing
