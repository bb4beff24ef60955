// SPDX-License-Identifier: GPL-3.0-or-later
// What the odds' tests check against: small battles laid out by hand and played on the rules'
// own state, every die face and every defender hand enumerated, nothing remembered.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "../battle/battle_fixture.h"
#include "battle/rules.h"
#include "odds/best_play.h"
#include "odds/simulator.h"
#include "tests/doubles/scripted_random.h"

namespace odds::testing {

using Cards = std::vector<Card>;

// Replays the numbers the battle so far drew, then fixed faces, and notes when the battle wants
// one more die than it was given. Faces 4, 5 and 6 act alike against ratings of 3 and less, so 4
// stands for all three.
class Branches : public runtime::RandomSource {
  public:
    Branches(const std::vector<float>& drawn, const std::vector<int>& faces)
        : drawn_(drawn), faces_(faces) {}
    float RandomUniform() override {
        if (next_ < drawn_.size()) {
            return drawn_[next_++];
        }
        if (next_ - drawn_.size() < faces_.size()) {
            return runtime::ScriptedRandom::dieNumber(faces_[next_++ - drawn_.size()]);
        }
        wantsMore = true;
        return runtime::ScriptedRandom::dieNumber(1);
    }
    void Randomize() override {}
    bool wantsMore = false;

