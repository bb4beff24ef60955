// SPDX-License-Identifier: GPL-3.0-or-later
// Several listeners to one battle: each event is told to each, in the order they were added.
#pragma once

#include <vector>

#include "battle/observer.h"

namespace battle {

class ObserverList : public BattleObserver {
  public:
    void add(BattleObserver* observer) { observers_.push_back(observer); }

    void cleared() override {
        for (BattleObserver* o : observers_)
            o->cleared();
    }
    void dealt(const Deal& deal) override {
        for (BattleObserver* o : observers_)
            o->dealt(deal);
    }
    void leaderPlaced(Leader state) override {
        for (BattleObserver* o : observers_)
            o->leaderPlaced(state);
    }
    void attackerPlays(int round, Card card) override {
        for (BattleObserver* o : observers_)
            o->attackerPlays(round, card);
    }
    void defenderAnswers(int round, Card card, Card answer, bool byLeader) override {
        for (BattleObserver* o : observers_)
            o->defenderAnswers(round, card, answer, byLeader);
    }
    void defenderCannotAnswer(int round, Card card) override {
        for (BattleObserver* o : observers_)
            o->defenderCannotAnswer(round, card);
    }
    void initiativeRoll(int roll, int rating, bool playsOn, bool lost) override {
        for (BattleObserver* o : observers_)
            o->initiativeRoll(roll, rating, playsOn, lost);
    }
    void defenderPlays(int round, Card card) override {
        for (BattleObserver* o : observers_)
            o->defenderPlays(round, card);
    }
    void attackerAnswers(int round, Card card, Card answer, bool byLeader) override {
        for (BattleObserver* o : observers_)
            o->attackerAnswers(round, card, answer, byLeader);
    }
    void attackerCannotAnswer(int round, Card card) override {
        for (BattleObserver* o : observers_)
            o->attackerCannotAnswer(round, card);
    }
    void attackerOutOfCards(int round) override {
        for (BattleObserver* o : observers_)
            o->attackerOutOfCards(round);
    }
    void furtherPassRoll(int roll, int rating, bool again) override {
        for (BattleObserver* o : observers_)
            o->furtherPassRoll(roll, rating, again);
    }
    void decided(Side winner, Card decidingCard) override {
        for (BattleObserver* o : observers_)
            o->decided(winner, decidingCard);
    }
    void pursued(int roll, std::string_view loser, std::string_view winner) override {
        for (BattleObserver* o : observers_)
            o->pursued(roll, loser, winner);
    }

  private:
    std::vector<BattleObserver*> observers_;
};

}  // namespace battle