  private:
    const std::vector<float>& drawn_;
    const std::vector<int>& faces_;
    std::size_t next_ = 0;
};

inline std::array<int, 9> unseenCounts(const Situation& situation) {
    std::array<int, 9> unseen{};
    battle::DeckSlots deck;
    battle::BuildDeck(deck);
    for (int slot = 1; slot <= battle::kDeckSize; ++slot) {
        ++unseen[deck[slot].code()];
    }
    for (Card card : situation.attackerDealt) {
        --unseen[card.code()];
    }
    return unseen;
}

// Every number the battle so far drew, each face of its choices as the engine draws it.
inline std::vector<float> drawsOf(const Situation& situation) {
    std::vector<float> drawn;
    for (const Choice& choice : situation.history) {
        for (int face : choice.move.faces) {
            drawn.push_back(runtime::ScriptedRandom::dieNumber(face));
        }
    }
    return drawn;
}

// The item of `card` in `list`: the first such, as a choice of it selects.
inline int itemOf(const Cards& list, Card card) {
    return static_cast<int>(std::find(list.begin(), list.end(), card) - list.begin());
}

// A choice of `card` as the session keeps it: the faces it rolled and the cards the defender put
// down; what it showed is left to fill in.
inline Choice choiceOf(Card card, std::vector<int> faces, Cards defender) {
    Choice choice;
    choice.move = battle::Move::of(battle::Move::Kind::kPlay);
    choice.move.card = card;
    choice.move.faces = std::move(faces);
    choice.move.defender = std::move(defender);
    return choice;
}

// A battle laid out by hand on a state of its own, as a Draw would leave it with these hands,
// and the battle so far played on it: the simulator's board, built another way.
struct HandBoard {
    HandBoard(const Situation& situation, const Cards& hand, runtime::RandomSource& random)
        : random(random) {
        battle::State& b = s;
        b.AttackerCount = static_cast<std::int16_t>(situation.attackerDealt.size());
        b.DefenderCount = static_cast<std::int16_t>(hand.size());
        b.AttackerTactical = static_cast<std::int16_t>(situation.attackerTactical);
        b.DefenderTactical = static_cast<std::int16_t>(situation.defenderTactical);
        b.LeaderState = "x";
        for (std::size_t i = 0; i < situation.attackerDealt.size(); ++i) {
            b.Cards.AttackerHand[i + 1] = situation.attackerDealt[i];
            b.cmbAttacker.AddItem(situation.attackerDealt[i]);
        }
        for (std::size_t i = 0; i < hand.size(); ++i) {
            b.Cards.DefenderHand[i + 1] = hand[i];
        }
        b.leaderOption = situation.leader;
        for (const Choice& choice : situation.history) {
            choose(itemOf(b.cmbAttacker.cards(), choice.move.card));
            consistent = consistent && b.cmbAttacker.cards() == choice.seen.attackerList &&
                         b.cmbDefender.cards() == choice.seen.defenderList &&
                         b.cmbAttacker.Enabled == choice.seen.attackerListEnabled;
        }
    }
    void choose(int index) {
        s.cmbAttacker.select(index);
        battle::cmbAttacker_Click(s, random, battle::BattleObserver::nobody());
    }
    std::vector<std::string> attackerItems() const { return battle::testing::items(s.cmbAttacker); }
    battle::State s;
    runtime::RandomSource& random;
    bool consistent = true;
};

// The attacker's exact chance to win by playing `first` now, with the defender holding `hand`,
// and later the card the defender can hold fewest of.
inline double exactChance(const Situation& situation, const Cards& hand, Card first) {
    const std::vector<float> drawn = drawsOf(situation);
    const std::array<int, 9> unseen = unseenCounts(situation);
    double chance = 0;
    std::vector<int> faces;
    std::function<void(double)> branch = [&](double weight) {
        Branches dice(drawn, faces);
        HandBoard board(situation, hand, dice);
        Card card = first;
        bool wins = false;
        for (int choice = 0; choice <= 20 && !dice.wantsMore; ++choice) {
            const Cards listed = board.s.cmbAttacker.cards();
            const int shows = board.s.fmCasualty.shows;
            board.choose(
                static_cast<int>(std::find(listed.begin(), listed.end(), card) - listed.begin()));
            if (board.s.fmCasualty.shows > shows) {
                wins = board.s.cmbAttacker.Enabled;
                break;
            }
            std::array<int, 9> possible = unseen;
            for (Card put : board.s.cmbDefender.cards()) {
                --possible[put.code()];
            }
            const Cards left = board.s.cmbAttacker.cards();
            card = left.front();
            for (Card item : left) {
                if (possible[item.code()] < possible[card.code()]) {
                    card = item;
                }
            }
        }
        if (!dice.wantsMore) {
            chance += wins ? weight : 0;
            return;
        }
        for (int face = 1; face <= 4; ++face) {
            faces.push_back(face);
            branch(weight * (face == 4 ? 3.0 : 1.0) / 6.0);
            faces.pop_back();
        }
    };
    branch(1.0);
    return chance;
}

// The attacker's exact chance to win by playing `first` now, with the defender holding `hand`,
// and at every later choice the card with the highest chance: the plain tree over the real
// engine, every die and every choice a branch, nothing remembered.
inline double exactBestChance(const Situation& situation, const Cards& hand, Card first) {
    const std::vector<float> drawn = drawsOf(situation);
    std::vector<Card> cards{first};
    std::vector<int> faces;
    std::function<double()> value = [&]() -> double {
        Branches dice(drawn, faces);
        HandBoard board(situation, hand, dice);
        for (Card card : cards) {
            const std::vector<std::string> items = board.attackerItems();
            const int shows = board.s.fmCasualty.shows;
            board.choose(static_cast<int>(std::find(items.begin(), items.end(), card.Text()) -
                                          items.begin()));
            if (dice.wantsMore) {
                break;
            }
            if (board.s.fmCasualty.shows > shows) {
                return board.s.cmbAttacker.Enabled ? 1.0 : 0.0;
            }
        }
        if (dice.wantsMore) {
            double chance = 0;
            for (int face = 1; face <= 4; ++face) {
                faces.push_back(face);
                chance += (face == 4 ? 3.0 : 1.0) / 6.0 * value();
                faces.pop_back();
            }
            return chance;
        }
        double best = 0;
        std::vector<std::string> items = board.attackerItems();
        items.erase(std::unique(items.begin(), items.end()), items.end());
        for (const std::string& item : items) {
            cards.emplace_back(item);
            best = std::max(best, value());
            cards.pop_back();
        }
        return best;
    };
    return value();
}

// The memoised search on the rules' state against the plain tree over the engine's, for small
// battles with the hand in view; never below the policy.
inline double bestPlayChance(const Situation& situation, Card first) {
    Simulator simulator(situation);
    EXPECT_TRUE(simulator.replayWith(situation.defenderDealt));
    BestPlay search(situation.attackerTactical, situation.defenderTactical);
    return search.play(simulator.position(), first).win;
}

// Every hand of `size` cards that `pool` (copies by code) can deal, with how many deals give it.
inline std::vector<std::pair<Cards, double>> handsFrom(const std::array<int, 9>& pool, int size) {
    std::vector<std::pair<Cards, double>> hands;
    Cards hand;
    std::function<void(int, double)> choose = [&](int code, double ways) {
        if (static_cast<int>(hand.size()) == size) {
            hands.emplace_back(hand, ways);
            return;
        }
        if (code >= 9) {
            return;
        }
        choose(code + 1, ways);
        double binomial = 1;
        int copies = 0;
        while (copies < pool[code] && static_cast<int>(hand.size()) < size) {
            hand.push_back(Card(static_cast<Card::Code>(code)));
            binomial = binomial * (pool[code] - copies) / (copies + 1);
            ++copies;
            choose(code + 1, ways * binomial);
        }
        hand.resize(hand.size() - static_cast<std::size_t>(copies));
    };
    choose(0, 1);
    return hands;
}

// Every defender hand the deck less the attacker's hand can deal, with how many deals give it.
inline std::vector<std::pair<Cards, double>> handsOf(const Situation& situation) {
    return handsFrom(unseenCounts(situation), situation.defenderCount);
}

// The exact chance over every hand that plays the battle so far as it went.
inline double exactChanceHidden(const Situation& situation, Card first) {
    double weighted = 0, total = 0;
    for (const auto& [hand, ways] : handsOf(situation)) {
        const std::vector<float> drawn = drawsOf(situation);
        const std::vector<int> none;
        Branches replay(drawn, none);
        if (HandBoard(situation, hand, replay).consistent && !replay.wantsMore) {
            total += ways;
            weighted += ways * exactChance(situation, hand, first);
        }
    }
    return weighted / total;
}

inline Situation deal(const Cards& attacker, int defenderCount, int attackerTactical,
                      int defenderTactical, battle::Leader leader) {
    Situation situation;
    situation.attackerDealt = attacker;
    situation.attackerList = attacker;
    situation.defenderCount = defenderCount;
    situation.attackerTactical = attackerTactical;
    situation.defenderTactical = defenderTactical;
    situation.leader = leader;
    return situation;
}

// An attacker's hand of `size` cards from a deck shuffled by `shuffled`, sorted as dealt.
inline Cards attackerHand(int size, std::mt19937& shuffled) {
    battle::DeckSlots deck;
    battle::BuildDeck(deck);
    std::vector<int> slots(battle::kDeckSize);
    std::iota(slots.begin(), slots.end(), 1);
    std::shuffle(slots.begin(), slots.end(), shuffled);
    Cards hand;
    for (int i = 0; i < size; ++i) {
        hand.push_back(deck[slots[static_cast<std::size_t>(i)]]);
    }
    std::sort(hand.begin(), hand.end(), [](Card a, Card b) { return a.code() < b.code(); });
    return hand;
}

}  // namespace odds::testing
